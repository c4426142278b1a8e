#pragma once

#include "components/pageitems/svg/MathML/MathMLID.h"
#include "sdk/drawing/IGraphicsPort.h"

#include <string>

/// On a widget of the panel: draws one SVG text in the middle of it, from an image that it keeps.
class IMathStaticSVGRenderer : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IMATHSTATICSVGRENDERER;

    /// The image stays as it is until a rebuild is forced.
    virtual void SetSVG(const std::string& svg) = 0;
    /// The port's user space has its origin at the widget's top left.
    virtual void Draw(IGraphicsPort* port, bool forceRebuild) = 0;
    /// Chooses the scale at which `svgBounds` fill most of `frame`.
    virtual void SetGeometry(const XoRect& frame, const XoRect& svgBounds) = 0;
};
