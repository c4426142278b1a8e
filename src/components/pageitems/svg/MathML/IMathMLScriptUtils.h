#pragma once

#include "components/pageitems/svg/MathML/MathMLID.h"
#include "sdk/script/IScriptRequestData.h"

#include <array>

/// A utility that does what scripts ask of math items. Where the target may be a document, its defaults for new items
/// are changed. A sender that restores stored data sets only an item's swatch and tint, and leaves its MathML alone.
class IMathMLScriptUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IMATHMLSCRIPTUTILS;

    /// Sizes are points above 0.
    virtual ErrorCode SetDefaultFontSize(XoReal size, const IXoUnknown* document) = 0;
    virtual ErrorCode SetFontSize(XoReal size, const IXoUnknown* item) = 0;
    /// Makes an item from the request's arguments, and hands it back through the request.
    virtual ErrorCode CreateMathItemFromScript(ScriptID method, IScriptRequestData* request, IScript* parent) = 0;
    /// Only process colours can be applied.
    virtual ErrorCode ApplySwatch(IScriptRequestData* request, const IXoUnknown* target, const UIDRef& swatch) = 0;
    virtual ErrorCode ApplyTint(IScriptRequestData* request, const IXoUnknown* target, XoReal tint) = 0;
    /// Red, green and blue from 0 to 255.
    virtual ErrorCode ApplyColor(IScriptRequestData* request, const IXoUnknown* target,
                                 const std::array<XoReal, 3>& color) = 0;
    /// An item's SVG as a JSON object: "svg_str", with "width" and "height" in points.
    virtual ErrorCode SetSVGDataFromJSON(const std::string& json, const UIDRef& item) = 0;
    virtual ErrorCode GetSVGDataJSON(const UIDRef& item, std::string* json) const = 0;
    /// Takes the item's bounds from its SVG text anew, and makes it fill its frame.
    virtual ErrorCode RefitItemToFrame(const UIDRef& item) = 0;
};
