#pragma once

#include "host/graphics/Paint.h"
#include "sdk/support/ByteReader.h"

namespace Metafile {

struct RGBA {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t opacity = 255;

    Ref<Paint> ToPaint() const;
    bool operator==(const RGBA&) const = default;
};

inline constexpr RGBA kBlack{0, 0, 0};
inline constexpr RGBA kWhite{255, 255, 255};
inline constexpr RGBA kClear{255, 255, 255, 0};

/// The colours of pixel values of up to 8 bits; a value that it lacks is black.
using Palette = std::vector<RGBA>;

/// Decoded pixels, top row first.
struct Bitmap {
    int32_t width = 0;
    std::vector<RGBA> pixels = {};

    /// Eight rows of eight bits.
    static Bitmap FromPattern(ByteSpan rows, RGBA set, RGBA unset);

    int32_t Height() const { return width > 0 ? int32_t(pixels.size() / size_t(width)) : 0; }
    TDXRect Bounds() const { return {0, 0, float(width), float(Height())}; }

    /// Adds a row of values of 1, 2, 4 or 8 bits, high bits first. Any that the row lacks are 0.
    void AddRow(ByteSpan row, int32_t depth, const Palette& palette);
    /// Makes the pixels of that colour clear.
    void KnockOut(RGBA color);

    /// The pixels that touch `area`, in their place; null when there are none.
    Ref<Image> ToImage(const TDXRect& area) const;
    /// A paint that repeats the bitmap with pixels of that size; null when nothing would show.
    Ref<Paint> ToPattern(float pixelSize) const;
};

/// The bits of `pixel` that lie under `mask`, scaled to a byte.
uint8_t ChannelOf(uint32_t pixel, uint32_t mask);

} // namespace Metafile
