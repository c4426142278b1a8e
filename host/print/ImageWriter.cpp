/*
 * Images go out as a dictionary, the name of a job procedure, and then the encoded samples, which
 * that procedure reads from the job itself. WriteImage converts colours to 8 bits a component and
 * can mix in a mask, while WriteStencil passes single bits through. Both work in bands, so that a
 * large image is never held whole in converted form. Nothing may be written between the
 * procedure's name and the data.
 */
#include "host/print/ImageWriter.h"

#include "host/graphics/ImageSamples.h"
#include "host/print/DataEncoder.h"

namespace {

constexpr int32_t kBandPixels = 1 << 18;
constexpr uint8_t kMaskedOut = 0xFF;

std::string SamplingKeys(const Image& image, int32_t bits, const std::string& decode)
{
    // The matrix takes the image's bounds to samples counted from 0: with left at 100, x = 100 is
    // sample 0. Widening before the negation keeps the lowest int32_t from overflowing.
    return fmt::format("/ImageType 1 /Width {} /Height {} /BitsPerComponent {} /Decode {} /ImageMatrix [1 0 0 1 {} {}]",
                       image.Width(), image.Height(), bits, decode, -int64_t(image.Bounds().left),
                       -int64_t(image.Bounds().top));
}

/// Calls `take` with the image's rows from the top down, as images of a few rows each.
template <class Take>
void ForEachBand(const Image& image, Take take)
{
    // An image 1000 pixels wide goes in bands of 262 rows; one wider than kBandPixels goes row by
    // row.
    const int32_t bandHeight = std::max(1, kBandPixels / image.Width());
    for (int32_t first = 0, count = 0; first < image.Height(); first += count) {
        count = std::min(bandHeight, image.Height() - first);
        ImageFormat format = image.Format();
        format.bounds.top += first;
        format.bounds.bottom = format.bounds.top + count;
        const Ref<Image> band = Image::Allocate(format);
        image.ReadRows(first, count, band->Pixels(), band->RowBytes());
        take(*band);
    }
}

/// Puts a mask sample before each pixel. What is masked out is made uniform, so that it deflates to nothing.
std::vector<uint8_t> WithMask(const std::vector<uint8_t>& pixels, const TDXIntRect& area, const Image& cover)
{
    // Two RGB pixels in one row are 6 bytes, so 6 / 2 / 1 gives 3 components, and the result takes
    // 8 bytes.
    const size_t components = pixels.size() / area.Width() / area.Height();
    std::vector<uint8_t> masked(pixels.size() / components * (components + 1), kMaskedOut);
    const uint8_t* in = pixels.data();
    uint8_t* out = masked.data();
    for (int32_t y = area.top; y < area.bottom; ++y) {
        const uint8_t* covers = cover.Pixels() + (y - cover.Bounds().top) * cover.RowBytes();
        for (int32_t x = area.left; x < area.right; ++x, in += components, out += components + 1) {
            // Any cover sample but white paints its pixel in full, so a gray one does not blend.
            // Both images share pixel coordinates, but each counts its samples from its own
            // bounds.
            if (covers[x - cover.Bounds().left] != kMaskedOut) {
                out[0] = 0;
                std::copy_n(in, components, out + 1);
            }
        }
    }
    return masked;
}

} // namespace

const Ref<ColorSpace>& SampleSpaceOf(const Image& image)
{
    return image.Space()->Family() == TDXColorFamily::kIndexed ? image.Space()->Base() : image.Space();
}

void WriteImage(PostScriptWriter& out, const Image& image, const TDXMatrix& matrix, const PrintColors& colors,
                const Image* cover)
{
    out.Line("{} concat {} setcolorspace", PSMatrix(matrix), colors.Space());
    // The data dictionary must come before the mask's, as PWmaskedimage takes them off the stack
    // in that order.
    out.Line("<< {} /Interpolate {} >>", SamplingKeys(image, 8, colors.UnitRanges()), image.Format().interpolate);
    if (cover)
        out.Line("<< {} >> PWmaskedimage", SamplingKeys(image, 8, "[0 1]"));
    else
        out.Line("PWimage");

    // One encoder serves all bands, since the procedure reads a single deflated stream; its
    // destructor ends the data.
    DataEncoder data(out);
    ForEachBand(image, [&](const Image& band) {
        const auto pixels = colors.ConvertPixels(ImageSamples::Read(band, band.Width(), band.Height()).colors);
        data.Write(cover ? WithMask(pixels, band.Bounds(), *cover) : pixels);
    });
}

bool IsBilevel(const Image& image)
{
    // One-bit indexed images are refused, because their bits choose palette entries and not black
    // or white.
    return image.Format().BitsPerPixel() == 1 && image.Space()->Family() == TDXColorFamily::kGray;
}

void WriteStencil(PostScriptWriter& out, const Image& image, const TDXMatrix& matrix)
{
    const std::vector<TDXRange>& decode = image.Format().decode;
    // An image mask paints the samples that decode to 0. With a decode from 1 down to 0, black is
    // stored as 1, and [1 0] makes those bits paint.
    const bool isInverted = !decode.empty() && decode[0].low > decode[0].high;
    out.Line("{} concat << {} >> PWimagemask", PSMatrix(matrix),
             SamplingKeys(image, 1, isInverted ? "[1 0]" : "[0 1]"));

    DataEncoder data(out);
    ForEachBand(image, [&](const Image& band) {
        // Rows are written one by one at the format's own length, because the band's stride may be
        // longer and imagemask expects no filling between rows.
        for (int32_t y = 0; y < band.Height(); ++y)
            data.Write({band.Pixels() + y * band.RowBytes(), band.Format().RowBytes()});
    });
}
