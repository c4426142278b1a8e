// How fine a raster of an image-editor EPS is made.
#pragma once

#include "sdk/drawing/GraphicsData.h"
#include "sdk/engine/EngineTypes.h"

/// Resolutions that differ by no more pixels to the inch than this count as the same.
inline constexpr XoReal kResolutionSlack = 18;
/// No raster for a screen, or for a drawing that is kept, is finer.
inline constexpr XoReal kFinestScreenResolution = 288;

struct RasterSize {
    /// Pixels to the inch of the unscaled item.
    XoReal resolution = 0;
    /// The raster's resolution over the image's, at most 1.
    XoReal scale = 1;
    int32_t width = 1;
    int32_t height = 1;

    bool IsReduced() const { return scale < 1 - kRealTolerance; }
    XoReal CountBytes(int32_t bytesPerPixel) const { return XoReal(width) * height * bytesPerPixel; }
};

/// An image's pixels, and how many of them go to the inch; that is at least 1.
struct ImageExtent {
    TDXIntRect bounds;
    XoReal resolution = 1;

    /// The size of a raster of the image, which is never finer than the image and has at least one pixel.
    RasterSize At(XoReal rasterResolution) const;
};

/// The bytes that an ordinary raster may take.
XoReal GetRasterBudget();

/// Whether the drawing is neither printed nor exported.
bool IsForScreen(const GraphicsData* data);

/// The size that suits the port and the scale at which it shows the item; nothing when that is zero or not finite.
std::optional<RasterSize> ChooseRasterResolution(const IXoUnknown* item, const GraphicsData* data,
                                                 const ImageExtent& image);
