/*
 * Turns rows of one raster layout into rows of another, changing size, colour space, opacity and
 * sample width as needed. ReadRow fetches source rows from the supplier, unpacks them to a byte
 * for each sample, averages them if the sizes differ, converts the colours and packs the result.
 * Between unpacking and packing, samples are not inverted and an empty alpha row means full
 * opacity. The buffers and the last source row are members used again by later calls, so one
 * converter must not serve two threads at once.
 */
#include "host/images/RasterConverter.h"

#include "host/images/codecs/Samples.h"

#include <array>

namespace {

constexpr uint32_t kFull = 255;
constexpr uint64_t kMaxDecodedBytes = 1 << 30;

// Stretches a sample to the range 0 to 255 with rounding. For 4 bits the greatest is 15, so a 7
// gives (7 * 255 + 7) / 15 = 119; for 16 bits, 32768 gives 128.
uint8_t ByteSample(std::span<const uint8_t> row, size_t index, int32_t bits)
{
    if (bits == 8)
        return row[index];
    const uint32_t greatest = (1u << bits) - 1;
    return static_cast<uint8_t>((GetSample(row, index, bits) * kFull + greatest / 2) / greatest);
}

// The colour of blank paper in 8-bit samples: no ink for CMYK, full lightness and neutral axes for
// Lab, and full values for the rest. Gray uses the first number alone.
std::array<uint8_t, 4> PaperOf(ImageColorKind kind)
{
    if (kind == ImageColorKind::kCMYK)
        return {0, 0, 0, 0};
    return kind == ImageColorKind::kLab ? std::array<uint8_t, 4>{255, 128, 128} : std::array<uint8_t, 4>{255, 255, 255};
}

/// The source pixels that make up one output pixel along an axis; never none.
struct Run {
    // Reducing 10 pixels to 4 gives the runs 0-2, 2-5, 5-7 and 7-10, each without its end, so
    // every pixel is used once. Enlarging 2 to 5 gives pixel 0 three times and pixel 1 twice,
    // where the lower limit of one pixel keeps the runs from being empty. The products are taken
    // in 64 bits, so large sizes do not overflow.
    Run(int64_t index, int64_t sourceCount, int64_t outputCount)
        : begin(index * sourceCount / outputCount),
          end(std::max<size_t>((index + 1) * sourceCount / outputCount, begin + 1))
    {
    }

    // Must be declared before `end`, whose initializer reads it.
    size_t begin;
    size_t end;
};

// A wanted space of another family cannot describe the samples, so it gives way to the device
// space, as a missing one does. An RGB image with a CMYK space is thus read as device RGB.
Ref<ColorSpace> SpaceFor(ImageColorKind kind, Ref<ColorSpace> wanted)
{
    Ref<ColorSpace> device = DeviceSpaceOf(kind);
    return wanted && wanted->Family() == device->Family() ? wanted : device;
}

/// Takes `kComponents` colour samples out of each pixel of `channels` bytes.
template <size_t kComponents>
void CopyComponents(const uint8_t* stored, size_t channels, size_t width, uint8_t flip, uint8_t* color)
{
    // An exclusive or with 255 turns a value v into 255 - v, and with 0 it leaves v alone, so one
    // loop serves inverted and plain samples.
    for (size_t x = 0; x < width; ++x, stored += channels, color += kComponents) {
        for (size_t component = 0; component < kComponents; ++component)
            color[component] = stored[component] ^ flip;
    }
}

/// Where the samples of an 8-bit output pixel go.
struct BytePixel {
    size_t channels;
    bool hasAlpha;
    size_t alphaAt;
    size_t firstColor;
    uint8_t flip;
};

/// Puts `kComponents` colour samples and an opacity, which is full where `alpha` is null, into each output pixel.
template <size_t kComponents, bool kPremultiplied>
void PutBytes(const uint8_t* color, const uint8_t* alpha, size_t width, const BytePixel& layout, uint8_t* out)
{
    for (size_t x = 0; x < width; ++x, out += layout.channels, color += kComponents) {
        const uint32_t opacity = alpha ? alpha[x] : kFull;
        if (layout.hasAlpha)
            out[layout.alphaAt] = static_cast<uint8_t>(opacity);
        for (size_t component = 0; component < kComponents; ++component) {
            // The product is rounded down: 200 at an opacity of 128 becomes 100. Inverting comes
            // after it, because opacity applies to the plain value.
            const uint32_t value = kPremultiplied ? color[component] * opacity / kFull : color[component];
            out[layout.firstColor + component] = static_cast<uint8_t>(value ^ layout.flip);
        }
    }
}

// Settles the question of premultiplying once for the row, so the inner loop has no test for it.
template <size_t kComponents>
void PutBytes(bool isPremultiplied, const uint8_t* color, const uint8_t* alpha, size_t width, const BytePixel& layout,
              uint8_t* out)
{
    if (isPremultiplied)
        PutBytes<kComponents, true>(color, alpha, width, layout, out);
    else
        PutBytes<kComponents, false>(color, alpha, width, layout, out);
}

} // namespace

// Kinds without a case of their own are taken as RGB.
Ref<ColorSpace> DeviceSpaceOf(ImageColorKind kind)
{
    switch (kind) {
    case ImageColorKind::kGray:
        return ColorSpace::Gray();
    case ImageColorKind::kCMYK:
        return ColorSpace::CMYK();
    case ImageColorKind::kLab:
        return ColorSpace::Lab();
    default:
        return ColorSpace::RGB();
    }
}

std::unique_ptr<RasterConverter> RasterConverter::Create(const RasterLayout& source, RowSupplier rows,
                                                         const RasterLayout& output, Ref<ColorSpace> sourceSpace,
                                                         Ref<ColorSpace> outputSpace)
{
    // An output with a colour map is refused, since Pack writes colour samples and does not look
    // up map entries.
    if (!source.IsSound() || !output.IsSound() || !output.colorMap.empty())
        return nullptr;
    std::unique_ptr<RasterConverter> converter(new RasterConverter(source, std::move(rows), output));
    sourceSpace = SpaceFor(source.colorKind, sourceSpace);
    outputSpace = SpaceFor(output.colorKind, outputSpace);
    // Equal spaces need no converter. They are of one family, so the unpacked colours already have
    // the number of components that Pack expects.
    if (sourceSpace != outputSpace)
        converter->fColorConverter.emplace(sourceSpace, outputSpace);
    return converter;
}

// For an image with a colour map, fComponents is the number of samples in a map entry, not in the
// stored pixel, which holds an index. A map with fewer than 256 entries is filled up with zeros.
RasterConverter::RasterConverter(const RasterLayout& source, RowSupplier rows, const RasterLayout& output)
    : fSource(source), fRows(std::move(rows)), fOutput(output), fComponents(CountComponents(source.colorKind)),
      fStored(source.RowBytes())
{
    // Whatever the index, its entry exists.
    if (!fSource.colorMap.empty())
        fSource.colorMap.resize(256 * fComponents);
}

bool RasterConverter::ReadRow(int32_t y, std::span<uint8_t> row)
{
    if (y < 0 || y >= fOutput.height)
        return false;
    // With nothing to change, the supplier writes straight into the caller's row, past the buffers
    // and the remembered row.
    if (!fColorConverter && fSource == fOutput)
        return fRows(y, row);

    const bool scales = fSource.width != fOutput.width || fSource.height != fOutput.height;
    if (!(scales ? LoadScaledRow(y) : LoadSourceRow(y)))
        return false;
    const Row& pixels = scales ? fScaled : fUnpacked;
    if (fColorConverter) {
        fConverted.resize(static_cast<size_t>(fOutput.width) * fOutput.ColorChannels());
        fColorConverter->ConvertPixels(pixels.color.data(), fConverted.data(), fOutput.width, fColorMemo);
    }
    // The opacity comes from before the colour conversion, which changes colours alone.
    Pack(fColorConverter ? fConverted : pixels.color, pixels.alpha, row);
    return true;
}

std::optional<std::vector<uint8_t>> RasterConverter::ReadAllRows()
{
    const size_t rowBytes = fOutput.RowBytes();
    // Larger results are refused before anything is allocated: 20000 by 20000 pixels of 3 bytes
    // are 1.2 billion bytes, above the limit of 1073741824, while 16000 by 16000 pass.
    if (rowBytes * fOutput.height > kMaxDecodedBytes)
        return std::nullopt;
    std::vector<uint8_t> pixels;
    for (int32_t y = 0; y < fOutput.height; ++y) {
        // Grows row by row, so a source that fails early has not claimed memory for the whole
        // image.
        pixels.resize(pixels.size() + rowBytes);
        if (!ReadRow(y, std::span(pixels).last(rowBytes)))
            return std::nullopt;
    }
    return pixels;
}

bool RasterConverter::LoadSourceRow(int32_t y)
{
    // When an image is enlarged, neighbouring output rows ask for the same source row, which is
    // then neither fetched nor unpacked again.
    if (fLoadedRow == y)
        return true;
    // On failure fUnpacked and fLoadedRow are both unchanged, so they still belong together.
    if (!fRows(y, fStored))
        return false;
    // Colour comes first, because UnpackAlpha reworks the colours that were just unpacked.
    UnpackColor();
    if (fSource.HasAlpha())
        UnpackAlpha();
    fLoadedRow = y;
    return true;
}

void RasterConverter::UnpackColor()
{
    const int32_t bits = fSource.bitsPerChannel;
    const uint8_t flip = fSource.inverted ? kFull : 0;
    fUnpacked.color.resize(fSource.width * fComponents);
    uint8_t* color = fUnpacked.color.data();
    if (bits == 8 && fSource.colorMap.empty())
        return UnpackBytes(color, flip);
    for (size_t x = 0; x < static_cast<size_t>(fSource.width); ++x) {
        // A leading alpha moves the colours on by one sample: with 4 channels, the colours of
        // pixel 2 start at sample 9.
        const size_t first = x * fSource.channels + fSource.alphaFirst;
        if (fSource.colorMap.empty()) {
            for (size_t component = 0; component < fComponents; ++component)
                *color++ = ByteSample(fStored, first + component, bits) ^ flip;
        } else {
            // The sample is an index here, so it is neither stretched to 255 nor inverted. In a
            // map of 3 components, index 5 copies bytes 15 to 17.
            color = std::copy_n(&fSource.colorMap[GetSample(fStored, first, bits) * fComponents], fComponents, color);
        }
    }
}

// Most images have a byte for each sample, which needs no arithmetic.
void RasterConverter::UnpackBytes(uint8_t* color, uint8_t flip) const
{
    const size_t width = fSource.width, channels = fSource.channels;
    const uint8_t* stored = fStored.data() + fSource.alphaFirst;
    // A loop for each common count of components, whose inner loop the compiler unrolls.
    switch (fComponents) {
    case 1:
        return CopyComponents<1>(stored, channels, width, flip, color);
    case 3:
        return CopyComponents<3>(stored, channels, width, flip, color);
    case 4:
        return CopyComponents<4>(stored, channels, width, flip, color);
    default:
        for (size_t x = 0; x < width; ++x, stored += channels, color += fComponents) {
            for (size_t component = 0; component < fComponents; ++component)
                color[component] = stored[component] ^ flip;
        }
    }
}

void RasterConverter::UnpackAlpha()
{
    // Alpha stands before the colours or right after them; further channels are passed over.
    const size_t channel = fSource.alphaFirst ? 0 : fSource.ColorChannels();
    const std::array<uint8_t, 4> paper = PaperOf(fSource.colorKind);
    const size_t width = fSource.width, channels = fSource.channels, components = fComponents;
    const int32_t bits = fSource.bitsPerChannel;
    // If the output has no alpha, the colours are laid on paper here and no opacity is kept, so
    // the later steps see an opaque image.
    const bool keepsAlpha = fOutput.HasAlpha(), isPremultiplied = fSource.alpha == ImageAlphaKind::kPremultiplied;
    fUnpacked.alpha.resize(keepsAlpha ? width : 0);
    uint8_t* alphas = fUnpacked.alpha.data();
    uint8_t* color = fUnpacked.color.data();
    // Samples are read and written through locals, which the compiler need not load again after each store.
    for (size_t x = 0; x < width; ++x, color += components) {
        const size_t index = x * channels + channel;
        const uint32_t alpha = bits == 8 ? fStored[index] : ByteSample(fStored, index, bits);
        if (keepsAlpha)
            alphas[x] = static_cast<uint8_t>(alpha);
        // An opaque pixel needs no change, and neither does a straight one whose alpha is passed
        // on.
        if (alpha == kFull || (keepsAlpha && !isPremultiplied))
            continue;
        for (size_t component = 0; component < components; ++component) {
            uint32_t value = color[component];
            // Undoes the premultiplying: 100 at an alpha of 128 becomes 199. The limit catches
            // colours greater than their alpha, and the test for 0 avoids a division by zero.
            if (isPremultiplied && alpha != 0)
                value = std::min(value * kFull / alpha, kFull);
            // Mixes with the paper, rounding to the nearest: 199 at an alpha of 128 on paper of
            // 255 gives (25472 + 32385 + 127) / 255 = 227. At an alpha of 0 the result is the
            // paper itself.
            if (!keepsAlpha)
                value = (value * alpha + paper[component] * (kFull - alpha) + kFull / 2) / kFull;
            color[component] = static_cast<uint8_t>(value);
        }
    }
}

bool RasterConverter::LoadScaledRow(int32_t y)
{
    // Colours are weighted by their opacity, so that what cannot be seen does not tint the edges.
    const size_t width = fOutput.width;
    // Totals for each output pixel over its whole block of source pixels, held in 64 bits because
    // a block can be large.
    std::vector<uint64_t> sums(width * fComponents);
    std::vector<uint64_t> weights(width);
    const Run rows(y, fSource.height, fOutput.height);
    for (size_t sourceY = rows.begin; sourceY < rows.end; ++sourceY) {
        if (!LoadSourceRow(static_cast<int32_t>(sourceY)))
            return false;
        for (size_t x = 0; x < width; ++x) {
            const Run columns(x, fSource.width, width);
            for (size_t sourceX = columns.begin; sourceX < columns.end; ++sourceX) {
                // Without an alpha row all pixels weigh the same, and the result is a plain
                // average.
                const uint32_t weight = fUnpacked.alpha.empty() ? kFull : fUnpacked.alpha[sourceX];
                weights[x] += weight;
                for (size_t component = 0; component < fComponents; ++component)
                    sums[x * fComponents + component] += weight * fUnpacked.color[sourceX * fComponents + component];
            }
        }
    }

    const std::array<uint8_t, 4> paper = PaperOf(fSource.colorKind);
    fScaled.color.resize(sums.size());
    // Filled even when the source has no alpha, in which case the weights work out to 255
    // throughout.
    fScaled.alpha.resize(width);
    for (size_t x = 0; x < width; ++x) {
        const Run columns(x, fSource.width, width);
        const uint64_t weight = weights[x];
        // Opacity is averaged over all pixels of the block, but colour over the weights. An opaque
        // pixel of 200 beside an invisible one of 10 gives an opacity of 255 / 2 = 127 and a
        // colour of (51000 + 127) / 255 = 200.
        fScaled.alpha[x] = static_cast<uint8_t>(weight / ((columns.end - columns.begin) * (rows.end - rows.begin)));
        for (size_t component = 0, i = x * fComponents; component < fComponents; ++component, ++i)
            fScaled.color[i] = weight == 0 ? paper[component] : static_cast<uint8_t>((sums[i] + weight / 2) / weight);
    }
    return true;
}

void RasterConverter::Pack(const std::vector<uint8_t>& color, const std::vector<uint8_t>& alpha,
                           std::span<uint8_t> row) const
{
    const int32_t bits = fOutput.bitsPerChannel;
    const size_t components = fOutput.ColorChannels(), channels = fOutput.channels, width = fOutput.width;
    const uint8_t flip = fOutput.inverted ? kFull : 0;
    const bool hasAlpha = fOutput.HasAlpha(), isPremultiplied = fOutput.alpha == ImageAlphaKind::kPremultiplied;
    // The flag serves as a number: colours start at sample 1 after a leading alpha, and otherwise
    // at 0.
    const size_t alphaAt = fOutput.alphaFirst ? 0 : components, firstColor = fOutput.alphaFirst;
    if (bits == 8) {
        // Every sample of a pixel is written, so only what lies past them is cleared.
        const size_t written = channels == components + hasAlpha ? width * channels : 0;
        // If the layout has channels beyond colours and alpha, `written` is 0 and the whole row is
        // cleared, so those channels hold 0.
        std::fill(row.begin() + ptrdiff_t(written), row.end(), 0);
        const BytePixel layout{channels, hasAlpha, alphaAt, firstColor, flip};
        const uint8_t* opacities = alpha.empty() ? nullptr : alpha.data();
        switch (components) {
        case 1:
            return PutBytes<1>(isPremultiplied, color.data(), opacities, width, layout, row.data());
        case 3:
            return PutBytes<3>(isPremultiplied, color.data(), opacities, width, layout, row.data());
        case 4:
            return PutBytes<4>(isPremultiplied, color.data(), opacities, width, layout, row.data());
        }
        // Serves the other component counts by the same arithmetic as PutBytes.
        uint8_t* out = row.data();
        const uint8_t* in = color.data();
        for (size_t x = 0; x < width; ++x, out += channels, in += components) {
            const uint32_t opacity = opacities ? opacities[x] : kFull;
            if (hasAlpha)
                out[alphaAt] = static_cast<uint8_t>(opacity);
            for (size_t component = 0; component < components; ++component) {
                const uint32_t value = isPremultiplied ? in[component] * opacity / kFull : in[component];
                out[firstColor + component] = static_cast<uint8_t>(value ^ flip);
            }
        }
        return;
    }
    // The reverse of ByteSample, with rounding: for 4 bits, 119 gives (119 * 15 + 127) / 255 = 7.
    // For 1 bit the change from 0 to 1 lies between 127 and 128.
    const auto put = [&](size_t index, uint32_t value) {
        PutSample(row, index, bits, (value * ((1u << bits) - 1) + kFull / 2) / kFull);
    };
    // Leaves zeros in extra channels and in unused bits at the end of the row.
    std::fill(row.begin(), row.end(), 0);
    for (size_t x = 0; x < width; ++x) {
        const size_t first = x * channels;
        const uint32_t opacity = alpha.empty() ? kFull : alpha[x];
        if (hasAlpha)
            put(first + alphaAt, opacity);
        for (size_t component = 0; component < components; ++component) {
            uint32_t value = color[x * components + component];
            if (isPremultiplied)
                value = value * opacity / kFull;
            // Inverted as a byte, after premultiplying and before it is narrowed to the output
            // width.
            put(first + firstColor + component, value ^ flip);
        }
    }
}
