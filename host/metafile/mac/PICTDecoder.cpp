/*
 * Plays PICT opcodes one at a time: Play offers the opcode to groups of handlers, and one that
 * none of them takes has its data skipped. Most opcodes just change state, such as the pen,
 * patterns, colours, fonts and origin, and the drawing opcodes combine whatever state holds at
 * that moment into shapes, lettering or bitmaps for the player. Opcodes also build on earlier
 * ones, since lines, texts and figures can refer to the last position or figure. A handler has to
 * read exactly the data of its opcode, because the next one starts right behind it.
 */
#include "host/metafile/mac/PICTDecoder.h"

#include "host/metafile/Outlines.h"

namespace Metafile::QuickDraw {

namespace {

/// The modes of patterns are those of sources plus 8.
enum Mode : uint16_t { kCopy, kOr, kXor, kErase, kInverted = 4, kForPatterns = 8, kHidden = 23, kTransparent = 36 };

/// The size of the data of the opcodes up to `last`: so many bytes, and then as many as a count of `countSize` says.
struct DataSize {
    // The rows are sorted by this, and a row starts where the one before it ends.
    uint16_t last;
    uint8_t bytes = 0;
    uint8_t countSize = 0;
};

/// Only the opcodes that are not played matter here.
constexpr DataSize kDataSizes[] = {
    {0x00},    {0x16, 2},    {0x1C},       {0x1D, 6}, {0x1E},       {0x1F, 6}, {0x9F, 0, 2},
    {0xA0, 2}, {0xA1, 2, 2}, {0xAF, 0, 2}, {0xCF},    {0xFE, 0, 4}, {0x80FF},  {0xFFFF, 0, 4},
};

void SkipData(uint16_t opcode, ByteReader& in)
{
    // In this range the high byte gives the length in words: opcode 0x0C00 has 2 * 0x0C = 24 bytes
    // of data.
    if (opcode >= 0x100 && opcode < 0x8000)
        return in.Skip(2 * (opcode >> 8));
    // The last row goes up to 0xFFFF, so the search always finds one. Opcode 0xA1 skips 2 bytes,
    // reads a count of 2 bytes, and then skips that many.
    const DataSize& size =
        *std::find_if(std::begin(kDataSizes), std::end(kDataSizes), [&](DataSize row) { return opcode <= row.last; });
    in.Skip(size.bytes);
    in.Skip(size.countSize == 2 ? in.U16BE() : size.countSize == 4 ? in.U32BE() : 0);
}

/// One of the eight colours of the first QuickDraw, whose bits name the inks that print it.
RGBA ReadOldColor(ByteReader& in)
{
    constexpr uint32_t kBlackInk = 0x20, kYellowInk = 0x40, kMagentaInk = 0x80, kCyanInk = 0x100;
    const uint32_t inks = in.U32BE();
    // An ink takes away the light of its own channel, and black takes away all three. The value
    // 205 has the bits 0x80 and 0x40, magenta and yellow, so only red stays at 255.
    const auto without = [&](uint32_t ink) { return uint8_t(inks & (ink | kBlackInk) ? 0 : 255); };
    return {without(kCyanInk), without(kMagentaInk), without(kYellowInk)};
}

std::string_view ReadCountedText(ByteReader& in)
{
    return AsText(in.Bytes(in.U8()));
}

/// The mode without what says that it is for patterns, or asks for dithering.
uint16_t PlainMode(uint16_t mode)
{
    constexpr uint16_t kDithered = 64;
    mode &= ~kDithered;
    // Below 16 the pattern bit is dropped, so 9 becomes 1, kOr. Higher modes are numbers of their
    // own and keep that bit: 100 loses only the 64 for dithering and becomes 36, kTransparent.
    return mode < 2 * kForPatterns ? mode & ~kForPatterns : mode;
}

} // namespace

void PICTDecoder::Play(uint16_t opcode, ByteReader& in)
{
    // A group answers false before it has read anything, so the next group, or SkipData in the
    // end, still finds the reader at the start of the data.
    for (const auto group :
         {&PICTDecoder::PlayPenSetting, &PICTDecoder::PlayPortSetting, &PICTDecoder::PlayTextSetting,
          &PICTDecoder::PlayLine, &PICTDecoder::PlayText, &PICTDecoder::PlayFigure, &PICTDecoder::PlayBits}) {
        if ((this->*group)(opcode, in))
            return;
    }
    SkipData(opcode, in);
}

// Patterns of bits are stored without colours. PaintOf adds those when something is drawn, so a
// later change of foreground also changes what the same pattern paints.
bool PICTDecoder::PlayPenSetting(uint16_t opcode, ByteReader& in)
{
    if (opcode == kPenSize)
        fPenSize = ReadPoint(in);
    else if (opcode == kPenMode)
        fPenMode = in.U16BE();
    else if (opcode == kPenPattern || opcode == kPenPixels)
        fPenPattern = opcode == kPenPixels ? Pattern::ReadPixels(in) : Pattern::ReadBits(in);
    else if (opcode == kFillPattern || opcode == kFillPixels)
        fFillPattern = opcode == kFillPixels ? Pattern::ReadPixels(in) : Pattern::ReadBits(in);
    else if (opcode == kBackgroundPattern || opcode == kBackgroundPixels)
        fBackgroundPattern = opcode == kBackgroundPixels ? Pattern::ReadPixels(in) : Pattern::ReadBits(in);
    else
        return false;
    return true;
}

bool PICTDecoder::PlayPortSetting(uint16_t opcode, ByteReader& in)
{
    // Starting from a fresh ClipArea makes the region replace the old clip, not narrow it. The
    // region is placed with the matrix of this moment, so a later change of origin does not move
    // it.
    if (opcode == kClip)
        fPlayer.SetClip(ClipArea().Within({ReadRegion(in), fMatrix}));
    else if (opcode == kOrigin)
        fMatrix = TDXMatrix{1, 0, 0, 1, -float(in.I16BE()), -float(in.I16BE())}.Then(fMatrix);
    else if (opcode == kOvalSize)
        fOvalSize = ReadPoint(in);
    else if (opcode == kForeground || opcode == kOldForeground)
        fForeground = opcode == kForeground ? ReadColor(in) : ReadOldColor(in);
    else if (opcode == kBackground || opcode == kOldBackground)
        fBackground = opcode == kBackground ? ReadColor(in) : ReadOldColor(in);
    else
        return false;
    return true;
}

bool PICTDecoder::PlayTextSetting(uint16_t opcode, ByteReader& in)
{
    if (opcode == kTextFont) {
        fFont = in.U16BE();
    } else if (opcode == kTextFace) {
        fFace = in.U8();
    } else if (opcode == kTextMode) {
        fTextMode = in.U16BE();
    } else if (opcode == kTextSize) {
        fTextSize = in.I16BE();
    } else if (opcode == kSpaceExtra) {
        // Fixed point with 16 bits of fraction: 0x00018000 is 1.5.
        fSpaceExtra = float(in.I32BE()) / 0x10000;
    } else if (opcode == kTextRatio) {
        const TDXPoint over = ReadPoint(in), under = ReadPoint(in);
        // A denominator of 0 makes the scale infinite or NaN, and the player then drops the text
        // as out of reach.
        fTextScale = {over.x / under.x, over.y / under.y};
    } else if (opcode == kFontName) {
        // The reader of its own keeps to the length that the record gives, so the main reader ends
        // up behind the record however long the name inside claims to be.
        ByteReader data(in.Bytes(in.U16BE()));
        std::string& name = fFontNames[data.U16BE()];
        name = ReadCountedText(data);
    } else {
        return false;
    }
    return true;
}

// Turns a pattern and a mode into a paint, or into none for modes that draw nothing here. Mode 8
// is a plain copy, foreground on background; 9 paints the foreground and leaves the rest clear; 11
// does so with the background colour; and 12 is a copy with the two colours swapped.
Ref<Paint> PICTDecoder::PaintOf(const Pattern& pattern, uint16_t givenMode) const
{
    const uint16_t mode = PlainMode(givenMode);
    const bool isLogical = mode < kForPatterns;
    // Transparent counts as kOr, since both leave the unset bits clear. Other modes that are not
    // logical fall back to a copy.
    const int operation = isLogical ? mode & ~kInverted : mode == kTransparent ? kOr : kCopy;
    if (mode == kHidden || operation == kXor)
        return {};
    RGBA set = operation == kErase ? fBackground : fForeground, unset = operation == kCopy ? fBackground : kClear;
    if (isLogical && (mode & kInverted))
        std::swap(set, unset);
    // A pattern with colours of its own ignores the two chosen above, but the test for hidden and
    // exclusive-or modes still holds for it.
    return pattern.colored ? pattern.colored : Bitmap::FromPattern(pattern.bits, set, unset).ToPattern(1);
}

void PICTDecoder::Stroke(const Path& path, TDXLineCap cap)
{
    // A pen without width or height draws nothing, and would make the divisions below fail.
    if (fPenSize.x <= 0 || fPenSize.y <= 0)
        return;
    // In units of the pen, which may be higher than it is wide.
    const TDXMatrix toPen{1 / fPenSize.x, 0, 0, 1 / fPenSize.y, 0.5, 0.5};
    // The pen hangs to the right of and below its point, and the offset of 0.5 puts the stroke in
    // its middle. With a pen 4 by 2, the point 10, 10 becomes 3, 5.5 in pen units and 12, 11 when
    // scaled back, the centre of the pen's rectangle.
    fPlayer.Draw({.figure = path.Transformed(toPen),
                  .matrix = TDXMatrix::Scaling(fPenSize.x, fPenSize.y).Then(fMatrix),
                  .stroke = StrokeStyle{.cap = cap, .miterLimit = 2}},
                 PaintOf(fPenPattern, fPenMode));
}

bool PICTDecoder::PlayLine(uint16_t opcode, ByteReader& in)
{
    if (opcode < kLine || opcode > kShortLineFrom)
        return false;
    const TDXPoint from = opcode == kLine || opcode == kShortLine ? ReadPoint(in) : fPenPosition;
    // The short forms hold signed steps, so the byte 0xFE moves by -2. Braces fix the order of the
    // two reads, across before down. The position is kept even if nothing gets drawn, because the
    // next line may start from it.
    fPenPosition = opcode < kShortLine ? ReadPoint(in) : TDXPoint{from.x + int8_t(in.U8()), from.y + int8_t(in.U8())};
    // A line that goes nowhere still leaves the mark of the pen, drawn as a rectangle of the pen's
    // size.
    if (from == fPenPosition) {
        const TDXRect dot{from.x, from.y, from.x + fPenSize.x, from.y + fPenSize.y};
        fPlayer.Draw({Path::Rectangle(dot), fMatrix}, PaintOf(fPenPattern, fPenMode));
    } else {
        Stroke(*Polyline(std::array{from, fPenPosition}), TDXLineCap::kSquare);
    }
    return true;
}

Typeface PICTDecoder::CurrentTypeface() const
{
    enum Face : uint8_t { kBold = 1, kItalic = 2, kUnderlined = 4 };
    // A font number without a name leaves the name empty, and the typeface then falls back on its
    // default kind.
    const auto name = fFontNames.find(fFont);
    return {.name = name == fFontNames.end() ? "" : name->second,
            .bold = (fFace & kBold) != 0,
            .italic = (fFace & kItalic) != 0,
            .underlined = (fFace & kUnderlined) != 0};
}

bool PICTDecoder::PlayText(uint16_t opcode, ByteReader& in)
{
    constexpr float kDefaultSize = 12;
    if (opcode < kLongText || opcode > kTextAcrossAndDown)
        return false;
    // The position is where the last text started, not where it ended, and the short forms add
    // unsigned steps to it: after a text at 100, 50, a step across of 30 puts the next at 130, 50.
    if (opcode == kLongText)
        fTextPosition = ReadPoint(in);
    if (opcode == kTextAcross || opcode == kTextAcrossAndDown)
        fTextPosition.x += in.U8();
    if (opcode == kTextDown || opcode == kTextAcrossAndDown)
        fTextPosition.y += in.U8();

    const float size = fTextSize > 0 ? fTextSize : kDefaultSize;
    const Typeface typeface = CurrentTypeface();
    Lettering lettering(typeface);
    // Symbol text is read as Latin-1, which keeps the byte values as codes for Lettering::Add to
    // look up. The extra width of spaces is in points and the pen moves in ems, so 3 points at
    // size 12 add 0.25.
    for (const Character& character :
         DecodeText(AsBytes(ReadCountedText(in)), typeface.IsSymbolic() ? "LATIN1" : "MACINTOSH"))
        lettering.Advance({lettering.Add(character.code) + (character.code == U' ' ? fSpaceExtra / size : 0), 0});
    // The vertical scale is negative because lettering has y upwards and the picture has it
    // downwards.
    const TDXMatrix placement{size * fTextScale.x, 0, 0, -size * fTextScale.y, fTextPosition.x, fTextPosition.y};
    for (const Shape& shape : lettering.Shapes(placement.Then(fMatrix)))
        fPlayer.Draw(shape, (PlainMode(fTextMode) == kErase ? fBackground : fForeground).ToPaint());
    return true;
}

Ref<Path> PICTDecoder::Outline(uint16_t figure, bool framed) const
{
    // A framed polygon stays open unless its points return to the start, while a filled one is
    // closed.
    if (figure == kPolygon)
        return framed ? Polyline(fLastPolygon) : Polygon(fLastPolygon);
    // The frame of a region is an empty path, which the player leaves out.
    if (figure == kRegion)
        return framed ? MakeRef<Path>() : fLastRegion;
    if (fLastRect.Width() <= 0 || fLastRect.Height() <= 0)
        return MakeRef<Path>();

    // A frame stays inside its rectangle.
    TDXRect box = fLastRect;
    // The pen reaches right and down from the path, so those two sides move in by its size: with a
    // right edge at 100 and a pen 4 wide the path runs at 96 and the ink ends at 100. The max
    // stops a pen larger than the rectangle from turning the box inside out.
    if (framed) {
        box.right = std::max(box.left, box.right - fPenSize.x);
        box.bottom = std::max(box.top, box.bottom - fPenSize.y);
    }
    // QuickDraw counts degrees clockwise from the top and Arc counts from the right, so 90 is
    // taken off: a start of 0 becomes -90, the top, as y runs downwards.
    if (figure == kArc)
        return Arc(box, (fLastAngles.x - 90) * kDegree, fLastAngles.y * kDegree,
                   framed ? ArcEnds::kOpen : ArcEnds::kPie);
    return figure == kOval        ? Ellipse(box)
           : figure == kRectangle ? Path::Rectangle(box)
                                  : RoundRectangle(box, fOvalSize);
}

bool PICTDecoder::PlayFigure(uint16_t opcode, ByteReader& in)
{
    enum Verb { kFrame, kPaint, kWipe, kInvert, kFill };
    constexpr uint16_t kSameFigure = 8;
    if (opcode < kRectangle || opcode >= kBits)
        return false;
    // Opcode 0x39 splits into figure 0x30, the bit 8 for the same figure as last time, and verb 1,
    // paint.
    const uint16_t figure = opcode & 0xF0, verb = opcode & 7;
    if (!(opcode & kSameFigure)) {
        if (figure == kPolygon)
            fLastPolygon = ReadPolygon(in);
        else if (figure == kRegion)
            fLastRegion = ReadRegion(in);
        else
            fLastRect = ReadRect(in);
    }
    // Angles follow even when the rectangle is the last one again, so this read stands outside the
    // test above.
    if (figure == kArc)
        fLastAngles = {float(in.I16BE()), float(in.I16BE())};

    const Ref<Path> outline = Outline(figure, verb == kFrame);
    const Shape inside{outline, fMatrix, TDXFillRule::kEvenOdd};
    // Inverting, and verbs above kFill, draw nothing, but their data has been read by now, which
    // keeps the reader in step. Wiping and filling copy their pattern whatever the mode of the
    // pen.
    if (verb == kFrame)
        Stroke(*outline, figure == kPolygon ? TDXLineCap::kSquare : TDXLineCap::kButt);
    else if (verb == kPaint)
        fPlayer.Draw(inside, PaintOf(fPenPattern, fPenMode));
    else if (verb == kWipe || verb == kFill)
        fPlayer.Draw(inside, PaintOf(verb == kFill ? fFillPattern : fBackgroundPattern, kCopy));
    return true;
}

bool PICTDecoder::PlayBits(uint16_t opcode, ByteReader& in)
{
    if (opcode != kBits && opcode != kBitsInRegion && (opcode < kPackedBits || opcode > kDirectBitsInRegion))
        return false;
    // The reads down to the pixels follow the order of the record: map, source, target, mode, an
    // optional region, and then the pixel data.
    const PixMap map(in, opcode >= kDirectBits);
    const TDXRect source = ReadRect(in), target = ReadRect(in);
    const uint16_t mode = PlainMode(in.U16BE());
    // The region of the record holds for this bitmap only; the earlier clip comes back when the
    // method returns.
    const SavedClip savedClip(fPlayer);
    if (opcode == kBitsInRegion || opcode == kPackedBitsInRegion || opcode == kDirectBitsInRegion)
        fPlayer.SetClip(fPlayer.Clip().Within({ReadRegion(in), fMatrix}));

    // These modes leave unset pixels clear so that what is underneath shows. Exclusive-or is drawn
    // here like kOr in the foreground colour, whereas PaintOf gives no paint for it.
    const bool isStencil = mode == kOr || mode == kXor || mode == kErase;
    Bitmap bitmap = map.ReadPixels(in, opcode >= kPackedBits, mode == kErase ? fBackground : fForeground,
                                   isStencil ? kClear : fBackground);
    // Pixels with colours of their own need this as well: kOr shows what lies under white ones,
    // and kTransparent what lies under those in the background colour.
    if (mode == kTransparent || mode == kOr)
        bitmap.KnockOut(mode == kOr ? kWhite : fBackground);
    // The source is given in the coordinates of the map's bounds, but bitmap pixels count from 0.
    // With bounds that start at 10, a source from 15 to 25 becomes 5 to 15.
    fPlayer.Draw(bitmap, TDXMatrix::Translation(-map.Bounds().left, -map.Bounds().top).Apply(source), target, fMatrix);
    return true;
}

} // namespace Metafile::QuickDraw
