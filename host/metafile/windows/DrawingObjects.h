// The objects that the records of Windows metafiles create and select.
#pragma once

#include "host/metafile/Lettering.h"

namespace Metafile {

/// In points. Hatches and patterns have dots of this size, however fine the device.
inline constexpr float kScreenPixel = 0.75;

/// Red, green, blue and a spare byte.
RGBA ReadColor(ByteReader& in);

/// A pen made by width alone is cosmetic up to a width of one: a line of one pixel of whatever device draws it. A wider
/// one has its width through the mapping, and the caps and joins of its style. Either is dashed in pixels of the device
/// that the picture was recorded for, and a wider one only while it is no wider than such a pixel. A geometric pen,
/// which EMF alone can make, is dashed at any width, in widths.
struct LogicalPen {
    enum Style : uint32_t { kSolid, kDash, kDot, kDashDot, kDashDotDot, kNull, kInsideFrame, kOwnDashes, kAlternate };
    static constexpr uint32_t kGeometric = 0x10000;

    /// A `Style`, with the caps and joins in higher bits, and `kGeometric`.
    uint32_t style = kSolid;
    /// In logical units.
    float width = 0;
    RGBA color = kBlack;
    /// In logical units, or in pixels for a cosmetic pen.
    std::vector<float> dashes = {};

    bool Is(Style wanted) const { return (style & 0xF) == wanted; }
    bool IsCosmetic() const { return !(style & kGeometric) && !(width > 1); }
    /// The stroke in picture space, given the size there of a logical unit and of a pixel of the recording device. A
    /// cosmetic line has no width, which every port draws as thin as it can.
    StrokeStyle ToStroke(float unit, float pixel) const;
};

struct LogicalBrush {
    enum Style : uint32_t { kSolid, kNull, kHatched, kPattern };

    uint32_t style = kSolid;
    RGBA color = kWhite;
    uint32_t hatch = 0;
    std::shared_ptr<const Bitmap> pattern = {};
    /// Whether the pattern's black stands for the text colour and its white for the background colour.
    bool isMonochrome = false;

    /// The lines of a hatched brush, which lie on nothing.
    Ref<Paint> HatchPaint() const;
};

struct LogicalFont {
    /// Positive for the height of a line, negative for the em.
    float height = 0;
    /// Of an average character; 0 for the font's own.
    float width = 0;
    /// Tenths of a degree, anticlockwise.
    float escapement = 0;
    uint8_t charset = 0;
    Typeface typeface = {};

    /// Reads the 16-bit record of a WMF, or the wide one of an EMF.
    static LogicalFont Read(ByteReader& in, bool wide);
    std::vector<Character> Decode(ByteSpan bytes) const;
};

/// Rectangles in logical units.
struct Region {
    Ref<Path> path;
};

/// Objects that draw nothing, such as palettes, still take a place in the table.
using DrawingObject = std::variant<std::monostate, LogicalPen, LogicalBrush, LogicalFont, Region>;

} // namespace Metafile
