/*
 * Reads TIFF images and delivers them row by row in the channels a request selects. `Open` reads
 * the directory, describes the image in `fInfo` and attaches one `TiffPlane` to each plane;
 * `ReadRow` then picks a route for palette colour, inks, or gray, bitmap and RGB. All routes fetch
 * through `ReadSamples`, which leaves one sample of each pixel in the shared line buffer, so each
 * channel overwrites the one before.
 */
#include "opiengine/readers/TiffReader.h"

#include "opiengine/readers/ChannelDelivery.h"
#include "opiengine/readers/TiffPlane.h"

namespace {

constexpr uint32_t kDirectoryBufferSize = 8 << 10;
constexpr std::array<std::string_view, 4> kProcessInkNames{"cyan", "magenta", "yellow", "black"};

uint8_t SampleAt(ByteSpan row, uint64_t index, uint32_t bits)
{
    // Joins the bytes that hold the sample's first and last bit, so a sample may straddle two
    // bytes and nothing past the row is read. For 4 bits and index 3, `start` is 12, both bytes
    // are byte 1, and the shift by 8 leaves its low half.
    const uint64_t start = index * bits;
    const uint32_t pair = row[start / 8] << 8 | row[(start + bits - 1) / 8];
    return pair >> (16 - bits - start % 8) & ((1u << bits) - 1);
}

/// Widens a sample to a byte by repeating its bits.
uint8_t Widen(uint8_t sample, uint32_t bits)
{
    // The 2-bit value 2 becomes 0x80, then 0xA0, then 0xAA, and the highest value always becomes
    // 255. `bits` must be 1 to 8; from 0 the loop would never end.
    uint32_t value = sample << (8 - bits);
    for (uint32_t filled = bits; filled < 8; filled *= 2)
        value |= value >> filled;
    return static_cast<uint8_t>(value);
}

class TiffReader : public ImageReader {
public:
    static constexpr ImageReaderTag kTag = ImageReaderTag::kTiff;
    static constexpr std::string_view kName = "TIFF";

    explicit TiffReader(const OpiReaderFileProcs& procs) : ImageReader(kTag, procs) {}

    ImageReaderCode Open(OpiStream stream, const char*, uint32_t)
    {
        // Serves the directory only; each plane creates its own buffered reader when first read.
        BufferedFileReader file;
        if (const ImageReaderCode code = file.Create(fProcs, stream, kDirectoryBufferSize))
            return code;
        if (const ImageReaderCode code = fTiff.Read(fProcs, file))
            return code;
        fInfo =
            HasNamedInks() ? DescribeNamedInks() : NewProcessImageInfo(fProcs, ColorType(), fTiff.width, fTiff.height);
        if (!fInfo || !fPlanes.Allocate(fProcs, fTiff.Planes()) || !fLine.Allocate(fProcs, fTiff.width))
            return kImageReaderNoMemory;

        // Converts dots per centimetre to dots per inch: 100 becomes 254.
        const double unitsPerInch = fTiff.resolutionUnit == TiffResolutionUnit::kCentimetre ? 2.54 : 1;
        fInfo->xResolution = fTiff.xResolution * unitsPerInch;
        fInfo->yResolution = fTiff.yResolution * unitsPerInch;
        fInfo->readerFlag = fTiff.photometric == TiffPhotometric::kWhiteIsZero;
        // The planes keep a pointer to `fTiff`, so this object must not move once it is open.
        for (uint32_t plane = 0; plane < fPlanes.size(); ++plane)
            fPlanes[plane].Attach(fProcs, stream, fTiff, plane);
        if (fTiff.HasPalette())
            BuildPalette();
        return kImageReaderNoError;
    }

    ImageReaderCode ReadRow(const RowRequest& request)
    {
        if (request.selector == ChannelSelector::kRGB && fTiff.HasPalette())
            return DeliverThroughPalette(request);
        if (fInfo->colorType == ImageColorType::kCMYK)
            return DeliverInks(request);
        if (!FirstChannel(request.selector, fInfo->colorType))
            return kImageReaderNotAvailable;

        const bool storesInk = fTiff.photometric == TiffPhotometric::kWhiteIsZero;
        // A white-is-zero file stores amounts of ink, so its samples pass unchanged when ink
        // polarity is asked for and are inverted when it is not. Black-is-zero is the reverse, and
        // RGB requests are never inverted.
        const bool invert = request.selector != ChannelSelector::kRGB && request.inkPolarity != storesInk;
        const bool isBitmap = fInfo->colorType == ImageColorType::kBitmap;
        // This view stays valid while the callback refills the line, because `ReadBytes` and
        // `ReadBits` work in place.
        const ByteSpan line = fLine.Span().first(fInfo->ChannelBytes(fTiff.width));
        return DeliverChannels(request, 0, line, invert, [&](uint32_t sample) {
            return isBitmap ? ReadBits(request.row) : ReadBytes(sample, request.row);
        });
    }

private:
    bool HasNamedInks() const
    {
        return fTiff.photometric == TiffPhotometric::kSeparated && fTiff.inkSet == TiffInkSet::kNamed;
    }

    ImageColorType ColorType() const
    {
        if (fTiff.photometric == TiffPhotometric::kSeparated)
            return ImageColorType::kCMYK;
        if (fTiff.photometric == TiffPhotometric::kRGB || fTiff.photometric == TiffPhotometric::kPalette)
            return ImageColorType::kRGB;
        // Indexed one-bit samples are palette indexes, not black and white, so they are not a
        // bitmap.
        return fTiff.Bits() == 1 && !fTiff.indexed ? ImageColorType::kBitmap : ImageColorType::kGray;
    }

    ImageInfoPtr DescribeNamedInks() const
    {
        const auto isSpot = [](const OpiName& name) { return ProcessInkNamed(name.View()) == 0; };
        // The number of spot inks sizes the extra channels. The loop below must use the same test,
        // or `spot` would run past their end.
        ImageInfoPtr info = NewImageInfo(fProcs, std::count_if(fTiff.inkNames.begin(), fTiff.inkNames.end(), isSpot));
        if (!info)
            return info;
        info->colorType = ImageColorType::kCMYK;
        info->width = fTiff.width;
        info->height = fTiff.height;
        auto spot = info->ExtraChannels().begin();
        for (const OpiName& name : fTiff.inkNames) {
            info->processInks |= ProcessInkNamed(name.View());
            if (isSpot(name))
                (spot++)->name = name;
            else
                ++info->processChannelCount;
        }
        return info;
    }

    void BuildPalette()
    {
        const size_t entries = size_t{1} << fTiff.Bits();
        // The colour map holds all values of one component before the next, while `fPalette`
        // always leaves 256 places for each. At 4 bits, entry 3 of the second component moves from
        // 19 to 259. The shift keeps the high byte of a 16-bit value.
        for (size_t component = 0; component < 3; ++component) {
            for (size_t index = 0; index < entries; ++index)
                fPalette[component * 256 + index] = fTiff.colorMap[component * entries + index] >> 8;
        }
    }

    ImageReaderCode DeliverThroughPalette(const RowRequest& request)
    {
        // Takes the samples unwidened, since they are indexes: widening would turn the 4-bit index
        // 1 into 17.
        const ImageReaderCode code = ReadSamples(0, request.row);
        if (!code)
            ExpandPalette(fLine.Span(), fPalette, request.interleave, request.dest);
        return code;
    }

    ImageReaderCode DeliverInks(const RowRequest& request)
    {
        const char* spotName = ExtraChannelName(request.selector);
        const std::optional<uint32_t> first = spotName ? 0 : FirstChannel(request.selector, ImageColorType::kCMYK);
        if (!first)
            return kImageReaderNotAvailable;
        // Samples are stored as amounts of ink, so they are inverted only when the request does
        // not want ink polarity.
        return DeliverChannels(request, *first, fLine.Span(), !request.inkPolarity, [&](uint32_t ink) {
            // Inks are looked up by name because a file with named inks may hold them in any order
            // or lack some. A spot request ignores the channel number.
            const std::optional<uint32_t> sample = SampleOfInk(spotName ? spotName : kProcessInkNames[ink]);
            return sample ? ReadBytes(*sample, request.row) : kImageReaderNotAvailable;
        });
    }

    std::optional<uint32_t> SampleOfInk(std::string_view name) const
    {
        const size_t inks = HasNamedInks() ? fTiff.inkNames.size() : kProcessInkNames.size();
        // Both limits matter: a name without a sample is not found, nor is a sample beyond the
        // known names.
        for (uint32_t sample = 0; sample < inks && sample < fTiff.samplesPerPixel; ++sample) {
            if (OpiEqualNoCase(HasNamedInks() ? fTiff.inkNames[sample].View() : kProcessInkNames[sample], name))
                return sample;
        }
        return std::nullopt;
    }

    /// Fills the line with one sample of each pixel, in its stored range.
    ImageReaderCode ReadSamples(uint32_t sample, uint32_t row)
    {
        // In a chunky file `step` is the whole pixel, so sample 2 of 3 is plane 0, offset 2. In a
        // planar file it is 1, giving plane 2, offset 0.
        const uint32_t step = fTiff.SamplesPerPlane();
        ByteSpan stored;
        if (const ImageReaderCode code = fPlanes[sample / step].ReadRow(row, stored))
            return code;
        if (fTiff.Bits() == 8) {
            CopyStrided(fLine.data(), 1, &stored[sample % step], step, fLine.size(), false);
        } else {
            for (uint64_t x = 0; x < fLine.size(); ++x)
                fLine[x] = SampleAt(stored, x * step + sample % step, fTiff.Bits());
        }
        return kImageReaderNoError;
    }

    ImageReaderCode ReadBytes(uint32_t sample, uint32_t row)
    {
        const ImageReaderCode code = ReadSamples(sample, row);
        if (!code && fTiff.Bits() < 8) {
            for (uint8_t& value : fLine)
                value = Widen(value, fTiff.Bits());
        }
        return code;
    }

    ImageReaderCode ReadBits(uint32_t row)
    {
        const ImageReaderCode code = ReadSamples(0, row);
        // Packs in place, first pixel in the top bit: samples 1, 0, 1, 1 give 0xB0. Byte x / 8
        // never lies ahead of x, so no sample is overwritten before it is read. The first pixel of
        // each byte assigns instead of combining, which clears the old sample there.
        for (size_t x = 0; !code && x < fLine.size(); ++x) {
            const uint8_t bit = fLine[x] << (7 - x % 8);
            fLine[x / 8] = x % 8 == 0 ? bit : fLine[x / 8] | bit;
        }
        return code;
    }

    TiffDirectory fTiff;
    ImagePalette fPalette{};
    OpiArray<TiffPlane> fPlanes;
    /// One channel of the row being delivered.
    OpiArray<uint8_t> fLine;
};

} // namespace

const ImageReaderProcs* OpiGetTiffReaderProcs()
{
    return &ImageReaderTable<TiffReader>::kProcs;
}
