/*
 * Renders a display list into a small RGB image and stores that on the item as its proxy. The size
 * is chosen first, then a blank image is made, then the list is played into it under a matrix that
 * fits the SVG's bounds to the pixels. Without memory for the image the item's proxy is left
 * alone.
 */
#include "components/pageitems/svg/SVGProxy.h"

#include "enginebinding/CTDXRasterPort.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/images/IProxyImageCmdData.h"

#include <algorithm>

namespace {

constexpr std::array<uint8_t, 4> kTransparentWhite{0x00, 0xFF, 0xFF, 0xFF};
constexpr int32_t kBytesPerPixel = kTransparentWhite.size();

struct ProxySize {
    int32_t columns;
    int32_t rows;
    int32_t resolution;

    // Widened before the multiplication, so that the product is a size_t.
    size_t RowBytes() const { return size_t(columns) * kBytesPerPixel; }
};

// Shrinks by a quarter until the pixels fit into 1,048,576 bytes. Bounds of 612 by 792 need
// 1,938,816 bytes at scale 1 and 1,090,584 at 0.75. At 0.5625 they give 344 by 446 pixels, which
// is 613,696 bytes, with a resolution of 40.
ProxySize ChooseSize(const XoRect& bounds)
{
    constexpr XoReal kMostBytes = 0x100000, kReduction = 0.75, kPointsPerInch = 72;
    for (XoReal scale = 1;; scale *= kReduction) {
        // At least one pixel each way, so empty bounds still give an image and the loop comes to
        // an end. The sizes stay floating-point until they are known to fit.
        const XoReal columns = std::max(1.0, std::floor(scale * bounds.Width() + 0.5));
        const XoReal rows = std::max(1.0, std::floor(scale * bounds.Height() + 0.5));
        if (columns * kBytesPerPixel * rows <= kMostBytes)
            return {int32_t(columns), int32_t(rows), std::max(1, int32_t(scale * kPointsPerInch))};
    }
}

/// Empty when there is no room.
CTDXImage NewBlankImage(const ProxySize& size)
{
    const CNEXSharedBuff buffer = CNEXSharedBuff::NewBuffer(size.RowBytes() * size.rows);
    if (!buffer)
        return {};
    const std::span<uint8_t> bytes = buffer.GetData();
    for (auto pixel = bytes.begin(); pixel != bytes.end(); pixel += kBytesPerPixel)
        std::copy(kTransparentWhite.begin(), kTransparentWhite.end(), pixel);
    return CTDXImage::NewImage(CTDXColorSpace::NewBaseColorSpace(TDXColorFamily::kRGB), {0, 0, size.columns, size.rows},
                               8 * kBytesPerPixel, size.RowBytes(), buffer);
}

void DrawInto(const CTDXImage& image, const ProxySize& size, const XoRect& bounds, const CTDXDisplayList& list)
{
    const CTDXRasterPort port = CTDXRasterPort::NewImagePort(image);
    // Uses the rounded pixel counts, so the drawing fills the image exactly. It divides by the
    // bounds, which therefore must not be empty.
    port.Scale(float(size.columns / bounds.Width()), float(size.rows / bounds.Height()));
    // Applied to the points before the scaling: moves the bounds to the origin and turns y over.
    // With left 10, top 20 and bottom 70, the point (10, 70) goes to (0, 0) and (10, 20) to (0,
    // 50).
    port.Concat(ToEngine(XoMatrix{1, 0, 0, -1, -bounds.left, bounds.bottom}));
    list.PlayDisplayList(port, CNEXProgress::NewNullProgress());
}

} // namespace

void MakeSVGProxy(const UIDRef& item, const XoRect& bounds, const CTDXDisplayList& list)
{
    const ProxySize size = ChooseSize(bounds);
    const CTDXImage image = NewBlankImage(size);
    if (!image)
        return;
    // Otherwise the image stays blank and is stored all the same.
    if (list && !bounds.IsEmpty())
        DrawInto(image, size, bounds, list);
    CmdUtils::ProcessCommand<IProxyImageCmdData>(kSetProxyImageCmdBoss, item,
                                                 RenderedProxy{CreateTDXImageAccessor(image.Get()), size.resolution});
}
