/*
 * Draws an SVG centred in a frame, by way of a bitmap that is kept between draws. SetSVG and
 * SetGeometry only store their input and the scale; Draw builds the bitmap when there is none or
 * when forceRebuild is set. After new input the caller therefore has to pass true, or the old
 * bitmap is drawn.
 */
#include "components/pageitems/svg/MathML/IMathStaticSVGRenderer.h"
#include "components/pageitems/svg/MathML/panel/SVGDrawing.h"
#include "enginebinding/CTDXRasterPort.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/math/MathID.h"
#include "sdk/objects/CXoUnknown.h"

#include <algorithm>

namespace {

constexpr float kShareOfFrame = 0.8f;
constexpr XoReal kLargestSymbolScale = 1.25;
/// Far more than any widget shows.
constexpr XoReal kMostPixels = 4096 * 4096;
constexpr int32_t kBitsPerPixel = 32;

class MathStaticSVGRenderer final : public CXoUnknown<IMathStaticSVGRenderer> {
public:
    using CXoUnknown::CXoUnknown;

    void SetSVG(const std::string& svg) override { fSVG = svg; }
    void Draw(IGraphicsPort* port, bool forceRebuild) override;
    void SetGeometry(const XoRect& frame, const XoRect& svgBounds) override;

private:
    XoPoint DrawnSize() const { return {fScale * fSVGBounds.Width(), fScale * fSVGBounds.Height()}; }
    CTDXImage BuildImage(XoReal pixelsPerPoint) const;

    std::string fSVG;
    /// Empty until it has been built.
    CTDXImage fImage;
    XoRect fFrame;
    XoReal fScale = 1;
    XoRect fSVGBounds;
};

void MathStaticSVGRenderer::SetGeometry(const XoRect& frame, const XoRect& svgBounds)
{
    fFrame = frame;
    fSVGBounds = svgBounds;
    // Stays 0 when either rectangle is empty, which avoids dividing by zero and makes Draw return
    // early.
    fScale = 0;
    // The smaller ratio lets the whole drawing fit. A drawing of 200 by 20 in a frame of 100 by 50
    // gets 0.8 * min(0.5, 2.5) = 0.4, so it is drawn 80 by 8, and Draw puts it at (10, 21).
    if (!frame.IsEmpty() && !svgBounds.IsEmpty())
        fScale = kShareOfFrame * std::min(frame.Width() / svgBounds.Width(), frame.Height() / svgBounds.Height());
    // Keeps small symbols from being blown up: one of 10 by 10 in a frame of 100 by 100 would get
    // 8, and gets 1.25.
    if (GetClass(this) == kMathSymbolWidgetBoss)
        fScale = std::min(fScale, kLargestSymbolScale);
}

void MathStaticSVGRenderer::Draw(IGraphicsPort* port, bool forceRebuild)
{
    const InterfacePtr<IPortState> state(port);
    const XoPoint size = DrawnSize();
    const XoPoint topLeft{(fFrame.Width() - size.x) / 2, (fFrame.Height() - size.y) / 2};
    // Written as a negation so that a scale that is not a number is turned away too.
    if (fSVG.empty() || !state || !(fScale > 0) || !std::isfinite(topLeft.x + topLeft.y))
        return;
    const XoReal pixelsPerPoint = static_cast<float>(state->GetMatrix().GetXScale());
    const SmoothDrawing smooth(port);
    if (forceRebuild || !fImage)
        fImage = BuildImage(pixelsPerPoint);
    // The bitmap is measured in pixels, so the matrix scales it back to points.
    if (fImage)
        port->Image(fImage.Get(), {1 / pixelsPerPoint, 0, 0, 1 / pixelsPerPoint, topLeft.x, topLeft.y});
}

/// Empty when it would have no pixels, or too many.
CTDXImage MathStaticSVGRenderer::BuildImage(XoReal pixelsPerPoint) const
{
    const XoReal width = std::trunc(pixelsPerPoint * DrawnSize().x),
                 height = std::trunc(pixelsPerPoint * DrawnSize().y);
    // Comes before the casts: with both sides at least 1 and their product limited, each side fits
    // an int32_t. A side that is not a number fails the test as well.
    if (!(width >= 1 && height >= 1 && width * height <= kMostPixels))
        return {};
    const CTDXRasterPort offscreen =
        CTDXRasterPort::NewImagePort(CTDXImage::NewAlloc(CTDXColorSpace::NewBaseColorSpace(TDXColorFamily::kRGB),
                                                         {0, 0, int32_t(width), int32_t(height)}, kBitsPerPixel));
    offscreen.PortOptions(TDXOptionsAction::kAdd, kTDXPortSmoothText | kTDXPortSmoothImages);
    PlaySVG(offscreen, fSVG, pixelsPerPoint * fScale);
    return offscreen.GetImage();
}

} // namespace

REGISTER_IMPLEMENTATION(MathStaticSVGRenderer, kMathStaticSVGRendererImpl);
