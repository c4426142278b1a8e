#pragma once

#include "host/metafile/Lettering.h"
#include "host/metafile/mac/QuickDrawData.h"

#include <map>

namespace Metafile::QuickDraw {

// clang-format off
enum Opcode : uint16_t {
    kClip = 0x01, kBackgroundPattern = 0x02, kTextFont = 0x03, kTextFace = 0x04, kTextMode = 0x05, kSpaceExtra = 0x06,
    kPenSize = 0x07, kPenMode = 0x08, kPenPattern = 0x09, kFillPattern = 0x0A, kOvalSize = 0x0B, kOrigin = 0x0C,
    kTextSize = 0x0D, kOldForeground = 0x0E, kOldBackground = 0x0F, kTextRatio = 0x10, kVersion = 0x11,
    kBackgroundPixels = 0x12, kPenPixels = 0x13, kFillPixels = 0x14, kForeground = 0x1A, kBackground = 0x1B,

    kLine = 0x20, kLineFrom = 0x21, kShortLine = 0x22, kShortLineFrom = 0x23,
    kLongText = 0x28, kTextAcross = 0x29, kTextDown = 0x2A, kTextAcrossAndDown = 0x2B, kFontName = 0x2C,

    // Each figure has sixteen opcodes: eight verbs, and the same again for the figure that was last drawn.
    kRectangle = 0x30, kRoundRectangle = 0x40, kOval = 0x50, kArc = 0x60, kPolygon = 0x70, kRegion = 0x80,

    kBits = 0x90, kBitsInRegion = 0x91, kPackedBits = 0x98, kPackedBitsInRegion = 0x99, kDirectBits = 0x9A,
    kDirectBitsInRegion = 0x9B,

    kEndOfPicture = 0xFF, kHeader = 0x0C00,
};
// clang-format on

/// Keeps the state of a QuickDraw port, and draws the opcodes of a PICT through a player.
class PICTDecoder {
public:
    /// `matrix` maps the picture's coordinates into picture space.
    PICTDecoder(Player& player, const TDXMatrix& matrix) : fPlayer(player), fMatrix(matrix) {}

    /// Plays one opcode, or passes over the data of one that it does not know.
    void Play(uint16_t opcode, ByteReader& in);

private:
    /// Each answers whether the opcode is one of its own.
    bool PlayPenSetting(uint16_t opcode, ByteReader& in);
    bool PlayPortSetting(uint16_t opcode, ByteReader& in);
    bool PlayTextSetting(uint16_t opcode, ByteReader& in);
    bool PlayLine(uint16_t opcode, ByteReader& in);
    bool PlayText(uint16_t opcode, ByteReader& in);
    bool PlayFigure(uint16_t opcode, ByteReader& in);
    bool PlayBits(uint16_t opcode, ByteReader& in);

    /// The outline of a figure in the last rectangle, or of the last polygon or region.
    Ref<Path> Outline(uint16_t figure, bool framed) const;
    /// The pen hangs below and to the right of the path.
    void Stroke(const Path& path, TDXLineCap cap);
    /// Null for a mode that leaves no mark that lasts.
    Ref<Paint> PaintOf(const Pattern& pattern, uint16_t mode) const;
    Typeface CurrentTypeface() const;

    Player& fPlayer;
    TDXMatrix fMatrix;
    RGBA fForeground = kBlack;
    RGBA fBackground = kWhite;
    Pattern fPenPattern = Pattern::Solid(true);
    Pattern fFillPattern = Pattern::Solid(true);
    Pattern fBackgroundPattern = Pattern::Solid(false);
    TDXPoint fPenSize{1, 1};
    uint16_t fPenMode = 0;
    TDXPoint fPenPosition;
    TDXPoint fOvalSize;

    TDXRect fLastRect;
    /// The start and the sweep, in degrees clockwise from the top.
    TDXPoint fLastAngles;
    std::vector<TDXPoint> fLastPolygon;
    Ref<Path> fLastRegion = MakeRef<Path>();

    std::map<uint16_t, std::string> fFontNames{{2, "New York"},  {4, "Monaco"}, {13, "Zapf Dingbats"},
                                               {16, "Palatino"}, {20, "Times"}, {22, "Courier"},
                                               {23, "Symbol"}};
    uint16_t fFont = 0;
    uint8_t fFace = 0;
    uint16_t fTextMode = 0;
    float fTextSize = 0;
    float fSpaceExtra = 0;
    TDXPoint fTextScale{1, 1};
    TDXPoint fTextPosition;
};

} // namespace Metafile::QuickDraw
