/*
 * Serves gray and CMYK images in which each row holds its separations one after another.
 * `Describe` checks the signature, parses the fixed parameter block and derives the resolution
 * from pixel counts and physical size. `Open` calls it first, then verifies that all lines fit in
 * the file before it allocates `fLine`. `ReadRow` works after `Open`: it computes each line's
 * place from the parsed parameters and reads the line into that one buffer.
 */
#include "opiengine/readers/ScitexCTReader.h"

#include "opiengine/readers/ChannelDelivery.h"

#include <charconv>

namespace {

constexpr uint64_t kSignatureOffset = 80;
constexpr uint64_t kParametersOffset = 1024;
constexpr uint64_t kDataOffset = 2048;
constexpr uint8_t kMillimetres = 0;
constexpr uint8_t kInches = 1;
constexpr uint16_t kBlackSeparation = 8;
constexpr uint16_t kProcessSeparations = 15;

/// The number in a text field that has no terminator; 0 without one.
template <class Number>
Number ReadNumber(ByteReader& in, size_t fieldSize)
{
    std::string_view text = AsText(in.Bytes(fieldSize));
    // `from_chars` accepts neither leading blanks nor a plus sign. A blank field becomes empty
    // text here, and the number then stays 0, which `AreSupported` refuses.
    text.remove_prefix(std::min(text.find_first_not_of(" \t+"), text.size()));
    Number number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

struct Parameters {
    uint8_t units = 0;
    uint8_t separations = 0;
    uint16_t separationMask = 0;
    double heightInUnits = 0;
    double widthInUnits = 0;
    uint32_t height = 0;
    uint32_t width = 0;
    uint8_t scanDirection = 0;

    static Parameters Parse(ByteSpan bytes)
    {
        ByteReader in(bytes);
        // The members must keep the order of the fields in the file, because each initializer
        // takes the next bytes from `in`.
        return {.units = in.U8(),
                .separations = in.U8(),
                .separationMask = in.U16BE(),
                .heightInUnits = ReadNumber<double>(in, 14),
                .widthInUnits = ReadNumber<double>(in, 14),
                .height = ReadNumber<uint32_t>(in, 12),
                .width = ReadNumber<uint32_t>(in, 12),
                .scanDirection = in.U8()};
    }

    double Resolution(uint32_t pixels, double size) const
    {
        // Gives pixels per inch: 3000 pixels across 254 millimetres, which are 10 inches, make
        // 300.
        return pixels / (units == kMillimetres ? size / 25.4 : size);
    }

    bool AreSupported() const
    {
        const auto isSound = [this](uint32_t pixels, double size) {
            // A pixel count of 0 or a size read as infinite gives a resolution of 0, which is not
            // normal; `size > 0` is false for NaN.
            return size > 0 && std::isnormal(Resolution(pixels, size));
        };
        // A single separation must be black and four must be the full process set, since
        // `Describe` tells gray from CMYK by the count alone.
        const bool isGray = separations == 1 && separationMask == kBlackSeparation;
        const bool isCMYK = separations == 4 && separationMask == kProcessSeparations;
        return units <= kInches && (isGray || isCMYK) && scanDirection == 0 && isSound(width, widthInUnits) &&
               isSound(height, heightInUnits);
    }

    // Lines are padded to an even length: a width of 101 takes 102 bytes.
    uint64_t LineLength() const { return uint64_t{width} + width % 2; }
};

class ScitexCTReader : public ImageReader {
public:
    static constexpr ImageReaderTag kTag = ImageReaderTag::kScitexCT;
    static constexpr std::string_view kName = "Scitex CT";

    explicit ScitexCTReader(const OpiReaderFileProcs& procs) : ImageReader(kTag, procs) {}

    ImageReaderCode Describe(OpiStream stream, const char*, uint32_t)
    {
        if (const ImageReaderCode code = fFile.Create(fProcs, stream, PlaneBufferSize(1)))
            return code;
        if (const ImageReaderCode code = ReadParameters())
            return code;
        const ImageColorType type = fParameters.separations == 1 ? ImageColorType::kGray : ImageColorType::kCMYK;
        fInfo = NewProcessImageInfo(fProcs, type, fParameters.width, fParameters.height);
        if (!fInfo)
            return kImageReaderNoMemory;
        fInfo->xResolution = fParameters.Resolution(fParameters.width, fParameters.widthInUnits);
        fInfo->yResolution = fParameters.Resolution(fParameters.height, fParameters.heightInUnits);
        return kImageReaderNoError;
    }

    ImageReaderCode Open(OpiStream stream, const char* path, uint32_t flags)
    {
        if (const ImageReaderCode code = Describe(stream, path, flags))
            return code;
        const auto dataSize = CheckedMultiply(fParameters.LineLength(), fParameters.separations, fParameters.height);
        if (!dataSize || !RangeFits(kDataOffset, *dataSize, fFile.FileSize()))
            return kImageReaderCorrupt;
        // The buffer leaves out the pad byte: `ReadRow` steps by `LineLength` but reads `width`
        // bytes.
        return fLine.Allocate(fProcs, fParameters.width) ? kImageReaderNoError : kImageReaderNoMemory;
    }

    ImageReaderCode ReadRow(const RowRequest& request)
    {
        const std::optional<uint32_t> first = FirstChannel(request.selector, fInfo->colorType);
        if (!first)
            return kImageReaderNotAvailable;
        // The file holds brightness, so 255 is no ink.
        return DeliverChannels(request, *first, fLine.Span(), request.inkPolarity, [&](uint32_t separation) {
            const uint64_t line = uint64_t{request.row} * fParameters.separations + separation;
            return fFile.ReadExactly(kDataOffset + line * fParameters.LineLength(), fLine.Span());
        });
    }

private:
    ImageReaderCode ReadParameters()
    {
        // Zeroed so that a file too short to hold the signature compares unequal and counts as
        // another format.
        std::array<uint8_t, 2> signature{};
        size_t delivered = 0;
        if (const ImageReaderCode code = fFile.ReadAt(kSignatureOffset, signature, delivered))
            return code;
        if (AsText(signature) != "CT")
            return kImageReaderNotThisFormat;
        std::array<uint8_t, 256> block;
        if (const ImageReaderCode code = fFile.ReadExactly(kParametersOffset, block))
            return code;
        fParameters = Parameters::Parse(block);
        return fParameters.AreSupported() ? kImageReaderNoError : kImageReaderUnsupported;
    }

    BufferedFileReader fFile;
    Parameters fParameters;
    OpiArray<uint8_t> fLine;
};

} // namespace

const ImageReaderProcs* OpiGetScitexCTReaderProcs()
{
    return &ImageReaderTable<ScitexCTReader>::kProcs;
}
