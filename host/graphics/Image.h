#pragma once

#include "host/graphics/ColorSpace.h"

#include <functional>

class RasterPort;

/// How an image's pixels are laid out: components interleaved, high bits first, each row starting on a byte.
struct ImageFormat {
    Ref<ColorSpace> space;
    /// The pixels' place in the image's own space; the row at `top` comes first.
    TDXIntRect bounds;
    /// 1, 2, 4, 8, 12 or 16.
    int32_t bitsPerComponent = 8;
    /// Whether each pixel starts with its opacity. Colours are not multiplied by it.
    bool alphaFirst = false;
    /// What each component's least and greatest sample mean; empty for the space's own ranges.
    std::vector<TDXRange> decode = {};
    /// Whether enlarged pixels blend into each other.
    bool interpolate = false;

    /// The format of so many bits for each pixel: 32 for RGB and 40 for CMYK are 8-bit samples with opacity first.
    static ImageFormat OfDepth(Ref<ColorSpace> space, const TDXIntRect& bounds, int32_t bitsPerPixel);

    int32_t BitsPerPixel() const { return bitsPerComponent * (space->ComponentCount() + alphaFirst); }
    /// The bytes of a row without padding.
    size_t RowBytes() const { return (size_t(bounds.Width()) * size_t(BitsPerPixel()) + 7) / 8; }
};

/// A raster of samples. The factories throw for a format that is impossible or too large.
class Image : public EngineObject {
public:
    /// Fills `pixels` with the samples of `area`, in the image's format; throws to fail or to cancel. The engine asks
    /// for bands of whole rows, from the top down, on the thread that draws.
    using Source = std::function<void(const TDXIntRect& area, uint8_t* pixels, size_t rowBytes)>;

    /// An image with pixels of its own, all zero.
    static Ref<Image> Allocate(ImageFormat format);
    /// An image that takes over rows without padding.
    static Ref<Image> FromBytes(ImageFormat format, std::vector<uint8_t> pixels);
    /// An image over the caller's pixels; it keeps `owner`, if there is one, for as long as it lives.
    static Ref<Image> Over(ImageFormat format, uint8_t* pixels, size_t rowBytes, Ref<EngineObject> owner);
    /// An image that pulls its pixels each time that they are needed.
    static Ref<Image> FromSource(ImageFormat format, Source source);

    const ImageFormat& Format() const { return fFormat; }
    const Ref<ColorSpace>& Space() const { return fFormat.space; }
    const TDXIntRect& Bounds() const { return fFormat.bounds; }
    int32_t Width() const { return fFormat.bounds.Width(); }
    int32_t Height() const { return fFormat.bounds.Height(); }

    /// The first row, with all that a raster port has drawn so far; null for an image that pulls its pixels.
    uint8_t* Pixels() const;
    size_t RowBytes() const { return fRowBytes; }
    /// Copies `count` rows, counted from 0, in the image's format.
    void ReadRows(int32_t first, int32_t count, uint8_t* rows, size_t rowBytes) const;

    /// A copy of 8-bit samples in `space`, without decode ranges; opacity stays first.
    Ref<Image> Converted(const Ref<ColorSpace>& space) const;
    /// The same at another size, averaging where it shrinks. An indexed image comes out in its base space.
    Ref<Image> Resampled(int32_t width, int32_t height) const;

private:
    friend class RasterPort;
    explicit Image(ImageFormat format);

    ImageFormat fFormat;
    std::vector<uint8_t> fStorage;
    uint8_t* fPixels = nullptr;
    size_t fRowBytes = 0;
    Ref<EngineObject> fOwner;
    Source fSource;
    RasterPort* fPainter = nullptr;
};
