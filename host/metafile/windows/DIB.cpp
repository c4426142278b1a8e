/*
 * Reads a Windows bitmap from its header, colour table and pixels into a Bitmap whose first row is
 * the top one. DIB::Read first takes the header, then the table, and only then knows where pixels
 * that follow them begin. The compression picks ReadPlain for rows of fixed length or ReadRuns for
 * run-length codes. Sizes come from the data, so both compare them with the bytes at hand before
 * storing any pixels.
 */
#include "host/metafile/windows/DIB.h"

#include <array>

namespace Metafile {

namespace {

enum class Compression : uint32_t { kNone, kRLE8, kRLE4, kBitFields };

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr int64_t kLongestSide = 1 << 20;

struct Header {
    int64_t width = 0;
    int64_t height = 0;
    int32_t depth = 0;
    Compression compression = Compression::kNone;
    uint32_t colorCount = 0;
    size_t colorSize = 3;
    /// Red, green and blue.
    std::array<uint32_t, 3> masks = {};
};

Header ReadHeader(ByteReader& in)
{
    Header header;
    const uint32_t size = in.U32LE();
    const bool isCore = size == kCoreHeaderSize;
    header.width = isCore ? in.U16LE() : in.I32LE();
    header.height = isCore ? in.U16LE() : in.I32LE();
    in.Skip(2); // planes
    header.depth = in.U16LE();
    // The defaults for pixels without masks of their own: five bits for each channel at 16 bits,
    // and eight at 24 or 32.
    header.masks = header.depth == 16 ? std::array{0x7C00U, 0x3E0U, 0x1FU} : std::array{0xFF0000U, 0xFF00U, 0xFFU};
    if (!isCore) {
        header.compression = Compression{in.U32LE()};
        in.Skip(12); // size and resolution
        header.colorCount = in.U32LE();
        header.colorSize = 4;
        // Masks start at byte 40 in a longer header as well as behind a short one.
        in.Seek(kInfoHeaderSize);
        if (header.compression == Compression::kBitFields)
            header.masks = {in.U32LE(), in.U32LE(), in.U32LE()};
        // The colour table starts behind the header or the masks, whichever ends later: at 52 for
        // a 40-byte header with masks, at 124 for a header of that size.
        in.Seek(std::max<size_t>(size, in.Position()));
    }
    if (header.colorCount == 0 && header.depth <= 8)
        header.colorCount = 1U << header.depth;
    return header;
}

Palette ReadPalette(ByteReader& in, const Header& header, const DIB::Options& options)
{
    // Entries that are mere indexes take two bytes each. They are still passed over, so that the
    // position ends up at the pixels.
    const size_t entrySize = options.hasColors ? header.colorSize : 2;
    // The count is the file's own, so the product is taken in 64 bits and cut to what is left.
    const ByteSpan table = in.Bytes(std::min<uint64_t>(uint64_t{header.colorCount} * entrySize, in.Remaining()));
    Palette palette;
    // Entries are stored as blue, green, red. One that is cut off at the end is left out.
    for (size_t i = 0; options.hasColors && i + entrySize <= table.size(); i += entrySize)
        palette.push_back({table[i + 2], table[i + 1], table[i]});
    return palette.empty() ? options.palette : palette;
}

void AddDirectRow(Bitmap& bitmap, ByteSpan row, const Header& header, bool hasOpacity)
{
    const size_t size = size_t(header.depth) / 8;
    for (size_t x = 0; x < size_t(bitmap.width); ++x) {
        uint32_t value = 0;
        for (size_t i = 0; i < size; ++i)
            value |= uint32_t{row[x * size + i]} << 8 * i;
        const auto opacity = uint8_t(hasOpacity && size == 4 ? value >> 24 : 255);
        // Divides the opacity back out of the colour: 64 at an opacity of 128 becomes 127. The
        // lower bound of 1 avoids dividing by zero, and the upper bound of 255 holds colours that
        // exceed their opacity.
        const auto channel = [&](uint32_t mask) {
            return uint8_t(std::min(ChannelOf(value, mask) * 255 / std::max<int>(opacity, 1), 255));
        };
        bitmap.pixels.push_back(
            {channel(header.masks[0]), channel(header.masks[1]), channel(header.masks[2]), opacity});
    }
}

Bitmap ReadPlain(ByteSpan bits, const Header& header, const Palette& palette, bool hasOpacity)
{
    constexpr int32_t kDepths[] = {1, 2, 4, 8, 16, 24, 32};
    // Rows are padded to four bytes: three pixels of 24 bits take 9 bytes and are stored in 12.
    const auto rowBytes = size_t(header.width * header.depth + 31) / 32 * 4;
    const auto rowCount = size_t(std::abs(header.height));
    if (!std::count(std::begin(kDepths), std::end(kDepths), header.depth) || rowBytes * rowCount > bits.size())
        return {};
    Bitmap bitmap{int32_t(header.width)};
    for (size_t y = 0; y < rowCount; ++y) {
        // A positive height means that the lowest row is stored first, so rows are then taken from
        // the end.
        const ByteSpan row = bits.subspan((header.height > 0 ? rowCount - 1 - y : y) * rowBytes, rowBytes);
        if (header.depth <= 8)
            bitmap.AddRow(row, header.depth, palette);
        else
            AddDirectRow(bitmap, row, header, hasOpacity);
    }
    return bitmap;
}

/// Pixels that the runs pass over stay clear.
Bitmap ReadRuns(ByteSpan bits, const Header& header, const Palette& palette)
{
    enum Escape : uint8_t { kEndOfRow, kEndOfBitmap, kJump };
    // Jumps let a few bytes claim any size; this is well beyond what runs can fill.
    constexpr int64_t kMostPixelsForByte = 1024;
    if (header.height < 0 || header.width * header.height > std::ssize(bits) * kMostPixelsForByte)
        return {};

    Bitmap bitmap{int32_t(header.width), std::vector(size_t(header.width * header.height), kClear)};
    const bool nibbles = header.compression == Compression::kRLE4;
    // Runs start at the lowest row. From here x only grows and y only falls, so checking x against
    // the width in `put`, and y against 0 in the loop, keeps each write inside the bitmap.
    int64_t x = 0, y = header.height - 1;
    // With nibbles, even indexes take the high half: a count of 5 with the byte 0x12 gives 1, 2,
    // 1, 2, 1.
    const auto put = [&](uint8_t byte, int index) {
        const size_t value = !nibbles ? byte : index % 2 ? byte & 0xF : byte >> 4;
        if (x < header.width)
            bitmap.pixels[size_t(y * header.width + x++)] = value < palette.size() ? palette[value] : kBlack;
    };
    for (ByteReader in(bits); in.Remaining() >= 2 && y >= 0;) {
        const uint8_t count = in.U8(), value = in.U8();
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(value, i);
        } else if (value == kEndOfRow) {
            x = 0;
            --y;
        } else if (value == kEndOfBitmap) {
            break;
        } else if (value == kJump) {
            x += in.U8();
            y -= in.U8();
        } else {
            // Five literal nibbles take three bytes, and one more is passed over below, because
            // literals are padded to an even length.
            const ByteSpan literal = in.Bytes(nibbles ? (value + 1) / 2 : value);
            for (int i = 0; in.Ok() && i < value; ++i)
                put(literal[nibbles ? i / 2 : i], i);
            in.Skip(literal.size() % 2);
        }
    }
    return bitmap;
}

} // namespace

DIB DIB::Read(ByteSpan info, std::optional<ByteSpan> bits, const Options& options)
{
    ByteReader in(info);
    Header header = ReadHeader(in);
    // Clamping on both sides keeps the sign, which holds the row order.
    if (options.rowCount > 0)
        header.height = std::clamp<int64_t>(header.height, -int64_t{options.rowCount}, options.rowCount);
    const Palette palette = ReadPalette(in, header, options);
    // The limit on both sides also keeps the later products of width, height and depth within 64
    // bits.
    if (!in.Ok() || header.width <= 0 || std::max(header.width, std::abs(header.height)) > kLongestSide)
        return {};

    const ByteSpan pixels = bits.value_or(info.subspan(in.Position()));
    switch (header.compression) {
    case Compression::kNone:
    case Compression::kBitFields:
        return {ReadPlain(pixels, header, palette, options.hasOpacity), header.height > 0};
    case Compression::kRLE8:
    case Compression::kRLE4:
        return {ReadRuns(pixels, header, palette)};
    }
    return {};
}

TDXRect DIB::FromFirstRow(const TDXRect& area) const
{
    const auto height = float(bitmap.Height());
    // In a bottom-up bitmap of 100 rows, an area from 10 to 30 becomes 70 to 90.
    return bottomUp ? TDXRect{area.left, height - area.bottom, area.right, height - area.top} : area;
}

} // namespace Metafile
