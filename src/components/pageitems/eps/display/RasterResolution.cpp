/*
 * Chooses how many pixels to the inch an image is rasterized at, and the pixel size that follows.
 * ChooseRasterResolution works out the scale from item to device and passes it to a rule for
 * subsampling ports, for screens or for other output. ImageExtent::At then turns the result into a
 * size that never exceeds the image's own.
 */
#include "components/pageitems/eps/display/RasterResolution.h"

#include "components/pageitems/eps/display/DisplayQuality.h"
#include "sdk/document/IGeometry.h"
#include "sdk/session/Platform.h"

namespace {

/// Screens get one of few resolutions, each twice the last, so that zooming mostly finds a cached raster.
constexpr XoReal kCoarsestScreenResolution = 36;
constexpr XoReal kUsualScreenResolution = 72;
constexpr int32_t kBudgetedBytesPerPixel = 4;

/// Keeps every so-manyth pixel, and at least two for each one that the port samples.
XoReal ResolutionForSubsampling(const ImageExtent& image, XoReal scale, XoReal samplingResolution)
{
    const XoReal width = image.bounds.Width();
    // An image of 600 to the inch at a scale of 0.5, sampled at 100, gives 600 / 0.5 / 200 = 6. Of
    // 3000 pixels across 500 remain, which is 100 to the inch. A step of 1 keeps every pixel.
    const XoReal step = std::clamp(std::floor(image.resolution / scale / (2 * samplingResolution)), 1.0, width);
    return std::floor(width / step) * image.resolution / width;
}

XoReal ResolutionForScreen(const GraphicsData* data, const ImageExtent& image, XoReal scale)
{
    // A need of 60 steps from 36 to 72, unless the finest screen resolution is reached before. The
    // tolerance in the loop keeps a need that is over a step by mere rounding from doubling the
    // raster.
    const XoReal needed = std::min(data->GetSettings().resolution, image.resolution) * scale;
    XoReal resolution = kCoarsestScreenResolution;
    while (resolution < std::min(needed - kRealTolerance, kFinestScreenResolution))
        resolution *= 2;

    const bool isOnlyForOverprint = data->GetView() && ShowsOverprint(data->GetView()) &&
                                    data->GetDrawOptions().raster != DisplayLevel::kHighResolution;
    // Halving stops at 72, so a very large image may still exceed the budget there, and a raster
    // chosen at 36 is left as it is.
    while (resolution > kUsualScreenResolution &&
           (isOnlyForOverprint || image.At(resolution).CountBytes(kBudgetedBytesPerPixel) > GetRasterBudget()))
        resolution /= 2;
    return resolution;
}

XoReal ResolutionFor(const GraphicsData* data, const ImageExtent& image, XoReal scale)
{
    const PortSettings settings = data->GetSettings();
    // A sampling resolution of zero would be a divisor in the subsampling rule, so such a port
    // falls through to the other rules.
    if (settings.sampling == ImageSampling::kSubsampled && !NearlyEqual(settings.samplingResolution, 0))
        return ResolutionForSubsampling(image, scale, settings.samplingResolution);
    return IsForScreen(data) ? ResolutionForScreen(data, image, scale) : image.resolution * scale;
}

} // namespace

RasterSize ImageExtent::At(XoReal rasterResolution) const
{
    const XoReal scale = std::min(rasterResolution / resolution, 1.0);
    // No side shrinks to nothing. At 72, an image of 1000 by 2 pixels at 300 to the inch has a
    // scale of 0.24 and becomes 240 by 1.
    const auto scaled = [scale](int32_t pixels) { return std::max(int32_t(std::round(pixels * scale)), 1); };
    return {std::min(rasterResolution, resolution), scale, scaled(bounds.Width()), scaled(bounds.Height())};
}

XoReal GetRasterBudget()
{
    return XoReal(MemUtils::GetAvailPhysicalMem()) / 10;
}

bool IsForScreen(const GraphicsData* data)
{
    return !data->IsExporting() && !data->GetSettings().isPrinter;
}

std::optional<RasterSize> ChooseRasterResolution(const IXoUnknown* item, const GraphicsData* data,
                                                 const ImageExtent& image)
{
    const XoMatrix toDevice = InnerToPasteboardMatrix(item) * data->GetContentMatrix();
    // The direction that is enlarged more decides, so that neither falls short of pixels.
    const XoReal scale = std::max(toDevice.GetXScale(), toDevice.GetYScale());
    // Zero, infinite and undefined scales end here, before the scale is used as a divisor.
    if (!std::isnormal(scale))
        return std::nullopt;
    const XoReal resolution = ResolutionFor(data, image, scale);
    // A result just short of the image's own resolution is raised to it, which makes the scale
    // exactly 1 and spares a resampling that would save almost nothing.
    return image.At(resolution >= image.resolution - kResolutionSlack ? image.resolution : resolution);
}
