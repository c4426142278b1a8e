/*
 * Reads a document's flattened image row by row. `Describe` checks the header, finds the sections
 * and takes the resolution; `Open` runs it first, then adds the palette, the size checks, one file
 * reader per channel and the line buffers. `ReadRow` relies on all of that: `ReadLine` fetches one
 * channel's line, unpacks it if needed, and leaves it in the shared `fLine`, from which the row is
 * delivered. Steps after an error are skipped, because they build on what the earlier ones stored.
 */
#include "opiengine/readers/NativeFormatReader.h"

#include "opiengine/readers/ChannelDelivery.h"

namespace {

constexpr size_t kHeaderSize = 30;
constexpr uint32_t kHeaderBufferSize = 8 << 10;
constexpr uint16_t kResolutionResource = 1005;
constexpr size_t kResolutionResourceSize = 16;
constexpr size_t kMaxChannels = 4;
// A PackBits run turns two bytes into at most 128, so one packed byte yields at most 64.
constexpr uint64_t kBestPackBitsRatio = 64;

enum class Mode : uint16_t { kBitmap, kGray, kIndexed, kRGB, kCMYK };
enum class Compression : uint16_t { kRaw, kPackBits };

struct Header {
    uint16_t channels = 0;
    uint32_t height = 0;
    uint32_t width = 0;
    uint16_t bitsPerChannel = 0;
    Mode mode = Mode::kBitmap;
    uint32_t colorDataLength = 0;

    /// Unknown for a kind of document that is not supported.
    ImageColorType ColorType() const
    {
        struct Kind {
            Mode mode;
            uint16_t bitsPerChannel;
            uint16_t channels;
            ImageColorType type;
        };
        static constexpr Kind kKinds[] = {
            {Mode::kBitmap, 1, 1, ImageColorType::kBitmap}, {Mode::kGray, 8, 1, ImageColorType::kGray},
            {Mode::kIndexed, 8, 1, ImageColorType::kRGB},   {Mode::kRGB, 8, 3, ImageColorType::kRGB},
            {Mode::kCMYK, 8, 4, ImageColorType::kCMYK},
        };
        // An indexed document must bring exactly 768 bytes of palette, because `Open` reads that
        // many right behind the header.
        if (width == 0 || height == 0 || (mode == Mode::kIndexed && colorDataLength != sizeof(ImagePalette)))
            return ImageColorType::kUnknown;
        // The table also limits `channels` to 4, which keeps `Open` within `fChannelFiles`.
        for (const Kind& kind : kKinds) {
            if (kind.mode == mode && kind.bitsPerChannel == bitsPerChannel && kind.channels == channels)
                return kind.type;
        }
        return ImageColorType::kUnknown;
    }

    uint64_t LineCount() const { return uint64_t{channels} * height; }
};

class NativeFormatReader : public ImageReader {
public:
    static constexpr ImageReaderTag kTag = ImageReaderTag::kNativeFormat;
    static constexpr std::string_view kName = "Rastronix 2.5";

    explicit NativeFormatReader(const OpiReaderFileProcs& procs) : ImageReader(kTag, procs) {}

    ImageReaderCode Describe(OpiStream stream, const char*, uint32_t)
    {
        ImageReaderCode code = fHeaderFile.Create(fProcs, stream, kHeaderBufferSize);
        // The order matters: `ReadHeader` supplies the color data length that `LocateSections`
        // starts from, and that in turn sets the bounds which `ReadResolution` searches.
        for (auto step : {&NativeFormatReader::ReadHeader, &NativeFormatReader::LocateSections,
                          &NativeFormatReader::ReadResolution}) {
            if (!code)
                code = (this->*step)();
        }
        return code;
    }

    ImageReaderCode Open(OpiStream stream, const char* path, uint32_t flags)
    {
        ImageReaderCode code = Describe(stream, path, flags);
        if (!code && fHeader.mode == Mode::kIndexed)
            code = fHeaderFile.ReadExactly(kHeaderSize, fPalette);
        // Both checks compare the line size with what the file can hold before `fLine` is
        // allocated, so absurd dimensions end as `kImageReaderCorrupt` and not in a huge
        // allocation.
        if (!code)
            code = fCompression == Compression::kRaw ? CheckRawSize() : ReadLineOffsets();
        // Channels are stored as whole planes, so each gets its own reader and a row that needs
        // several does not move one buffer back and forth.
        for (size_t channel = 0; !code && channel < fHeader.channels; ++channel)
            code = fChannelFiles[channel].Create(fProcs, stream, PlaneBufferSize(fHeader.channels));
        if (!code && !fLine.Allocate(fProcs, LineSize()))
            code = kImageReaderNoMemory;
        return code;
    }

    ImageReaderCode ReadRow(const RowRequest& request)
    {
        const std::optional<uint32_t> first = FirstChannel(request.selector, fInfo->colorType);
        if (!first)
            return kImageReaderNotAvailable;
        const auto readLine = [&](uint32_t channel) { return ReadLine(channel, request.row); };
        if (fHeader.mode == Mode::kIndexed) {
            const ImageReaderCode code = readLine(0);
            if (!code)
                ExpandPalette(fLine.Span(), fPalette, request.interleave, request.dest);
            return code;
        }
        // A bitmap holds ink; every other mode holds brightness.
        const bool storesInk = fHeader.mode == Mode::kBitmap;
        // RGB goes out as stored. For CMYK, `inkPolarity` true differs from `storesInk` false, so
        // the bytes are inverted; a bitmap with the same request stays unchanged.
        const bool invert = fHeader.mode != Mode::kRGB && request.inkPolarity != storesInk;
        return DeliverChannels(request, *first, fLine.Span(), invert, readLine);
    }

private:
    size_t LineSize() const { return fInfo->ChannelBytes(fHeader.width); }

    /// Reads a big-endian number and moves `offset` past it.
    template <class Number>
    ImageReaderCode ReadNumber(uint64_t& offset, Number& number)
    {
        std::array<uint8_t, sizeof(Number)> bytes{};
        const ImageReaderCode code = fHeaderFile.ReadExactly(offset, bytes);
        // Runs even when the read failed, so the caller must look at the code before using
        // `number`.
        number = ByteReader(bytes).Read<Number>(std::endian::big);
        offset += sizeof(Number);
        return code;
    }

    ImageReaderCode ReadHeader()
    {
        std::array<uint8_t, kHeaderSize> bytes{};
        size_t delivered = 0;
        if (const ImageReaderCode code = fHeaderFile.ReadAt(0, bytes, delivered))
            return code;
        ByteReader in(ByteSpan(bytes).first(delivered));
        if (AsText(in.Bytes(4)) != "8BRX" || in.U16BE() != 1)
            return kImageReaderNotThisFormat;
        in.Skip(6);
        // Braced initializers run from left to right, so the members must stay in file order. With
        // the 12 bytes before them these fields end at byte 30, which is `kHeaderSize`.
        fHeader = {.channels = in.U16BE(),
                   .height = in.U32BE(),
                   .width = in.U32BE(),
                   .bitsPerChannel = in.U16BE(),
                   .mode = Mode{in.U16BE()},
                   .colorDataLength = in.U32BE()};
        if (!in.Ok())
            return kImageReaderCorrupt;
        if (fHeader.ColorType() == ImageColorType::kUnknown)
            return kImageReaderUnsupported;
        fInfo = NewProcessImageInfo(fProcs, fHeader.ColorType(), fHeader.width, fHeader.height);
        if (!fInfo)
            return kImageReaderNoMemory;
        fInfo->readerFlag = fHeader.mode == Mode::kBitmap;
        return kImageReaderNoError;
    }

    ImageReaderCode LocateSections()
    {
        // Each section is a 32-bit length followed by its bytes. Without color data, the
        // resources' length lies at 30 and their bytes start at 34; if they take 100 bytes, the
        // next length is at 134, and when that is 0, the compression is at 138 and the image data
        // at 140.
        uint64_t offset = kHeaderSize + uint64_t{fHeader.colorDataLength};
        uint32_t length = 0;
        if (const ImageReaderCode code = ReadNumber(offset, length))
            return code;
        fResourcesOffset = offset;
        fResourcesEnd = offset += length;
        if (const ImageReaderCode code = ReadNumber(offset, length))
            return code;
        offset += length;
        uint16_t compression = 0;
        if (const ImageReaderCode code = ReadNumber(offset, compression))
            return code;
        fCompression = Compression{compression};
        fDataOffset = offset;
        return fCompression <= Compression::kPackBits ? kImageReaderNoError : kImageReaderUnsupported;
    }

    ImageReaderCode ReadResolution()
    {
        // The window holds the longest block head, with its 256-byte name field, plus the 16 bytes
        // of the resolution, so one read per block is enough.
        constexpr size_t kLongestBlockHead = 4 + 2 + 256 + 4;
        std::array<uint8_t, kLongestBlockHead + kResolutionResourceSize> window;
        for (uint64_t offset = fResourcesOffset; offset < fResourcesEnd;) {
            const auto bytes = std::span(window).first(std::min<uint64_t>(window.size(), fResourcesEnd - offset));
            if (const ImageReaderCode code = fHeaderFile.ReadExactly(offset, bytes))
                return code;
            ByteReader in(bytes);
            if (AsText(in.Bytes(4)) != "8BIM")
                break;
            const uint16_t id = in.U16BE();
            // The name's length byte and text together take an even number of bytes: a length of 0
            // skips 1 more byte, 3 skips 3 and 4 skips 5.
            in.Skip(in.U8() | 1);
            const uint64_t size = in.U32BE();
            offset += in.Position();
            if (!in.Ok() || !RangeFits(offset, size, fResourcesEnd))
                return kImageReaderCorrupt;
            // `in` already stands at the block's data, and the size and range checks ensure that
            // the window holds all 16 bytes.
            if (id == kResolutionResource)
                return size < kResolutionResourceSize ? kImageReaderUnsupported : TakeResolution(in);
            // Odd data is followed by a pad byte, so 5 bytes occupy 6.
            offset += size + size % 2;
        }
        return kImageReaderUnsupported;
    }

    ImageReaderCode TakeResolution(ByteReader& in)
    {
        // Resolutions are 16.16 fixed-point numbers: 0x012C0000 divided by 65536 is 300.
        fInfo->xResolution = in.U32BE() / 65536.0;
        in.Skip(4);
        fInfo->yResolution = in.U32BE() / 65536.0;
        return kImageReaderNoError;
    }

    ImageReaderCode CheckRawSize() const
    {
        const auto size = CheckedMultiply(fHeader.LineCount(), LineSize());
        return size && RangeFits(fDataOffset, *size, fHeaderFile.FileSize()) ? kImageReaderNoError
                                                                             : kImageReaderCorrupt;
    }

    // Turns the table of 16-bit packed lengths in front of the data into absolute offsets. For two
    // lines of 10 and 12 bytes with the table at 140, the lines start at 144 and 154, and the
    // extra last entry is 166.
    ImageReaderCode ReadLineOffsets()
    {
        const uint64_t tableSize = fHeader.LineCount() * sizeof(uint16_t);
        if (!RangeFits(fDataOffset, tableSize, fHeaderFile.FileSize()))
            return kImageReaderCorrupt;
        if (!fLineOffsets.Allocate(fProcs, fHeader.LineCount() + 1))
            return kImageReaderNoMemory;
        fLineOffsets[0] = fDataOffset + tableSize;
        uint16_t longest = 0;
        for (uint64_t line = 0, entry = fDataOffset; line < fHeader.LineCount(); ++line) {
            uint16_t length = 0;
            if (const ImageReaderCode code = ReadNumber(entry, length))
                return code;
            fLineOffsets[line + 1] = fLineOffsets[line] + length;
            longest = std::max(longest, length);
        }
        // Offsets never decrease, so checking the last one covers all lines. The ratio test
        // rejects a table whose longest line could not fill a row: 10 packed bytes give at most
        // 640.
        if (fLineOffsets.Span().back() > fHeaderFile.FileSize() || longest * kBestPackBitsRatio < LineSize())
            return kImageReaderCorrupt;
        return fPackedLine.Allocate(fProcs, longest) ? kImageReaderNoError : kImageReaderNoMemory;
    }

    ImageReaderCode ReadLine(uint32_t channel, uint32_t row)
    {
        BufferedFileReader& file = fChannelFiles[channel];
        const uint64_t line = uint64_t{channel} * fHeader.height + row;
        if (fCompression == Compression::kRaw)
            return file.ReadExactly(fDataOffset + line * fLine.size(), fLine.Span());
        const std::span<uint8_t> packed = fPackedLine.Span().first(fLineOffsets[line + 1] - fLineOffsets[line]);
        const ImageReaderCode code = file.ReadExactly(fLineOffsets[line], packed);
        return code ? code : UnpackBits(packed, fLine.Span());
    }

    BufferedFileReader fHeaderFile;
    Header fHeader;
    uint64_t fResourcesOffset = 0;
    uint64_t fResourcesEnd = 0;
    uint64_t fDataOffset = 0;
    Compression fCompression = Compression::kRaw;
    ImagePalette fPalette{};
    OpiArray<uint8_t> fLine;
    OpiArray<uint8_t> fPackedLine;
    /// Where each packed line starts, channel by channel, and where the last one ends.
    OpiArray<uint64_t> fLineOffsets;
    std::array<BufferedFileReader, kMaxChannels> fChannelFiles;
};

} // namespace

const ImageReaderProcs* OpiGetNativeFormatReaderProcs()
{
    return &ImageReaderTable<NativeFormatReader>::kProcs;
}
