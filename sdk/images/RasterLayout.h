#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// The colour model of an image. The values are stored in documents.
enum class ImageColorKind : int32_t {
    kUnknown = 0,
    kGray = 1,
    kRGB = 2,
    kCMYK = 4,
    kLab = 8,
    /// Images of one named ink take the powers of two from here to `kLastInkKind`.
    kFirstInkKind = 32,
    kLastInkKind = 4096,
};

/// How many colour components a pixel of that kind has; 0 for a kind that cannot be drawn.
int32_t CountComponents(ImageColorKind kind);

/// What the first channel beyond the colour components means. The values are stored in documents.
enum class ImageAlphaKind : int32_t { kNone = 0, kPremultiplied = 1, kStraight = 2 };

/// How the samples of an image lie in its rows. Channels are interleaved, the most significant bit comes first and
/// every row starts on a byte.
struct RasterLayout {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerChannel = 8;
    int32_t channels = 0;
    ImageColorKind colorKind = ImageColorKind::kUnknown;
    ImageAlphaKind alpha = ImageAlphaKind::kNone;
    /// Whether alpha precedes the colour, as the graphics engine has it.
    bool alphaFirst = false;
    /// Whether the colour samples run the other way: 0 is white in gray and RGB, and full ink in CMYK.
    bool inverted = false;
    /// For indexed pixels, the components of each index in turn.
    std::vector<uint8_t> colorMap;

    bool operator==(const RasterLayout&) const = default;

    bool HasAlpha() const { return alpha != ImageAlphaKind::kNone; }
    /// The channels that hold colour: one for indexed pixels.
    int32_t ColorChannels() const { return colorMap.empty() ? CountComponents(colorKind) : 1; }
    /// Whether the values agree with each other and a row is small enough to be allocated.
    bool IsSound() const;
    /// The same picture in the plainest samples: 8 bits, or 1 for a bitmap; not indexed or inverted; any alpha
    /// straight and last.
    RasterLayout Plain() const;
    /// The length of a row of a sound layout.
    size_t RowBytes() const { return (static_cast<size_t>(width) * channels * bitsPerChannel + 7) / 8; }
};
