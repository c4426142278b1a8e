/*
 * Checks raster layouts and derives their plain form. `CountComponents` underlies both, and its 0
 * for single inks and unknown kinds makes `IsSound` refuse them.
 */
#include "sdk/images/RasterLayout.h"

namespace {

constexpr int32_t kMaxSide = 1 << 20;
constexpr int64_t kMaxPixels = int64_t{1} << 31;
constexpr int32_t kMaxChannels = 16;
constexpr int32_t kMaxBitsPerChannel = 16;

} // namespace

int32_t CountComponents(ImageColorKind kind)
{
    switch (kind) {
    case ImageColorKind::kGray:
        return 1;
    case ImageColorKind::kRGB:
    case ImageColorKind::kLab:
        return 3;
    case ImageColorKind::kCMYK:
        return 4;
    default:
        return 0;
    }
}

bool RasterLayout::IsSound() const
{
    const auto within = [](int32_t value, int32_t limit) { return value >= 1 && value <= limit; };
    // An indexed pixel needs one channel, or two with alpha, whatever its colour kind.
    const int32_t neededChannels = ColorChannels() + HasAlpha();
    // The product is taken in 64 bits because two sides of 2^20 would overflow 32.
    return within(width, kMaxSide) && within(height, kMaxSide) && within(channels, kMaxChannels) &&
           within(bitsPerChannel, colorMap.empty() ? kMaxBitsPerChannel : 8) && CountComponents(colorKind) > 0 &&
           channels >= neededChannels && int64_t{width} * height <= kMaxPixels;
}

RasterLayout RasterLayout::Plain() const
{
    // Channels beyond colour and alpha are dropped: indexed RGB with alpha goes from 2 channels to
    // 4, and CMYK with a spare one from 5 to 4.
    const bool isBitmap = bitsPerChannel == 1 && channels == 1 && colorMap.empty();
    return {.width = width,
            .height = height,
            .bitsPerChannel = isBitmap ? 1 : 8,
            .channels = CountComponents(colorKind) + HasAlpha(),
            .colorKind = colorKind,
            .alpha = HasAlpha() ? ImageAlphaKind::kStraight : ImageAlphaKind::kNone};
}
