#pragma once

#include "components/pageitems/svg/SVGTdxStreamAdaptor.h"
#include "enginebinding/CTDXDisplayList.h"
#include "sdk/values/XoString.h"

/// One of the engine's SVG renderers. All calls into renderers take turns; an empty wrapper answers empty values.
class CSVGTdx : public NEXClassWrapper<SVGTdxMethods> {
public:
    using NEXWrapper::NEXWrapper;

    /// A new renderer; raises an error when the engine has none.
    static CSVGTdx Create();

    /// Parses a document and lets it use the installed fonts; false for data that is not SVG or cannot be parsed.
    bool Open(SVGTdxStreamAdaptor& source);
    /// In points.
    XoRect GetDocBounds() const;
    /// The drawing, which outlives the renderer. Its y grows upwards, so play it under `FlipWithin` the bounds.
    CTDXDisplayList RenderToDisplayList() const;
    /// Appends the names of the document's fonts in ascending order.
    void GetFontList(VqVector<XoString>& names) const;
    /// Whether the document asks for a font that is not available.
    bool HasFontWarning() const;
    bool HasTransparency() const;
    /// Lets go of the document.
    void Close();

private:
    template <class Proc, class... Arguments>
    auto AskInTurn(Proc SVGTdxMethods::*proc, Arguments... arguments) const;
};
