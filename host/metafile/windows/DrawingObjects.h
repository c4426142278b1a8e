// The objects that the records of Windows metafiles create and select.
#pragma once

#include "host/metafile/Lettering.h"

namespace Metafile {

/// In points. Hatches and patterns have dots of this size, however fine the device.
inline constexpr float kScreenPixel = 0.75;

/// Red, green, blue and a spare byte.
RGBA ReadColor(ByteReader& in);

struct LogicalPen {
    enum Style : uint32_t { kSolid, kDash, kDot, kDashDot, kDashDotDot, kNull, kInsideFrame, kOwnDashes, kAlternate };

    /// A `Style`, with the caps and joins in higher bits.
    uint32_t style = kSolid;
    /// In logical units; no line is thinner than a pixel.
    float width = 0;
    RGBA color = kBlack;
    /// In logical units, or in pixels when there is no width.
    std::vector<float> dashes = {};

    bool Is(Style wanted) const { return (style & 0xF) == wanted; }
    /// The stroke in picture space, given the size there of a logical unit and of a pixel.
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
