/*
 * Turns an image of any permitted depth, decode range or palette into plain 8-bit samples, at its
 * own size or another, and back into an Image. Read pulls rows through a RowUnpacker, which
 * fetches bands with Image::ReadRows and decodes them by table, then copies or averages them into
 * one output row at a time. Opacity travels as the first channel until SplitOffOpacities moves it
 * to an array of its own, so ConvertTo touches colours alone, and ToImage puts it back in front.
 */
#include "host/graphics/ImageSamples.h"

#include "host/graphics/GraphicsError.h"
#include "sdk/support/CheckedMath.h"

#include <array>

namespace {

// A row longer than this still makes a band of one. An 8-bit RGB image 1000 pixels wide has rows
// of 3000 bytes, and so bands of at most 349 rows.
constexpr size_t kBandBytes = 1 << 20;

/// Gives the rows of an image, from the top down, as decoded 8-bit samples with any opacity first.
class RowUnpacker {
public:
    explicit RowUnpacker(const Image& image)
        : fImage(image), fFormat(image.Format()), fIsIndexed(image.Space()->Family() == TDXColorFamily::kIndexed),
          fBandHeight(int32_t(std::clamp<size_t>(kBandBytes / fFormat.RowBytes(), 1, image.Height()))),
          fBand(CheckedRasterSize(fFormat.RowBytes(), fBandHeight)), fRow(CheckedRasterSize(Channels(), image.Width()))
    {
        // Unpack takes the tables in the order of the samples within a pixel, so the one for
        // opacity must come first.
        if (fFormat.alphaFirst)
            fTables.push_back(TableOf([](float fraction) { return ToSample(fraction); }));
        for (int32_t i = 0; i < fFormat.space->ComponentCount(); ++i)
            fTables.push_back(DecodingTable(i));
    }

    const Ref<ColorSpace>& Space() const { return fIsIndexed ? fFormat.space->Base() : fFormat.space; }
    size_t Channels() const { return Space()->ComponentCount() + fFormat.alphaFirst; }

    // Rows may be repeated or skipped, but y must not go back before the start of the current
    // band, since only a y at or past its end fetches another. The result points into fBand or
    // fRow and holds until the next call.
    const uint8_t* Row(int32_t y)
    {
        if (y >= fBandEnd) {
            fBandStart = y;
            fBandEnd = y + std::min(fBandHeight, fImage.Height() - y);
            fImage.ReadRows(y, fBandEnd - y, fBand.data(), fFormat.RowBytes());
        }
        const uint8_t* packed = &fBand[size_t(y - fBandStart) * fFormat.RowBytes()];
        if (fFormat.bitsPerComponent == 8 && fFormat.decode.empty() && !fIsIndexed)
            return packed;
        Unpack(packed);
        return fRow.data();
    }

private:
    using Table = std::array<uint8_t, 256>;

    /// Only the first 8 bits of a longer sample are read.
    int32_t GreatestSample() const { return (1 << std::min(fFormat.bitsPerComponent, 8)) - 1; }

    template <class Meaning>
    Table TableOf(Meaning meaning) const
    {
        Table table = {};
        for (int32_t sample = 0; sample <= GreatestSample(); ++sample)
            table[sample] = meaning(float(sample) / float(GreatestSample()));
        return table;
    }

    Table DecodingTable(int32_t component) const
    {
        const TDXRange range = fFormat.space->Ranges()[component];
        // Without a decode range an indexed sample stands for its own number: at 4 bits, sample 5
        // is 5/15 of the way from 0 to 15, which is 5 again.
        const TDXRange usual = fIsIndexed ? TDXRange{0, float(GreatestSample())} : range;
        const TDXRange decode = fFormat.decode.empty() ? usual : fFormat.decode[component];
        return TableOf([&](float fraction) {
            const float value = decode.At(fraction);
            // Adding 0.5 rounds a palette index to the nearest; the cast alone would cut 4.9999
            // down to 4 and pick the neighbouring entry.
            return fIsIndexed ? uint8_t(range.At(range.FractionOf(value)) + 0.5f) : ToSample(value, range);
        });
    }

    void Unpack(const uint8_t* packed)
    {
        const size_t bits = fFormat.bitsPerComponent;
        const size_t kept = std::min<size_t>(bits, 8);
        const size_t entrySize = Space()->ComponentCount();
        const Table* lookedUp = fIsIndexed ? &fTables.back() : nullptr;
        uint8_t* out = fRow.data();
        for (size_t x = 0, bit = 0, width = fImage.Width(); x < width; ++x) {
            for (const Table& table : fTables) {
                // The wanted bits stop this far into a window of two bytes. The second 12-bit
                // sample starts at bit 12, so this is 4 + 8 = 12, the window holds bytes 1 and 2,
                // and the shift by 4 leaves the upper 8 bits of the sample. The second byte is
                // read only when the sample reaches into it, so the last sample of a row does not
                // read past its end.
                const size_t end = bit % 8 + kept;
                const uint32_t window = packed[bit / 8] << 8 | (end > 8 ? packed[bit / 8 + 1] : 0);
                const uint8_t sample = table[window >> (16 - end) & ((1 << kept) - 1)];
                if (&table == lookedUp)
                    out = std::copy_n(&fFormat.space->Table()[sample * entrySize], entrySize, out);
                else
                    *out++ = sample;
                bit += bits;
            }
        }
    }

    const Image& fImage;
    const ImageFormat& fFormat;
    const bool fIsIndexed;
    const int32_t fBandHeight;
    std::vector<uint8_t> fBand;
    std::vector<uint8_t> fRow;
    std::vector<Table> fTables;
    int32_t fBandStart = 0;
    int32_t fBandEnd = 0;
};

/// The source pixels, at least one, that make up the pixel `index` of `count`.
struct Span {
    // Shrinking 10 pixels to 3 gives the spans 0 to 3, 3 to 6 and 6 to 10, which meet without gap
    // or overlap. Enlarging 2 to 4 gives the single pixels 0, 0, 1 and 1. The products need 64
    // bits.
    Span(int64_t index, int64_t count, int64_t sourceCount)
        : begin(int32_t(index * sourceCount / count)),
          end(std::max(begin + 1, int32_t((index + 1) * sourceCount / count)))
    {
    }
    uint64_t Size() const { return end - begin; }

    int32_t begin;
    int32_t end;
};

/// Every byte of a large image passes through here. Blocks of a fixed size let the compiler use vector instructions.
void AddRow(const uint8_t* __restrict row, uint32_t* __restrict sums, size_t count)
{
    constexpr size_t kBlock = 32;
    size_t done = 0;
    for (; done + kBlock <= count; done += kBlock) {
        for (size_t i = 0; i < kBlock; ++i)
            sums[done + i] += row[done + i];
    }
    for (; done < count; ++done)
        sums[done] += row[done];
}

void AverageRow(RowUnpacker& rows, const Span& lines, int32_t sourceWidth, int32_t width, uint8_t* out)
{
    const size_t channels = rows.Channels();
    // More lines than this would overflow a column's sum.
    const int32_t lineCount = std::min<int32_t>(lines.end - lines.begin, UINT32_MAX / UINT8_MAX);
    std::vector<uint32_t> columns;
    for (int32_t y = lines.begin; y < lines.begin + lineCount; ++y) {
        const uint8_t* row = rows.Row(y);
        // The first turn allocates zeroed sums, once a row has arrived; later turns leave them as
        // they are.
        columns.resize(channels * sourceWidth);
        AddRow(row, columns.data(), columns.size());
    }

    for (int32_t x = 0; x < width; ++x) {
        const Span span(x, width, sourceWidth);
        const uint64_t area = span.Size() * lineCount;
        const uint32_t* first = &columns[span.begin * channels];
        const size_t length = span.Size() * channels;
        for (size_t channel = 0; channel < channels; ++channel) {
            // Starting from half the area rounds to the nearest: samples 10 and 11 over an area of
            // 2 give (1 + 21) / 2 = 11.
            uint64_t sum = area / 2;
            for (size_t at = channel; at < length; at += channels)
                sum += first[at];
            *out++ = uint8_t(sum / area);
        }
    }
}

void SplitOffOpacities(ImageSamples& samples)
{
    const size_t components = samples.space->ComponentCount();
    samples.opacities.resize(samples.PixelCount());
    // Works in place, front to back. Each opacity is read before its colours, so the reader stays
    // ahead of the writer and no sample is overwritten unread.
    const uint8_t* in = samples.colors.data();
    uint8_t* out = samples.colors.data();
    for (uint8_t& opacity : samples.opacities) {
        opacity = *in++;
        for (size_t i = 0; i < components; ++i)
            *out++ = *in++;
    }
    samples.colors.resize(samples.PixelCount() * components);
}

} // namespace

size_t CheckedRasterSize(size_t rowBytes, int32_t height)
{
    // The limit is the greatest int32_t, 2147483647 bytes, although the result is a size_t.
    const std::optional<int32_t> size = CheckedMultiply<int32_t>(rowBytes, height);
    if (!size)
        throw GraphicsError("an image is too large");
    return size_t(*size);
}

ImageSamples ImageSamples::Read(const Image& image, int32_t width, int32_t height)
{
    if (width < 1 || height < 1)
        throw GraphicsError("an image has no pixels");
    RowUnpacker rows(image);
    const size_t rowBytes = rows.Channels() * size_t(width);
    ImageSamples samples{rows.Space(), width, height};
    // The size of an image that pulls its pixels is only a claim, so memory is touched as rows arrive.
    samples.colors.reserve(CheckedRasterSize(rowBytes, height));
    for (int32_t y = 0; y < height; ++y) {
        samples.colors.resize(samples.colors.size() + rowBytes);
        uint8_t* out = &samples.colors[size_t(y) * rowBytes];
        if (width == image.Width() && height == image.Height())
            std::copy_n(rows.Row(y), rowBytes, out);
        else
            AverageRow(rows, Span(y, height, image.Height()), image.Width(), width, out);
    }
    if (image.Format().alphaFirst)
        SplitOffOpacities(samples);
    return samples;
}

ImageSamples ImageSamples::ReadFor(const Image& image, const TDXMatrix& matrix)
{
    // Two samples for each pixel leave the last, smoother step of the reduction to the rasteriser.
    const auto reduced = [](int32_t size, float scale) {
        // The scale is the number of pixels that one source sample covers along this side. At
        // 0.125 the factor is 4, so 1000 samples become 250 for the 125 pixels that they fill. The
        // clamp keeps the result between one sample and the full size.
        const int32_t factor = std::clamp(SaturatingCast<int32_t>(0.5 / scale), 1, size);
        return (size + factor - 1) / factor;
    };
    return Read(image, reduced(image.Width(), std::hypot(matrix.a, matrix.b)),
                reduced(image.Height(), std::hypot(matrix.c, matrix.d)));
}

void ImageSamples::ConvertTo(const Ref<ColorSpace>& destination, FamilySet ignoredProfiles)
{
    if (destination == space && !ignoredProfiles)
        return;
    const ColorConverter converter(space, destination, ignoredProfiles);
    std::vector<uint8_t> converted(CheckedRasterSize(size_t(width) * destination->ComponentCount(), height));
    converter.ConvertPixels(colors.data(), converted.data(), PixelCount());
    // Colours and space change only after the conversion has succeeded, so an exception from it
    // leaves the samples as they were.
    colors = std::move(converted);
    space = destination;
}

Ref<Image> ImageSamples::ToImage(int32_t left, int32_t top) &&
{
    ImageFormat format{.space = space, .bounds = {left, top, left + width, top + height}};
    if (opacities.empty())
        return Image::FromBytes(format, std::move(colors));

    format.alphaFirst = true;
    const Ref<Image> image = Image::Allocate(format);
    const size_t components = space->ComponentCount();
    uint8_t* out = image->Pixels();
    for (size_t i = 0; i < PixelCount(); ++i) {
        *out++ = opacities[i];
        out = std::copy_n(&colors[i * components], components, out);
    }
    return image;
}
