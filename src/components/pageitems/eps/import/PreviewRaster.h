#pragma once

#include "enginebinding/CTDXRasterPort.h"
#include "sdk/values/Geometry.h"
#include "sdk/values/UIDRef.h"

/// The most bytes of pixels that a proxy may have: a megabyte, or one and a half for CMYK.
constexpr int64_t ProxyBudget(bool isCMYK)
{
    constexpr int64_t kHalfMegabyte = 512 * 1024;
    return (isCMYK ? 3 : 2) * kHalfMegabyte;
}

/// The size at which a graphic's proxy is rendered.
struct PreviewSize {
    /// Starts at `scale` and takes a quarter off it until the pixels fit the budget. All values must be finite.
    static PreviewSize Fit(XoPoint extent, double scale, bool isCMYK);

    int32_t BitsPerPixel() const { return isCMYK ? 40 : 32; }
    size_t RowBytes() const { return size_t(width) * BitsPerPixel() / 8; }

    /// The graphic's width and height in points.
    XoPoint extent;
    /// Pixels for each point, before the sides were rounded.
    double scale = 1;
    int32_t width = 1;
    int32_t height = 1;
    bool isCMYK = false;
};

/// The blank pixels of a proxy, with a port that draws into them.
class PreviewRaster {
public:
    PreviewRaster(const PreviewSize& size, const CTDXColorSpace& space);

    /// Its user space starts as points from the top left. Empty when there was no room for the pixels.
    const CTDXRasterPort& GetPort() const { return fPort; }
    const PreviewSize& GetSize() const { return fSize; }

    /// Makes what has been drawn the item's proxy, by command. Nothing happens without a port.
    ErrorCode SetAsProxyOf(const UIDRef& item) const;

private:
    PreviewSize fSize;
    CTDXRasterPort fPort;
};
