// The kinds of data that the opcodes of a PICT carry. Each reader fails the stream when its data cannot be followed.
#pragma once

#include "host/graphics/Path.h"
#include "host/metafile/Bitmap.h"

namespace Metafile::QuickDraw {

TDXPoint ReadPoint(ByteReader& in);
TDXRect ReadRect(ByteReader& in);
RGBA ReadColor(ByteReader& in);
std::vector<TDXPoint> ReadPolygon(ByteReader& in);
/// Rectangles that do not overlap; the bounds of a region that has too many.
Ref<Path> ReadRegion(ByteReader& in);

/// The header of a bitmap or a pixmap, which its pixels follow at some distance.
class PixMap {
public:
    /// Reads the header, and the colour table of an indexed pixmap.
    PixMap(ByteReader& in, bool isDirect);

    const TDXRect& Bounds() const { return fBounds; }
    /// The set and unset bits of a plain bitmap take the two colours.
    Bitmap ReadPixels(ByteReader& in, bool mayBePacked, RGBA set, RGBA unset) const;

private:
    enum Packing : uint16_t { kDefault, kUnpacked, kWithoutPadByte };

    void ReadColorTable(ByteReader& in);
    std::vector<uint8_t> ReadRow(ByteReader& in, bool isPacked) const;
    void AddDirectRow(Bitmap& bitmap, ByteSpan row, bool isPacked) const;

    size_t fRowBytes = 0;
    TDXRect fBounds;
    uint16_t fPacking = kDefault;
    int32_t fDepth = 1;
    size_t fComponentCount = 1;
    Palette fPalette;
};

/// What lines and areas are painted with: eight rows of bits, or else a paint in colours of its own.
struct Pattern {
    std::vector<uint8_t> bits;
    Ref<Paint> colored = {};

    static Pattern Solid(bool set) { return {std::vector<uint8_t>(8, set ? 0xFF : 0)}; }
    static Pattern ReadBits(ByteReader& in);
    static Pattern ReadPixels(ByteReader& in);
};

} // namespace Metafile::QuickDraw
