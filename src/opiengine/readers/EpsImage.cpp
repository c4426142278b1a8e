/*
 * Finds the raster image inside an EPS file and reads its rows. The steps of `Open` build on each
 * other: the header gives the layout and the data-start text, that text leads to the data's
 * offset, and from these follow the format and the buffers. `ReadRow` then loads one stored row
 * into `fRow` and copies the wanted channels out of it. Binary rows are located by multiplication,
 * hexadecimal ones through a table of offsets that fills as rows are decoded.
 */
#include "opiengine/readers/EpsImage.h"

#include "opiengine/OpiCommentText.h"
#include "opiengine/readers/ChannelDelivery.h"

namespace {

constexpr uint32_t kBinaryEncoding = 1;
constexpr uint32_t kHexEncoding = 2;
constexpr uint32_t kInterleavedLayout = 1;

struct Format {
    uint32_t mode;
    uint32_t bits;
    ImageColorType colorType;
    uint32_t channels;
};

constexpr Format kFormats[] = {{1, 1, ImageColorType::kBitmap, 1},
                               {1, 8, ImageColorType::kGray, 1},
                               {3, 8, ImageColorType::kRGB, 3},
                               {4, 8, ImageColorType::kCMYK, 4}};

bool Contains(std::string_view line, std::string_view text)
{
    return line.find(text) != std::string_view::npos;
}

/// Whether the line changes how the pixels print, so that they alone would not give the picture.
bool AltersPixels(std::string_view line, bool screensCount)
{
    const bool setsScreen = screensCount && (Contains(line, "sethalftone") || Contains(line, "setscreen") ||
                                             Contains(line, "setcolorscreen"));
    return setsScreen || line.starts_with("/__settransfer") || Contains(line, "duotone");
}

uint8_t HexValue(uint8_t digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    // Setting bit 0x20 turns `A` (0x41) into `a` (0x61), so `B` and `b` both give 11. A byte that
    // is no hexadecimal digit counts as 0.
    const uint8_t lower = digit | 0x20;
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : 0;
}

} // namespace

ImageReaderCode EpsImage::Open(OpiStream stream, uint64_t offset, uint32_t flags)
{
    fRefusesScreens = flags != 0;
    EpsLineReader lines(fFile);
    ImageReaderCode code = fFile.Create(fProcs, stream, kEpsReadBufferSize);
    code = code ? code : lines.Start(offset);
    code = code ? code : ScanHeader(lines);
    code = code ? code : FindData(lines);
    code = code ? code : ChooseFormat();
    return code ? code : AllocateBuffers();
}

void EpsImage::Describe(ImageInfo& info) const
{
    // 600 pixels across 144 points give 600 / 2 = 300 per inch. An empty or reversed box gives 0.
    const auto resolution = [](uint32_t pixels, double points) { return points > 0 ? pixels / (points / 72) : 0; };
    const bool isCMYK = fColorType == ImageColorType::kCMYK;
    info.colorType = fColorType;
    info.xResolution = resolution(fLayout.width, fBounds.Width());
    info.yResolution = resolution(fLayout.height, fBounds.Height());
    info.width = fLayout.width;
    info.height = fLayout.height;
    info.hasClipPath = HasClipPath();
    info.readerFlag = fChannels > 1;
    info.masked = fMasked;
    info.stencil = fStencil;
    info.processChannelCount = isCMYK ? fChannels : 0;
    info.processInks = isCMYK ? kAllProcessInks : 0;
}

bool EpsImage::HasGeometryOf(const EpsImage& other) const
{
    return fBounds == other.fBounds && fLayout.width == other.fLayout.width && fLayout.height == other.fLayout.height;
}

ImageReaderCode EpsImage::ReadRow(const RowRequest& request)
{
    const std::optional<uint32_t> first = FirstChannel(request.selector, fColorType);
    if (!first)
        return kImageReaderNotAvailable;
    if (const ImageReaderCode code = LoadRow(request.row))
        return code;
    // CMYK is stored as ink amounts, all else as brightness.
    const bool invert =
        fColorType != ImageColorType::kRGB && request.inkPolarity != (fColorType == ImageColorType::kCMYK);
    // Pad channels are stored but never delivered. CMYK with one pad channel at a width of 100 has
    // rows of 500 bytes: magenta starts at byte 1 with a step of 5 when interleaved, else at byte
    // 100 with a step of 1.
    const size_t stored = fChannels + size_t{fLayout.padChannels};
    const size_t channelBytes = fRow.size() / stored;
    const bool isInterleaved = fLayout.blockLayout == kInterleavedLayout;
    const size_t count = ComponentCount(request.selector);
    for (size_t i = 0; i < count; ++i) {
        CopyStrided(request.dest + i * (request.interleave ? 1 : channelBytes), request.interleave ? count : 1,
                    &fRow[(*first + i) * (isInterleaved ? 1 : channelBytes)], isInterleaved ? stored : 1, channelBytes,
                    invert);
    }
    return kImageReaderNoError;
}

ImageReaderCode EpsImage::GetClipPath(uint8_t** text, uint64_t* length)
{
    // The wrapping saves the flatness and sets a mark, then drops whatever the path's code left on
    // the stack and restores the flatness.
    constexpr std::string_view kBefore = "currentflat\rmark\r";
    constexpr std::string_view kAfter = "\rnewpath\rcleartomark\rsetflat\r";
    if (!HasClipPath())
        return kImageReaderNotAvailable;
    const size_t pathSize = fClipEnd - fClipStart;
    OpiArray<uint8_t> bytes;
    if (!bytes.Allocate(fProcs, kBefore.size() + pathSize + kAfter.size()))
        return kImageReaderNoMemory;
    // The path is read straight into its final place, between the room left for the two wrappings.
    if (const ImageReaderCode code = fFile.ReadExactly(fClipStart, bytes.Span().subspan(kBefore.size(), pathSize)))
        return code;
    std::copy(kBefore.begin(), kBefore.end(), bytes.begin());
    std::copy(kAfter.begin(), kAfter.end(), bytes.end() - kAfter.size());
    *length = bytes.size();
    *text = bytes.Release();
    return kImageReaderNoError;
}

/// Reads a line, refuses the file for it if need be, and notes the marks of the clipping path.
ImageReaderCode EpsImage::NextLine(EpsLineReader& lines)
{
    if (const ImageReaderCode code = lines.Next())
        return code;
    const std::string_view line = lines.Line();
    if (line.starts_with("/_ScalarValue") || line.starts_with("/m {moveto}"))
        fClipStart = lines.LineOffset();
    // The end lies just past the operator, so that the path includes it: `eoclip` at offset 5000
    // ends at 5006. Later marks replace earlier ones.
    for (const std::string_view clip : {"clip", "eoclip"}) {
        if (line.starts_with(clip))
            fClipEnd = lines.LineOffset() + clip.size();
    }
    return AltersPixels(line, fRefusesScreens) ? kImageReaderNotThisFormat : kImageReaderNoError;
}

ImageReaderCode EpsImage::ScanHeader(EpsLineReader& lines)
{
    // Bounds and image data may come in either order, but both must come before the first line
    // that is no comment. The empty line at the file's end is no comment either, so the loop ends
    // there too.
    for (bool hasBounds = false, hasImageData = false; !hasBounds || !hasImageData;) {
        if (const ImageReaderCode code = NextLine(lines))
            return code;
        const std::string_view line = lines.Line();
        std::string_view values = OpiRestOfLine(line);
        bool isSound = lines.IsHeaderLine();
        if (line.starts_with("%%BoundingBox") || line.starts_with("%%HiResBoundingBox"))
            isSound = hasBounds = OpiTakeReals(values, fBounds.llx, fBounds.lly, fBounds.urx, fBounds.ury);
        else if (line.starts_with("%ImageData"))
            isSound = hasImageData = ParseImageData(values);
        if (!isSound)
            return kImageReaderNotThisFormat;
    }
    return kImageReaderNoError;
}

bool EpsImage::ParseImageData(std::string_view values)
{
    for (uint32_t* field : {&fLayout.width, &fLayout.height, &fLayout.bits, &fLayout.mode, &fLayout.padChannels,
                            &fLayout.blockLayout, &fLayout.encoding}) {
        // A missing number becomes -1 and fails the range check just as a negative one does.
        const int64_t number = OpiParseLong(values).value_or(-1);
        if (!std::in_range<uint32_t>(number))
            return false;
        *field = number;
        values = OpiNextToken(values);
    }
    // The text runs to the closing quote. For `100 50 8 3 0 1 1 "beginimage"` the result is 100 by
    // 50 pixels, 8 bits, mode 3, no padding, layout 1, encoding 1 and the text `beginimage`.
    return OpiTakePrefix(values, "\"") && fLayout.dataStartText.Assign(values.substr(0, values.find('"')));
}

/// The first line that only mentions the data-start text defines it, and the line after that names the operator.
ImageReaderCode EpsImage::FindData(EpsLineReader& lines)
{
    const std::string_view startText = fLayout.dataStartText.View();
    for (bool isDefined = false, namesOperator = false;;) {
        if (const ImageReaderCode code = NextLine(lines))
            return code;
        const std::string_view line = lines.Line();
        // Lines keep their line end, so an empty one means that the file ended before the data
        // began.
        if (line.empty())
            return kImageReaderCorrupt;
        if (line.starts_with(startText)) {
            fDataStart = lines.NextOffset();
            return kImageReaderNoError;
        }
        if (namesOperator) {
            fStencil = line.starts_with("imagemask");
            fMasked = fStencil || line.starts_with("image2");
        }
        // This holds for one turn only, so just the line after the definition is checked for the
        // operator.
        namesOperator = !isDefined && Contains(line, startText);
        isDefined = isDefined || namesOperator;
    }
}

ImageReaderCode EpsImage::ChooseFormat()
{
    const Format* format = std::find_if(std::begin(kFormats), std::end(kFormats), [&](const Format& known) {
        return known.mode == fLayout.mode && known.bits == fLayout.bits;
    });
    // `ReadRow` steps by whole bytes and could not separate pad bits from pixel bits.
    const bool isPaddedBitmap = fLayout.bits == 1 && fLayout.padChannels > 0;
    if (format == std::end(kFormats) || isPaddedBitmap || (fLayout.encoding != kBinaryEncoding && !IsHex()))
        return kImageReaderNotThisFormat;
    fColorType = format->colorType;
    fChannels = format->channels;
    return kImageReaderNoError;
}

ImageReaderCode EpsImage::AllocateBuffers()
{
    // Rounded up to whole bytes: 10 pixels of 1 bit take 17 / 8 = 2 bytes.
    const uint64_t channelBytes = (uint64_t{fLayout.width} * fLayout.bits + 7) / 8;
    const uint64_t rowSize = CheckedMultiply(channelBytes, fChannels + uint64_t{fLayout.padChannels}).value_or(0);
    const uint64_t dataSize = CheckedMultiply(rowSize, fLayout.height, IsHex() ? 2 : 1).value_or(0);
    // An overflow or a zero dimension has become 0 above. Checking against the file's size before
    // allocating keeps a false header from claiming huge buffers. For hexadecimal data this is the
    // least size, since whitespace adds to it.
    if (dataSize == 0 || !RangeFits(fDataStart, dataSize, fFile.FileSize()))
        return kImageReaderCorrupt;
    if (!fRow.Allocate(fProcs, rowSize))
        return kImageReaderNoMemory;
    if (IsHex()) {
        // Three characters a byte leave room for two digits and some whitespace; a row with more
        // takes further reads. The extra offset is for the end of the last row.
        if (!fHexText.Allocate(fProcs, 3 * rowSize) || !fRowOffsets.Allocate(fProcs, fLayout.height + uint64_t{1}))
            return kImageReaderNoMemory;
        fRowOffsets[0] = fDataStart;
    }
    return kImageReaderNoError;
}

bool EpsImage::IsHex() const
{
    return fLayout.encoding == kHexEncoding;
}

ImageReaderCode EpsImage::LoadRow(uint32_t row)
{
    if (!IsHex())
        return fFile.ReadExactly(fDataStart + uint64_t{row} * fRow.size(), fRow.Span());
    // A known row is decoded alone. Otherwise decoding starts at the last known row: if that is 3,
    // asking for row 5 decodes 3, 4 and 5, and `fRow` ends up holding row 5.
    for (uint32_t next = std::min(row, fLastKnownRow); next <= row; ++next) {
        if (const ImageReaderCode code = DecodeHexRow(next))
            return code;
    }
    return kImageReaderNoError;
}

/// Decodes a row whose start is known, and so learns where the next one starts.
ImageReaderCode EpsImage::DecodeHexRow(uint32_t row)
{
    uint64_t offset = fRowOffsets[row];
    const size_t wanted = 2 * fRow.size();
    for (size_t digits = 0; digits < wanted;) {
        size_t got = 0;
        if (const ImageReaderCode code = fFile.ReadAt(offset, fHexText.Span(), got); code || got == 0)
            return code ? code : kImageReaderCorrupt;
        for (size_t i = 0; i < got && digits < wanted; ++i, ++offset) {
            if (!OpiIsWhitespace(fHexText[i])) {
                // The high digit comes first, and two shifts push out the old value: 0x9C becomes
                // 0xC4 after `4` and 0x4F after `F`.
                uint8_t& byte = fRow[digits++ / 2];
                byte = byte << 4 | HexValue(fHexText[i]);
            }
        }
    }
    // The offset is just past the row's last digit; whitespace before the next row is skipped when
    // that row is decoded.
    fRowOffsets[row + 1] = offset;
    fLastKnownRow = std::max(fLastKnownRow, row + 1);
    return kImageReaderNoError;
}
