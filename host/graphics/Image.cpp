/*
 * Builds rasters of samples over memory of their own, over a caller's memory or over a callback
 * that delivers rows on demand, and hands out their rows in the image's format. Each factory goes
 * through the constructor, which refuses an impossible format before anything is derived from it.
 * A null fPixels marks an image that pulls its pixels, and ReadRows chooses by it between copying
 * and calling fSource. Converted and Resampled leave the arithmetic to ImageSamples, which reads
 * back through ReadRows.
 */
#include "host/graphics/Image.h"

#include "host/graphics/GraphicsError.h"
#include "host/graphics/ImageSamples.h"
#include "host/graphics/RasterPort.h"

namespace {

/// Beyond this a float no longer tells one pixel from the next.
constexpr int32_t kMaxCoordinate = 1 << 24;

bool IsPossible(const ImageFormat& format)
{
    // Both ends lie within 2^24 of zero, so a side is 1 to 2^25 pixels long and its length cannot
    // overflow an int32_t.
    const auto isSpan = [](int32_t from, int32_t to) {
        return from < to && from >= -kMaxCoordinate && to <= kMaxCoordinate;
    };
    const int32_t bits = format.bitsPerComponent;
    return format.space && isSpan(format.bounds.left, format.bounds.right) &&
           isSpan(format.bounds.top, format.bounds.bottom) &&
           (bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 12 || bits == 16) &&
           (format.decode.empty() || int32_t(format.decode.size()) == format.space->ComponentCount());
}

} // namespace

ImageFormat ImageFormat::OfDepth(Ref<ColorSpace> space, const TDXIntRect& bounds, int32_t bitsPerPixel)
{
    // A null space counts as one component here only to avoid dereferencing it; the constructor
    // refuses it later.
    const int32_t components = space ? space->ComponentCount() : 1;
    // At 32 bits RGB gets 8-bit samples with opacity, while CMYK gets four 8-bit components
    // without it. One component at 16 bits is a single 16-bit sample.
    const bool alphaFirst = components >= 3 && bitsPerPixel == 8 * (components + 1);
    if (!alphaFirst && bitsPerPixel % components != 0)
        throw GraphicsError("an image's depth does not fit its colour space");
    return {std::move(space), bounds, alphaFirst ? 8 : bitsPerPixel / components, alphaFirst};
}

Image::Image(ImageFormat format) : fFormat(std::move(format))
{
    if (!IsPossible(fFormat))
        throw GraphicsError("an image has an impossible format");
    fRowBytes = fFormat.RowBytes();
}

Ref<Image> Image::Allocate(ImageFormat format)
{
    const Ref<Image> image = new Image(std::move(format));
    image->fStorage.resize(CheckedRasterSize(image->fRowBytes, image->Height()));
    image->fPixels = image->fStorage.data();
    return image;
}

Ref<Image> Image::FromBytes(ImageFormat format, std::vector<uint8_t> pixels)
{
    const Ref<Image> image = new Image(std::move(format));
    if (pixels.size() < CheckedRasterSize(image->fRowBytes, image->Height()))
        throw GraphicsError("an image has too few pixels");
    image->fStorage = std::move(pixels);
    image->fPixels = image->fStorage.data();
    return image;
}

Ref<Image> Image::Over(ImageFormat format, uint8_t* pixels, size_t rowBytes, Ref<EngineObject> owner)
{
    const Ref<Image> image = new Image(std::move(format));
    if (!pixels || rowBytes < image->fRowBytes)
        throw GraphicsError("an image has too few pixels");
    image->fPixels = pixels;
    // The caller's stride may be longer than a packed row, so it replaces the one that the
    // constructor computed.
    image->fRowBytes = rowBytes;
    image->fOwner = std::move(owner);
    return image;
}

Ref<Image> Image::FromSource(ImageFormat format, Source source)
{
    const Ref<Image> image = new Image(std::move(format));
    image->fSource = std::move(source);
    return image;
}

uint8_t* Image::Pixels() const
{
    if (fPainter)
        fPainter->Flush();
    return fPixels;
}

void Image::ReadRows(int32_t first, int32_t count, uint8_t* rows, size_t rowBytes) const
{
    // The subtraction cannot overflow, as first is already known not to be negative; first + count
    // could.
    if (first < 0 || count < 0 || count > Height() - first || rowBytes < fFormat.RowBytes())
        throw GraphicsError("rows outside an image were asked for");
    const uint8_t* pixels = Pixels();
    if (!pixels) {
        // Callers count rows from 0, but a source is asked in the image's own space: with a top of
        // -10, row 5 is asked for as -5.
        const int32_t top = Bounds().top + first;
        return fSource({Bounds().left, top, Bounds().right, top + count}, rows, rowBytes);
    }
    for (size_t y = 0; y < size_t(count); ++y)
        std::copy_n(pixels + (first + y) * fRowBytes, fFormat.RowBytes(), rows + y * rowBytes);
}

Ref<Image> Image::Converted(const Ref<ColorSpace>& space) const
{
    ImageSamples samples = ImageSamples::Read(*this, Width(), Height());
    samples.ConvertTo(space);
    return std::move(samples).ToImage(Bounds().left, Bounds().top);
}

Ref<Image> Image::Resampled(int32_t width, int32_t height) const
{
    return ImageSamples::Read(*this, width, height).ToImage();
}
