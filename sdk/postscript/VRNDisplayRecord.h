#pragma once

#include "sdk/engine/EngineTypes.h"
#include "sdk/postscript/VRNPaint.h"

class IvrnEncoding;
class IvrnFont;

/// All that the library knows of a record, for its own port server.
class VRNNativeElement;

enum class VRNRecordKind : uint8_t { kPath = 1, kText = 2, kImage = 3, kOther = 4 };

struct VRNStrokeStyle {
    static constexpr size_t kMaxDashes = 11;

    float width = 1;
    /// As `setlinecap` and `setlinejoin` number them.
    uint32_t cap = 0;
    uint32_t join = 0;
    float miterLimit = 10;
    bool adjust = false;
    uint32_t dashCount = 0;
    float dashPhase = 0;
    std::array<float, kMaxDashes> dashes{};
};

struct VRNImage {
    /// The space of the samples; null for a mask, which is painted with the record's fill.
    const VRNColorDescription* color = nullptr;
    /// From the record's space to the samples, of which the first is at 0, 0.
    VRNMatrix matrix;
    uint32_t rowBytes = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitsPerComponent = 0;
    uint32_t components = 0;
    /// For each component what its least and its greatest sample mean; empty for the colour space's own ranges.
    std::span<const TDXRange> decode;
    bool interpolate = false;
};

struct VRNTextRun {
    /// Null for a run with spacing, which is told by its font's name.
    IvrnFont* font = nullptr;
    IvrnEncoding* encoding = nullptr;
    /// Names the font when there is no font object.
    std::string_view fontName;
    /// Turns and stretches glyphs of `size` points about the origin; it has no translation.
    VRNMatrix matrix;
    VRNPoint origin;
    uint32_t size = 0;
    /// Added before a character that follows another, and before one that follows a space; in thousandths of the size.
    int32_t charSpacing = 0;
    int32_t wordSpacing = 0;
    /// UTF-8, as the encoding object says too.
    std::string_view bytes;
};

/// One path, text run or image of a drawing.
struct VRNDisplayRecord {
    static constexpr uint32_t kKindMask = 0xFF;
    static constexpr uint32_t kFill = 0x10000;
    static constexpr uint32_t kStroke = 0x20000;
    /// A path or text run clips what follows in its group; an image is a mask.
    static constexpr uint32_t kClipOrMask = 0x40000;

    VRNRecordKind Kind() const { return static_cast<VRNRecordKind>(flags & kKindMask); }
    bool HasFill() const { return (flags & kFill) != 0; }
    bool HasStroke() const { return (flags & kStroke) != 0; }
    bool IsClip() const { return (flags & kClipOrMask) != 0 && Kind() != VRNRecordKind::kImage; }
    bool IsMask() const { return (flags & kClipOrMask) != 0 && Kind() == VRNRecordKind::kImage; }

    /// The kind and the bits above.
    uint32_t flags = 0;
    /// Those of a text run are taken before the run's matrix turns it.
    VRNBox bounds;
    /// From the record's space to default PostScript space.
    VRNMatrix matrix;
    /// Whether a path is filled, or clips, by the even-odd rule.
    bool evenOdd = false;
    VRNPaint fill;
    bool fillOverprint = false;
    VRNPaint stroke;
    bool strokeOverprint = false;
    VRNStrokeStyle strokeStyle;
    VRNImage image;
    VRNTextRun text;
    const VRNNativeElement* native = nullptr;
};
