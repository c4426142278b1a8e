/*
 * Turns the big-endian data behind PICT opcodes into points, outlines, bitmaps and patterns. Each
 * function moves the caller's reader past what it takes, so fields have to be read in stream
 * order. A pixmap takes two steps: the constructor reads the header and any colour table, and
 * ReadPixels later decodes the rows by the depth, packing and row length found there. ReadRow
 * undoes the packing of one row, and AddDirectRow or Bitmap::AddRow turns the bytes into colours.
 */
#include "host/metafile/mac/QuickDrawData.h"

#include <set>

namespace Metafile::QuickDraw {

namespace {

/// The data of a polygon or a region, after a size that counts itself.
ByteReader ReadSized(ByteReader& in)
{
    // The reader returned ends with the sized data, so loops over it cannot run into the next
    // opcode. A size below 2 wraps round to a huge count, not a small one.
    return ByteReader(in.Bytes(in.U16BE() - uint64_t{2}));
}

/// Undoes PackBits, whose runs count units of so many bytes.
std::vector<uint8_t> Unpack(ByteSpan packed, size_t unitSize)
{
    constexpr int kNothing = -128;
    std::vector<uint8_t> row;
    for (ByteReader in(packed); in.Remaining() > 0;) {
        // The flag is signed. A flag of 2 copies the next three units once, while 0xFE, which is
        // -2, repeats the next single unit three times.
        const int flag = int8_t(in.U8());
        if (flag == kNothing)
            continue;
        // Cut to what is left, so that a row which breaks off keeps the bytes it has.
        const ByteSpan units = in.Bytes(std::min(size_t(std::max(flag, 0) + 1) * unitSize, in.Remaining()));
        for (int copies = 1 - std::min(flag, 0); copies > 0; --copies)
            row.insert(row.end(), units.begin(), units.end());
    }
    return row;
}

} // namespace

TDXPoint ReadPoint(ByteReader& in)
{
    // The vertical coordinate comes first in the stream, so it has to be read before the point is
    // put together.
    const float y = in.I16BE();
    return {float(in.I16BE()), y};
}

TDXRect ReadRect(ByteReader& in)
{
    const TDXPoint first = ReadPoint(in), second = ReadPoint(in);
    return {first.x, first.y, second.x, second.y};
}

RGBA ReadColor(ByteReader& in)
{
    // Braces evaluate from left to right, which keeps red, green and blue in stream order. Only
    // the high byte of each component counts: 0x80FF becomes 0x80.
    return {uint8_t(in.U16BE() >> 8), uint8_t(in.U16BE() >> 8), uint8_t(in.U16BE() >> 8)};
}

std::vector<TDXPoint> ReadPolygon(ByteReader& in)
{
    ByteReader data = ReadSized(in);
    ReadRect(data);
    std::vector<TDXPoint> points;
    while (data.Remaining() >= 4)
        points.push_back(ReadPoint(data));
    return points;
}

Ref<Path> ReadRegion(ByteReader& in)
{
    constexpr int16_t kEnd = 0x7FFF;
    constexpr size_t kMostEdges = 1 << 18;
    ByteReader data = ReadSized(in);
    const TDXRect bounds = ReadRect(data);
    if (data.Remaining() == 0)
        return Path::Rectangle(bounds);

    // Each line lists the edges that start or end at it.
    const auto path = MakeRef<Path>();
    // The x positions of the edges that cross the current band. The set keeps them sorted, so
    // neighbours pair up as the left and right side of a rectangle.
    std::set<int16_t> edges;
    size_t edgeCount = 0;
    // A band is drawn with the edges from before its closing line, and only then does that line
    // change them. With 10 and 50 listed at y 0, and 30 and 50 at y 20, the band from 0 to 20
    // spans 10 to 50, and the next spans 10 to 30.
    for (int16_t top = 0, y = 0; y = data.I16BE(), data.Ok() && y != kEnd; top = y) {
        // An edge counts again for each band it crosses, because each band adds rectangles of its
        // own.
        edgeCount += edges.size();
        if (edgeCount > kMostEdges)
            return Path::Rectangle(bounds);
        // An odd number of edges has no pairing, so such a band adds nothing.
        for (auto edge = edges.begin(); edges.size() % 2 == 0 && edge != edges.end();)
            path->AddRectangle({float(*edge++), float(top), float(*edge++), float(y)});
        for (int16_t x = 0; x = data.I16BE(), data.Ok() && x != kEnd;) {
            if (!edges.erase(x))
                edges.insert(x);
        }
    }
    return path;
}

PixMap::PixMap(ByteReader& in, bool isDirect)
{
    constexpr uint16_t kIsPixMap = 0x8000, kRowBytesMask = 0x7FFF;
    in.Skip(isDirect ? 4 : 0); // an address
    const uint16_t rowBytes = in.U16BE();
    fRowBytes = rowBytes & kRowBytesMask;
    fBounds = ReadRect(in);
    if (isDirect || (rowBytes & kIsPixMap)) {
        in.Skip(2); // the version
        fPacking = in.U16BE();
        in.Skip(14); // the packed size, the resolution and the type
        fDepth = in.U16BE();
        fComponentCount = in.U16BE() == 4 ? 4 : 3;
        in.Skip(14); // what the pixmap was in memory
        if (!isDirect)
            ReadColorTable(in);
    }
    // Leaves depths of 1, 2, 4 and 8 for indexed pixels, and 16 and 32 for direct ones.
    const bool isKnownDepth = std::has_single_bit(uint32_t(fDepth)) && (fDepth > 8) == isDirect && fDepth <= 32;
    if (!isKnownDepth || fBounds.Width() < 0 || fBounds.Height() < 0)
        in.Fail();
}

void PixMap::ReadColorTable(ByteReader& in)
{
    constexpr uint16_t kInOrder = 0x8000;
    in.Skip(4); // the seed
    const bool inOrder = in.U16BE() & kInOrder;
    const int32_t count = in.I16BE() + 1;
    // All 256 entries exist whatever the count, so any 8-bit index finds one. A palette that is
    // not empty also tells ReadPixels that this is no plain bitmap.
    fPalette.resize(256);
    for (int32_t i = 0; i < count && in.Ok(); ++i) {
        const uint16_t value = in.U16BE();
        fPalette[uint8_t(inOrder ? i : value)] = ReadColor(in);
    }
}

std::vector<uint8_t> PixMap::ReadRow(ByteReader& in, bool isPacked) const
{
    constexpr size_t kLongestShortRow = 250;
    if (isPacked) {
        // Some writers count shorter rows in two bytes as well, which shows since no row is empty.
        const bool countsInWord = fRowBytes > kLongestShortRow || ByteReader(in).U8() == 0;
        return Unpack(in.Bytes(countsInWord ? in.U16BE() : in.U8()), fDepth == 16 ? 2 : 1);
    }
    // Without the pad byte, a row of 400 bytes in memory is stored as 300.
    const ByteSpan row = in.Bytes(fDepth == 32 && fPacking == kWithoutPadByte ? fRowBytes / 4 * 3 : fRowBytes);
    return {row.begin(), row.end()};
}

void PixMap::AddDirectRow(Bitmap& bitmap, ByteSpan row, bool isPacked) const
{
    const auto width = size_t(bitmap.width);
    // A packed row holds one component after the other. QuickDraw draws no opacity, so any is passed over.
    const size_t count = isPacked ? fComponentCount : fPacking == kWithoutPadByte ? 3 : 4;
    const auto byte = [&](size_t index) { return index < row.size() ? row[index] : uint8_t{0}; };
    for (size_t x = 0; x < width; ++x) {
        // Counts components from the end, so 3 is red and 1 is blue with or without a leading
        // opacity. For a packed row 100 pixels wide with four components, red starts at byte 100
        // and blue at 300.
        const auto component = [&](size_t last) {
            return byte(isPacked ? (count - last) * width + x : x * count + count - last);
        };
        const uint32_t word = byte(2 * x) << 8 | byte(2 * x + 1);
        bitmap.pixels.push_back(fDepth == 32
                                    ? RGBA{component(3), component(2), component(1)}
                                    : RGBA{ChannelOf(word, 0x7C00), ChannelOf(word, 0x3E0), ChannelOf(word, 0x1F)});
    }
}

Bitmap PixMap::ReadPixels(ByteReader& in, bool mayBePacked, RGBA set, RGBA unset) const
{
    constexpr size_t kShortestPackedRow = 8;
    const bool isDirect = fDepth > 8;
    // The packing field matters only for direct pixels; indexed ones go by the row length alone.
    const bool isPacked = mayBePacked && fRowBytes >= kShortestPackedRow &&
                          !(isDirect && (fPacking == kUnpacked || fPacking == kWithoutPadByte));
    const Palette palette = fPalette.empty() ? Palette{unset, set} : fPalette;
    Bitmap bitmap{int32_t(fBounds.Width())};
    for (int32_t y = 0; y < int32_t(fBounds.Height()) && in.Ok(); ++y) {
        const std::vector<uint8_t> row = ReadRow(in, isPacked);
        // A row may come a little short, but not so short that a few bytes could claim any number of pixels.
        if (row.size() * 16 < size_t(bitmap.width) * size_t(fDepth))
            in.Fail();
        else if (isDirect)
            AddDirectRow(bitmap, row, isPacked);
        else
            bitmap.AddRow(row, fDepth, palette);
    }
    return in.Ok() ? bitmap : Bitmap{};
}

Pattern Pattern::ReadBits(ByteReader& in)
{
    const ByteSpan rows = in.Bytes(8);
    return {{rows.begin(), rows.end()}};
}

Pattern Pattern::ReadPixels(ByteReader& in)
{
    enum Kind : uint16_t { kPixMap = 1, kOneColor };
    const uint16_t kind = in.U16BE();
    // These eight bytes come before every kind of pattern, and are all that an unknown kind keeps.
    Pattern pattern = ReadBits(in);
    if (kind == kPixMap)
        pattern.colored = PixMap(in, false).ReadPixels(in, true, kBlack, kWhite).ToPattern(1);
    else if (kind == kOneColor)
        pattern.colored = ReadColor(in).ToPaint();
    return pattern;
}

} // namespace Metafile::QuickDraw
