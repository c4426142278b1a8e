/*
 * Turns the pens, brushes and fonts of Windows metafiles into strokes, paints, typefaces and
 * decoded text. Objects keep the values that were recorded, and sizes in logical units are scaled
 * when a pen is asked for its stroke. A font keeps its charset from reading until `Decode` picks a
 * code page by it. The reading functions take fields in stored order, so their reads must not be
 * rearranged.
 */
#include "host/metafile/windows/DrawingObjects.h"

#include "host/graphics/DisplayListPort.h"
#include "host/metafile/Outlines.h"

#include <numeric>

namespace Metafile {

namespace {

// Pairs a font's charset with the encoding name given to `DecodeText`. Charsets without a row are
// read as CP1252.
constexpr std::pair<uint8_t, const char*> kCodePages[] = {
    {77, "MACINTOSH"}, {128, "CP932"},  {129, "CP949"},  {130, "JOHAB"},  {134, "GBK"},    {136, "BIG5"},
    {161, "CP1253"},   {162, "CP1254"}, {163, "CP1258"}, {177, "CP1255"}, {178, "CP1256"}, {186, "CP1257"},
    {204, "CP1251"},   {222, "CP874"},  {238, "CP1250"}, {255, "CP437"},
};

/// In pixels, or else in widths.
std::vector<float> StandardDashes(const LogicalPen& pen, bool inPixels)
{
    using Dashes = std::vector<float>;
    // Lengths alternate between line and gap, starting with a line.
    if (pen.Is(LogicalPen::kDash))
        return inPixels ? Dashes{18, 6} : Dashes{3, 1};
    if (pen.Is(LogicalPen::kDot))
        return inPixels ? Dashes{3, 3} : Dashes{1, 1};
    if (pen.Is(LogicalPen::kDashDot))
        return inPixels ? Dashes{9, 6, 3, 6} : Dashes{3, 1, 1, 1};
    if (pen.Is(LogicalPen::kDashDotDot))
        return inPixels ? Dashes{9, 3, 3, 3, 3, 3} : Dashes{3, 1, 1, 1, 1, 1};
    // Alternate dots exist only in pixels. An empty list means a solid line.
    return pen.Is(LogicalPen::kAlternate) && inPixels ? Dashes{1, 1} : Dashes{};
}

Typeface::Kind KindOf(uint8_t pitchAndFamily)
{
    constexpr int kFixedPitch = 1, kRomanFamily = 1, kModernFamily = 3;
    // The low two bits are the pitch and the high four the family. A fixed pitch wins over the
    // family: 0x11 is monospaced although its family is roman, while 0x12 is serif.
    if ((pitchAndFamily & 3) == kFixedPitch || pitchAndFamily >> 4 == kModernFamily)
        return Typeface::Kind::kMonospaced;
    return pitchAndFamily >> 4 == kRomanFamily ? Typeface::Kind::kSerif : Typeface::Kind::kSans;
}

} // namespace

RGBA ReadColor(ByteReader& in)
{
    // Braces evaluate from left to right, which keeps red, green and blue in stored order;
    // parentheses would not promise that.
    const RGBA color{in.U8(), in.U8(), in.U8()};
    in.Skip(1);
    return color;
}

StrokeStyle LogicalPen::ToStroke(float unit, float pixel) const
{
    // Two bits of the style pick an entry, so the last one is repeated to cover the value 3. Style
    // 0x11200 is geometric with a bevel join and a butt cap.
    constexpr TDXLineCap kCaps[] = {TDXLineCap::kRound, TDXLineCap::kSquare, TDXLineCap::kButt, TDXLineCap::kButt};
    constexpr TDXLineJoin kJoins[] = {TDXLineJoin::kRound, TDXLineJoin::kBevel, TDXLineJoin::kMiter,
                                      TDXLineJoin::kMiter};
    const bool cosmetic = IsCosmetic(), geometric = style & kGeometric, own = Is(kOwnDashes);
    StrokeStyle stroke = cosmetic ? StrokeStyle{0, TDXLineCap::kButt, TDXLineJoin::kMiter}
                                  : StrokeStyle{width * unit, kCaps[style >> 8 & 3], kJoins[style >> 12 & 3]};
    // Dashes of pixels are drawn only on a line that is no wider than a pixel.
    const bool isDashed = geometric || cosmetic || stroke.width <= pixel;
    if (!isDashed)
        return stroke;

    std::vector<float> lengths = own ? dashes : StandardDashes(*this, !geometric);
    // A geometric pen of width 4 at 0.5 points a unit is 2 points wide, so its standard dash of 3
    // and 1 becomes 6 and 2 points. Its own dashes would be scaled by 0.5 instead.
    const float scale = !geometric ? pixel : own ? unit : stroke.width;
    for (float& length : lengths)
        length *= scale;
    const float period = std::accumulate(lengths.begin(), lengths.end(), 0.0F);
    // A pattern shorter than a pixel, or one whose sum is not finite, is dropped and the line
    // stays solid, as it does for an empty list.
    if (std::isfinite(period) && period >= pixel) {
        stroke.dashes = std::move(lengths);
        // Caps would fill the standard gaps.
        stroke.cap = own ? stroke.cap : TDXLineCap::kButt;
    }
    return stroke;
}

Ref<Paint> LogicalBrush::HatchPaint() const
{
    enum Hatch : uint32_t { kHorizontal, kVertical, kFalling, kRising, kCross, kDiagonalCross };
    // An unknown hatch is painted as the plain colour.
    if (hatch > kDiagonalCross)
        return color.ToPaint();
    constexpr float kCell = 8;
    DisplayListPort cell;
    cell.SetPaint(color.ToPaint());
    const auto line = [&](TDXPoint from, TDXPoint to) { cell.AddPath(*Polyline(std::array{from, to})); };
    if (hatch == kHorizontal || hatch == kCross)
        line({0, 3.5}, {kCell, 3.5});
    if (hatch == kVertical || hatch == kCross)
        line({4.5, 0}, {4.5, kCell});
    // The diagonals of the neighbours reach into the corners.
    for (const float x : {-kCell, 0.0F, kCell}) {
        if (hatch == kFalling || hatch == kDiagonalCross)
            line({x - 1, -1}, {x + kCell + 1, kCell + 1});
        if (hatch == kRising || hatch == kDiagonalCross)
            line({x - 1, kCell + 1}, {x + kCell + 1, -1});
    }
    cell.Stroke();
    // The cell is drawn in dots and scaled here: 8 dots of 0.75 points repeat every 6 points.
    return MakeRef<Paint>(TilingPattern{
        cell.GetDisplayList(), {0, 0, kCell, kCell}, kCell, kCell, TDXMatrix::Scaling(kScreenPixel, kScreenPixel)});
}

LogicalFont LogicalFont::Read(ByteReader& in, bool wide)
{
    constexpr float kSemibold = 600;
    constexpr size_t kLongestName = 32;
    // Each call moves the reader on, so even a number that is not needed has to be read.
    const auto number = [&] { return float(wide ? in.I32LE() : in.I16LE()); };
    LogicalFont font{number(), number(), number()};
    number(); // the orientation of single characters
    font.typeface = {
        .bold = number() >= kSemibold, .italic = in.U8() != 0, .underlined = in.U8() != 0, .struckOut = in.U8() != 0};
    font.charset = in.U8();
    in.Skip(3); // precision and quality
    font.typeface.kind = KindOf(in.U8());
    // Stops at a zero or after 32 letters and leaves the reader there, not at the end of the
    // name's field.
    while (font.typeface.name.size() < kLongestName) {
        const uint16_t letter = wide ? in.U16LE() : in.U8();
        if (letter == 0)
            break;
        // Letters outside ASCII become question marks, so one stored letter stays one `char` and
        // the length limit holds.
        font.typeface.name += letter < 0x80 ? char(letter) : '?';
    }
    return font;
}

std::vector<Character> LogicalFont::Decode(ByteSpan bytes) const
{
    // The bytes of a symbolic font are codes of its glyphs, not letters of a code page. LATIN1
    // keeps each byte's number as the character code.
    if (typeface.IsSymbolic())
        return DecodeText(bytes, "LATIN1");
    const auto* page =
        std::find_if(std::begin(kCodePages), std::end(kCodePages), [&](auto row) { return row.first == charset; });
    return DecodeText(bytes, page == std::end(kCodePages) ? "CP1252" : page->second);
}

} // namespace Metafile
