/*
 * Sizes, clears and hands over the bitmap that becomes an item's proxy. PreviewSize::Fit settles
 * the pixel counts first, the constructor allocates the pixels and scales a port to them, and
 * callers draw through that port before SetAsProxyOf passes the image to a command. A failed
 * allocation leaves the port empty.
 */
#include "components/pageitems/eps/import/PreviewRaster.h"

#include "components/pageitems/eps/import/BoxRange.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/images/IProxyImageCmdData.h"
#include "sdk/support/CheckedMath.h"

#include <algorithm>

namespace {

constexpr double kScaleStep = 0.75;

double CountPixels(XoReal extent, double scale)
{
    return std::max(std::floor(std::fabs(extent) * scale + 0.5), 1.0);
}

/// The opacity, which comes first in each pixel, stays 0.
void FillWithClearWhite(std::span<uint8_t> rgbPixels)
{
    for (size_t index = 0; index < rgbPixels.size(); ++index)
        rgbPixels[index] = index % 4 == 0 ? 0 : 0xFF;
}

} // namespace

PreviewSize PreviewSize::Fit(XoPoint extent, double scale, bool isCMYK)
{
    PreviewSize size{.extent = extent, .scale = scale, .isCMYK = isCMYK};
    const double mostPixels = 8.0 * ProxyBudget(isCMYK) / size.BitsPerPixel();
    // For 612 by 792 points in RGB the limit is 262144 pixels: scale 1 gives 484704, 0.75 gives
    // 272646, and 0.5625 gives 344 by 446, which fits. An infinite extent would loop forever.
    while (CountPixels(extent.x, size.scale) * CountPixels(extent.y, size.scale) > mostPixels)
        size.scale *= kScaleStep;
    size.width = static_cast<int32_t>(CountPixels(extent.x, size.scale));
    size.height = static_cast<int32_t>(CountPixels(extent.y, size.scale));
    return size;
}

PreviewRaster::PreviewRaster(const PreviewSize& size, const CTDXColorSpace& space) : fSize(size)
{
    const auto pixels = CNEXSharedBuff::NewBuffer(size.RowBytes() * size.height);
    if (!pixels)
        return;
    // A CMYK preview starts without ink.
    if (size.isCMYK)
        std::ranges::fill(pixels.GetData(), uint8_t{0});
    else
        FillWithClearWhite(pixels.GetData());

    fPort = CTDXRasterPort::NewImagePort(
        CTDXImage::NewImage(space, {0, 0, size.width, size.height}, size.BitsPerPixel(), size.RowBytes(), pixels));
    // Uses the rounded sides, 344 / 612 rather than 0.5625, so that the graphic spans the whole
    // bitmap.
    if (fPort)
        fPort.Scale(float(size.width / ScalableExtent(size.extent.x)),
                    float(size.height / ScalableExtent(size.extent.y)));
}

ErrorCode PreviewRaster::SetAsProxyOf(const UIDRef& item) const
{
    if (!fPort)
        return kSuccess;
    const int32_t resolution = std::max(SaturatingCast<int32_t>(fSize.scale * 72), 1);
    return CmdUtils::ProcessCommand<IProxyImageCmdData>(
        kSetProxyImageCmdBoss, item, RenderedProxy{CreateTDXImageAccessor(fPort.GetImage().Get()), resolution});
}
