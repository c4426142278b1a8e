/*
 * Reads the comments that describe the pixels, and passes the lines for image resources and
 * profile to their own readers. ParseImageDataComment makes one pass over the text and stops at
 * the first error. ReadImageData stores the numbers in the header, where CheckFormat judges them
 * together with the inks, so the ink table must be filled beforehand. Line positions are turned
 * into file offsets, since the resource and profile readers go back to the file instead of using
 * the text.
 */
#include "rxe/header/ImageDataComment.h"

#include "rxe/header/TextCursor.h"

namespace RXE {
namespace {

// Keywords follow a line's first "%".
constexpr std::string_view kResourcesKeyword = "BeginRastronix";
// The line begins with two percent signs; ReadKeyword takes one as the prefix, so the other
// belongs to the keyword.
constexpr std::string_view kProfileKeyword = "%BeginICCProfile";
constexpr uint32_t kSupportedDepth = 8;

struct ImageDataNumbers {
    ImageFormat format;
    ImageMode mode;
};

std::optional<ImageDataNumbers> ReadNumbers(TextCursor& cursor)
{
    std::array<uint32_t, 7> numbers{};
    for (uint32_t& number : numbers) {
        const auto parsed = cursor.ParseUnsigned();
        if (!parsed)
            return std::nullopt;
        number = *parsed;
    }
    // The order is that of the comment: "800 600 8 3 0 1 2" gives 800 columns, 600 rows, depth 8,
    // mode 3, no extra channels, block size 1 and encoding 2.
    const auto [columns, rows, depth, mode, extraChannels, blockSize, encoding] = numbers;
    return ImageDataNumbers{{{columns, rows}, depth, extraChannels, blockSize, Encoding{encoding}}, ImageMode{mode}};
}

RXEResult CheckFormat(const FileHeader& header)
{
    const ImageFormat& format = header.format;
    if (format.size.columns == 0 || format.size.rows == 0)
        return kRXEBadFormatError;
    if (format.encoding < Encoding::kBinary || format.encoding > Encoding::kBase85)
        return kRXEBadFormatError;
    if (IsJPEG(format.encoding) && !header.canDecodeJPEG)
        return kRXENoJPEGDecoderError;
    if (format.depth != kSupportedDepth)
        return kRXEUnsupportedDepthError;
    // A plate mode can come from the comment itself while the table is empty; there would be no
    // ink to take a plate from.
    const bool lacksInks = header.IsPlateMode() && header.inks.Count() == 0;
    return header.ColorChannels() == 0 || lacksInks ? kRXEBadFormatError : kRXENoError;
}

RXEResult ReadImageData(FileHeader& header, TextCursor& cursor, bool verify)
{
    const auto numbers = ReadNumbers(cursor);
    if (!numbers || (verify && numbers->format != header.format))
        return kRXEBadFormatError;
    // Format and mode are stored before the check, which reads them from the header; refused
    // values therefore stay there.
    header.format = numbers->format;
    // Once inks are named, they decide the mode and the comment's own number is ignored.
    header.mode = header.inks.Count() == 0 ? numbers->mode : header.inks.PlateMode();
    if (const RXEResult error = CheckFormat(header))
        return error;
    if (!cursor.TakeAfterBlanks("\""))
        return kRXEBadFormatError;
    header.dataStart = cursor.ReadUntil("\"");
    return header.dataStart.empty() ? kRXEBadFormatError : kRXENoError;
}

/// The file offset of the first line with the keyword.
std::optional<uint64_t> FindComment(const HeaderText& source, std::string_view keyword)
{
    for (TextCursor cursor(source.text); !cursor.AtEnd(); cursor.NextLine()) {
        const size_t line = cursor.Position();
        if (cursor.ReadKeyword("%") == keyword)
            return source.offset + line;
    }
    return std::nullopt;
}

} // namespace

RXEResult ParseImageDataComment(FileHeader& header, const HeaderText& source, bool verify)
{
    bool sawImageData = false;
    bool sawResources = false;
    bool sawProfile = false;
    TextCursor cursor(source.text);
    for (; !cursor.AtEnd() && !(sawImageData && sawResources && sawProfile); cursor.NextLine()) {
        // Taken before ReadKeyword moves the cursor, because the readers need the offset of the
        // line's start.
        const uint64_t line = source.offset + cursor.Position();
        const std::string_view keyword = cursor.ReadKeyword("%");
        RXEResult result = kRXENoError;
        if (keyword == "ImageData") {
            sawImageData = true;
            result = ReadImageData(header, cursor, verify);
        } else if (keyword == kResourcesKeyword) {
            sawResources = true;
            result = ReadRastronixResources(header.resources, *source.file, line, header.format.size);
        } else if (keyword == kProfileKeyword) {
            sawProfile = true;
            result = header.profile.ReadComment(source.file, line);
        } else if (keyword == "ArchImageData") {
            header.isArchImageData = true;
        } else if (keyword == "VectorMaskedImagery") {
            result = kRXEVectorMaskedError;
        } else if (keyword == "DuotoneInks") {
            result = kRXEDuotoneError;
        }
        if (result != kRXENoError)
            return result;
    }
    // ImageData is the one comment that must be present; resources and profile may be missing.
    return sawImageData ? kRXENoError : kRXEBadFormatError;
}

RXEResult ReadFirstResources(FileHeader& header, const HeaderText& source)
{
    const auto line = FindComment(source, kResourcesKeyword);
    return line ? ReadRastronixResources(header.resources, *source.file, *line, header.format.size) : kRXENoError;
}

RXEResult ReadFirstProfileComment(FileHeader& header, const HeaderText& source)
{
    const auto line = FindComment(source, kProfileKeyword);
    return line ? header.profile.ReadComment(source.file, *line) : kRXENoError;
}

} // namespace RXE
