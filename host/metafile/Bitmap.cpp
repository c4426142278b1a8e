/*
 * Collects the pixels of small bitmaps as RGBA and turns them into images or paints. Rows are
 * appended through AddRow, which resolves palette indices at once, so KnockOut and the conversions
 * work on final colours. ToPattern builds its tile from ToImage.
 */
#include "host/metafile/Bitmap.h"

#include "host/graphics/DisplayListPort.h"

namespace Metafile {

Ref<Paint> RGBA::ToPaint() const
{
    return Paint::Solid(ColorSpace::RGB(), {float(red) / 255, float(green) / 255, float(blue) / 255});
}

Bitmap Bitmap::FromPattern(ByteSpan rows, RGBA set, RGBA unset)
{
    Bitmap bitmap{8};
    // A clear bit is index 0 and a set bit index 1.
    const Palette palette{unset, set};
    for (const uint8_t& row : rows)
        bitmap.AddRow({&row, 1}, 1, palette);
    return bitmap;
}

void Bitmap::AddRow(ByteSpan row, int32_t depth, const Palette& palette)
{
    for (size_t bit = 0; bit < size_t(width) * size_t(depth); bit += size_t(depth)) {
        // Shifts the index to the top of its byte, cuts off what lies before it, and moves it
        // down: at depth 4, the second index of 0xA7 is 0x70 >> 4 = 7. An index must not cross a
        // byte. Bits beyond a short row count as index 0.
        const size_t value = bit / 8 < row.size() ? uint8_t(row[bit / 8] << bit % 8) >> (8 - depth) : 0;
        pixels.push_back(value < palette.size() ? palette[value] : kBlack);
    }
}

void Bitmap::KnockOut(RGBA color)
{
    std::replace(pixels.begin(), pixels.end(), color, kClear);
}

Ref<Image> Bitmap::ToImage(const TDXRect& area) const
{
    const auto held = [](float value, int32_t most) { return std::clamp(SaturatingCast<int32_t>(value), 0, most); };
    // Rounds outwards to whole pixels inside the bitmap: 1.5 to 3.2 covers columns 1 to 3.
    const TDXIntRect part{held(area.left, width), held(area.top, Height()), held(std::ceil(area.right), width),
                          held(std::ceil(area.bottom), Height())};
    if (part.Width() <= 0 || part.Height() <= 0)
        return {};

    // Tests the whole bitmap, not just the part, and decides whether an opacity byte precedes each
    // colour.
    const bool hasOpacity = std::any_of(pixels.begin(), pixels.end(), [](RGBA pixel) { return pixel.opacity < 255; });
    const Ref<Image> image = Image::Allocate({ColorSpace::RGB(), part, 8, hasOpacity});
    uint8_t* out = image->Pixels();
    for (int32_t y = part.top; y < part.bottom; ++y) {
        for (const RGBA& pixel : std::span(pixels).subspan(size_t(y) * width + part.left, part.Width())) {
            if (hasOpacity)
                *out++ = pixel.opacity;
            *out++ = pixel.red;
            *out++ = pixel.green;
            *out++ = pixel.blue;
        }
    }
    return image;
}

Ref<Paint> Bitmap::ToPattern(float pixelSize) const
{
    if (Height() == 0)
        return {};
    // Comparing each pixel with the one before finds a uniform bitmap, which needs no tile. The
    // empty case must be gone by now, as this skips the first pixel.
    if (std::equal(pixels.begin() + 1, pixels.end(), pixels.begin()))
        return pixels[0].opacity ? pixels[0].ToPaint() : nullptr;
    const TDXRect bounds = Bounds();
    DisplayListPort cell;
    cell.Draw(ToImage(bounds), {}, {});
    return MakeRef<Paint>(TilingPattern{cell.GetDisplayList(), bounds, bounds.Width(), bounds.Height(),
                                        TDXMatrix::Scaling(pixelSize, pixelSize)});
}

uint8_t ChannelOf(uint32_t pixel, uint32_t mask)
{
    // Scaling by the mask itself needs no shift: for mask 0x07E0, 0x0400 gives 1024 * 255 / 2016 =
    // 129. The product needs 64 bits when the mask covers the top byte.
    return mask ? uint8_t(uint64_t{pixel & mask} * 255 / mask) : 0;
}

} // namespace Metafile
