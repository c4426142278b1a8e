/*
 * Turns the hexadecimal comment block of image resources into a clipping path and print options.
 * ReadRastronixResources takes the byte count from the line and decodes that many bytes;
 * ParseImageResources then splits them into blocks, and can also be called directly with bytes
 * that are already binary. Splitting covers the whole buffer before anything is taken from it, so
 * a malformed block leaves the resources as they were.
 */
#include "rxe/header/ImageResources.h"

#include "rxe/filters/AsciiHexFilter.h"
#include "rxe/header/TextCursor.h"

#include <algorithm>

namespace RXE {
namespace {

constexpr std::string_view kResourcesPrefix = "%BeginRastronix:";
constexpr size_t kWindowSize = 2048;

enum ResourceID : uint16_t {
    kOneScreen = 1012,
    kFourScreens = 1013,
    kOtherFourScreens = 1014,
    kEPSOptions = 1021,
    kFirstPath = 2000,
    kLastPath = 2998,
    kClipPathName = 2999,
};

// The name and data point into the decoded bytes, which must outlive the block.
struct Block {
    uint16_t id = 0;
    std::string_view name;
    ByteSpan data;
};

/// Decodes `count` bytes from the comment lines at `offset`; nothing when there are fewer.
std::optional<std::vector<uint8_t>> DecodeCommentLines(RXEFileReader& file, uint64_t offset, size_t count)
{
    constexpr std::string_view kSkipped = " \t\r\n%";
    // Grows with the digits found and reserves nothing for the count, so a large count in a short
    // file ends at the end of the data.
    std::vector<uint8_t> bytes;
    std::string window;
    int high = -1;
    for (size_t index = 0; bytes.size() < count; ++index, ++offset) {
        // The index walks the window while the offset stays the file position of the same
        // character, so a refill can start there even between the two digits of a byte.
        if (index == window.size()) {
            window = ReadBytesAt(file, offset, kWindowSize);
            index = 0;
        }
        if (window.empty())
            return std::nullopt;
        const int digit = HexDigitValue(window[index]);
        if (digit < 0 && kSkipped.find(window[index]) == kSkipped.npos)
            return std::nullopt;
        // The first digit waits in high: for "4F" it holds 4, and the F makes 4 * 16 + 15 = 79.
        // The exchange empties it for the next pair.
        if (digit >= 0 && high >= 0)
            bytes.push_back(static_cast<uint8_t>(std::exchange(high, -1) << 4 | digit));
        else if (digit >= 0)
            high = digit;
    }
    file.Seek(offset);
    return bytes;
}

std::string_view ReadCountedString(ByteReader& in)
{
    return AsText(in.Bytes(in.U8()));
}

/// The editor's own blocks; nothing when any block is malformed.
std::optional<std::vector<Block>> SplitIntoBlocks(ByteSpan bytes)
{
    std::vector<Block> blocks;
    for (ByteReader in(bytes); in.Remaining() != 0;) {
        const std::string_view signature = AsText(in.Bytes(4));
        Block block{.id = in.U16BE(), .name = ReadCountedString(in)};
        // Length byte and name together are padded to an even size: a name of 4 takes 5 bytes and
        // one of padding, a name of 3 takes 4 and none.
        in.Skip((1 + block.name.size()) % 2);
        block.data = in.Bytes(in.U32BE());
        // The last block may lack its padding.
        in.Skip(std::min(block.data.size() % 2, in.Remaining()));
        if (!in.Ok() || (signature != "8BIM" && signature != "MeSa"))
            return std::nullopt;
        if (signature == "8BIM")
            blocks.push_back(block);
    }
    return blocks;
}

/// The name of the clipping path may stand before or behind the paths.
bool ReadClipPath(ClipPath& clipPath, const std::vector<Block>& blocks, ImageSize size)
{
    std::optional<std::string_view> clipName;
    for (const Block& block : blocks) {
        if (block.id != kClipPathName)
            continue;
        ByteReader in(block.data);
        const std::string_view name = ReadCountedString(in);
        // The first name wins; a later one must begin with it.
        clipName = clipName.value_or(name);
        if (!in.Ok() || !name.starts_with(*clipName))
            return false;
    }
    return std::all_of(blocks.begin(), blocks.end(), [&](const Block& block) {
        // Without a name block, clipName holds no value and equals no block's name, not even an
        // empty one, so no path is read.
        const bool isClipPath = block.id >= kFirstPath && block.id <= kLastPath && block.name == clipName;
        return !isClipPath || clipPath.ReadPathRecords(block.data, size);
    });
}

void ReadScreens(ImageResources& resources, ByteSpan data, size_t records)
{
    // A screen counts when the last byte of its record is 0.
    constexpr size_t kRecordSize = 18;
    // Four records need 72 bytes, with the deciding bytes at 17, 35, 53 and 71. A shorter block
    // leaves the earlier result in place.
    if (data.size() < records * kRecordSize)
        return;
    resources.hasScreens = false;
    for (size_t record = 1; record <= records; ++record)
        resources.hasScreens |= data[record * kRecordSize - 1] == 0;
}

void ReadPrintOptions(ImageResources& resources, const Block& block)
{
    if (block.id == kOneScreen) {
        ReadScreens(resources, block.data, 1);
    } else if (block.id == kFourScreens || block.id == kOtherFourScreens) {
        ReadScreens(resources, block.data, 4);
    } else if (block.id == kEPSOptions && block.data.size() >= 4) {
        resources.optionByte2 = block.data[2] != 0;
        resources.optionByte3 = block.data[3] != 0;
    }
}

} // namespace

RXEResult ReadRastronixResources(ImageResources& resources, RXEFileReader& file, uint64_t offset, ImageSize size)
{
    const std::string comment = ReadBytesAt(file, offset, kWindowSize);
    TextCursor cursor(comment);
    cursor.Skip(kResourcesPrefix.size());
    const auto count = cursor.ParseUnsigned();
    std::optional<std::vector<uint8_t>> bytes;
    try {
        if (count)
            bytes = DecodeCommentLines(file, offset + cursor.Position(), *count);
    } catch (const std::bad_alloc&) {
        // The image can be read without its resources.
        return kRXENoError;
    }
    return bytes ? ParseImageResources(resources, *bytes, size) : kRXEBadFormatError;
}

RXEResult ParseImageResources(ImageResources& resources, ByteSpan bytes, ImageSize size)
{
    const auto blocks = SplitIntoBlocks(bytes);
    if (!blocks || !ReadClipPath(resources.clipPath, *blocks, size))
        return kRXEBadFormatError;
    for (const Block& block : *blocks)
        ReadPrintOptions(resources, block);
    return kRXENoError;
}

} // namespace RXE
