/*
 * Plays EMF records one at a time on a `DeviceContext`. `Play` sends lists of points to
 * `PlayPoints` and offers other records to the group methods, which pass over those that are not
 * theirs. Settings are written straight into the context's current state, where later drawing
 * finds them, and created objects go into its table under the index in the record. Fields are read
 * in stored order, so reads are put in separate statements or in braces wherever the order of
 * function arguments would leave it open.
 */
#include "host/metafile/windows/EMFDecoder.h"

#include "host/metafile/windows/DIB.h"
#include "host/metafile/windows/RecordFields.h"

namespace Metafile {

namespace {

using enum EMFRecord;
using ClipMode = DeviceContext::ClipMode;

// Indexes from here on name stock objects, which share the table with those that the picture
// creates.
constexpr uint32_t kFirstStockObject = 0x80000000;
/// Many records start with the pixels that they touch.
constexpr size_t kBoundsSize = 16;

// The place in this list is what is added to `kFirstStockObject`, so entries must not be moved or
// dropped: 0x80000007 is the black pen. The empty entries hold the places of objects that draw
// nothing here.
std::vector<DrawingObject> StockObjects()
{
    const auto gray = [](uint8_t level) { return LogicalBrush{.color = {level, level, level}}; };
    const LogicalFont fixed{.typeface = {.kind = Typeface::Kind::kMonospaced}};
    // clang-format off
    return {gray(255), gray(192), gray(128), gray(64), gray(0), LogicalBrush{LogicalBrush::kNull},
            LogicalPen{.color = kWhite}, LogicalPen{}, LogicalPen{LogicalPen::kNull}, {},
            fixed, fixed, LogicalFont{}, LogicalFont{}, LogicalFont{}, {}, fixed, LogicalFont{}};
    // clang-format on
}

TDXPoint ReadXY(ByteReader& in)
{
    return ReadPoint<int32_t>(in);
}

TDXRect ReadBox(ByteReader& in)
{
    return InOrder(ReadRect<int32_t>(in));
}

// The record holds the numerator and denominator for x, then those for y, so each pair is read as
// a point. The numbers 3, 2, 1, 4 give 1.5 across and 0.25 down.
TDXPoint ReadFractions(ByteReader& in)
{
    const TDXPoint x = ReadXY(in), y = ReadXY(in);
    return {x.x / x.y, y.x / y.y};
}

TDXMatrix ReadMatrix(ByteReader& in)
{
    return {in.F32LE(), in.F32LE(), in.F32LE(), in.F32LE(), in.F32LE(), in.F32LE()};
}

TDXMatrix ReadModifiedWorld(ByteReader& in, const TDXMatrix& world)
{
    enum Change : uint32_t { kReset = 1, kBefore, kAfter };
    // The matrix is read even for a reset, since the kind of change comes after it.
    const TDXMatrix matrix = ReadMatrix(in);
    const uint32_t change = in.U32LE();
    // `Then` applies its left side first, so `kBefore` puts the new matrix ahead of the old world
    // and `kAfter` behind it. A kind that is none of the three replaces the world.
    if (change == kBefore || change == kAfter)
        return change == kBefore ? matrix.Then(world) : world.Then(matrix);
    return change == kReset ? TDXMatrix{} : matrix;
}

/// Writers store a whole number or a float.
float ReadMiterLimit(ByteReader& in)
{
    const uint32_t stored = in.U32LE();
    // A whole 10 is below 65536 and is taken as it is, while a float 10 has the bits 0x41200000,
    // far above that, and is read as a float.
    const float limit = stored <= UINT16_MAX ? float(stored) : std::bit_cast<float>(stored);
    // The comparison is false for NaN, so that too becomes 1. Infinity is cut to 65535.
    return limit > 1 ? std::min<float>(limit, UINT16_MAX) : 1;
}

/// The part of the record that an offset and a length name.
ByteSpan ReadSection(ByteReader& in)
{
    // Seeking is done on a copy, so the caller's reader moves past the offset and the length only
    // and can go on with the next field.
    ByteReader section = in;
    section.Seek(in.U32LE());
    return section.Bytes(in.U32LE());
}

// Members are initialised in the order of their declaration, which has to match the record: the
// place of the header first, then that of the pixels.
struct StoredDIB {
    ByteSpan info;
    ByteSpan bits;

    explicit StoredDIB(ByteReader& in) : info(ReadSection(in)), bits(ReadSection(in)) {}
    DIB Read(const DIB::Options& options) const { return DIB::Read(info, bits, options); }
};

// Puts the rectangles into one path and leaves their unit to the caller: clipping takes them as
// pixels, filling as logical units.
Ref<Path> ReadRegion(ByteReader& in)
{
    in.Skip(8); // the header's size and type
    const uint32_t count = in.U32LE();
    in.Skip(4 + kBoundsSize);
    const auto path = MakeRef<Path>();
    for (const TDXRect& rect : ReadList(in, count, ReadBox))
        path->AddRectangle(rect);
    return path;
}

LogicalPen ReadExtendedPen(ByteReader& in)
{
    constexpr uint32_t kMostDashes = 16;
    in.Skip(16); // the place of a pattern
    LogicalPen pen{in.U32LE(), ReadNumber<uint32_t>(in)};
    // A width of 0 makes `IsCosmetic` true, so a pen that is not geometric is drawn as a thin line
    // whatever width is stored.
    pen.width = pen.style & LogicalPen::kGeometric ? pen.width : 0;
    // A pen whose brush is null draws nothing. Its whole style is replaced, but the fields after
    // it are still read in their places.
    if (in.U32LE() == LogicalBrush::kNull)
        pen.style = LogicalPen::kNull;
    pen.color = ReadColor(in);
    in.Skip(4); // a hatch
    // The count is capped before the list is read, so a huge number in the record cannot ask for a
    // huge list.
    pen.dashes = ReadList(in, std::min(in.U32LE(), kMostDashes), ReadNumber<uint32_t>);
    return pen;
}

LogicalBrush ReadPatternBrush(ByteReader& in, bool isMonochrome)
{
    // The read stands on the left of `&&` so that it happens for monochrome brushes too. The other
    // way round, it would be skipped and the fields after it read from the wrong place.
    const bool hasColors = in.U32LE() == 0 && !isMonochrome;
    return {.pattern = std::make_shared<Bitmap>(StoredDIB(in).Read({.hasColors = hasColors}).bitmap),
            .isMonochrome = isMonochrome};
}

/// The record of 32-bit points that does what a record of 16-bit points does.
std::optional<EMFRecord> LongFormOf(EMFRecord record)
{
    // Relies on both runs of enumerators having the same order without gaps: the record two after
    // `kBeziers16` becomes the one two after `kBeziers`. Segments lie outside the run and are
    // matched by themselves.
    if (record >= kBeziers16 && record <= kPolygons16)
        return EMFRecord{uint32_t(record) - uint32_t(kBeziers16) + uint32_t(kBeziers)};
    return record == kSegments16 ? std::optional(kSegments) : std::nullopt;
}

} // namespace

// Stock objects are entered before the first record plays, because a picture may select them
// without creating them. `fState` refers to a member of the context, so it stays valid across
// saves and restores.
EMFDecoder::EMFDecoder(DeviceContext& context) : fContext(context), fState(context.Current())
{
    uint32_t index = kFirstStockObject;
    for (const DrawingObject& object : StockObjects())
        context.Objects()[index++] = object;
}

void EMFDecoder::Play(EMFRecord record, ByteReader& in)
{
    // The long form picks the method's behaviour and the template argument the size of the stored
    // numbers, so both sizes share one body.
    if (const auto longForm = LongFormOf(record))
        return PlayPoints<int16_t>(*longForm, in);
    if ((record >= kBeziers && record <= kPolygons) || record == kSegments)
        return PlayPoints<int32_t>(record, in);
    // The groups share one reader, which is not put back between calls. A record must therefore be
    // handled in one group only, or the second would read from where the first stopped. A record
    // that no group knows has no effect.
    for (const auto group :
         {&EMFDecoder::PlayMapping, &EMFDecoder::PlaySetting, &EMFDecoder::PlayObject, &EMFDecoder::PlayArea,
          &EMFDecoder::PlayPath, &EMFDecoder::PlayFigure, &EMFDecoder::PlayText, &EMFDecoder::PlayBitmap})
        (this->*group)(record, in);
}

// These records store numbers and draw nothing. The context works its matrix out from the mapping
// whenever it needs it, so a change acts on what is drawn afterwards.
void EMFDecoder::PlayMapping(EMFRecord record, ByteReader& in)
{
    Mapping& mapping = fState.mapping;
    switch (record) {
    case kSetWorld:
        mapping.world = ReadMatrix(in);
        return;
    case kModifyWorld:
        mapping.world = ReadModifiedWorld(in, mapping.world);
        return;
    case kMapMode:
        mapping.mode = MapMode{in.U32LE()};
        return;
    case kWindowOrigin:
        mapping.window.origin = ReadXY(in);
        return;
    case kWindowExtent:
        return mapping.window.SetExtent(ReadXY(in));
    case kScaleWindow:
        return mapping.window.Scale(ReadFractions(in));
    case kViewportOrigin:
        mapping.viewport.origin = ReadXY(in);
        return;
    case kViewportExtent:
        return mapping.viewport.SetExtent(ReadXY(in));
    case kScaleViewport:
        return mapping.viewport.Scale(ReadFractions(in));
    default:
        return;
    }
}

void EMFDecoder::PlaySetting(EMFRecord record, ByteReader& in)
{
    constexpr uint32_t kClockwise = 2;
    switch (record) {
    case kSave:
        return fContext.Save();
    case kRestore:
        // The level is signed: negative values count back from the latest save.
        return fContext.Restore(in.I32LE());
    case kBackgroundMode:
        fState.backgroundMode = in.U32LE();
        return;
    case kFillMode:
        fState.fillMode = in.U32LE();
        return;
    case kMix:
        fState.mix = in.U32LE();
        return;
    case kTextAlignment:
        fState.textAlignment = in.U32LE();
        return;
    case kTextColor:
        fState.textColor = ReadColor(in);
        return;
    case kBackgroundColor:
        fState.background = ReadColor(in);
        return;
    case kArcDirection:
        // Any value but 2 means anticlockwise.
        fState.arcsRunClockwise = in.U32LE() == kClockwise;
        return;
    case kMiterLimit:
        fState.miterLimit = ReadMiterLimit(in);
        return;
    default:
        return;
    }
}

void EMFDecoder::PlayObject(EMFRecord record, ByteReader& in)
{
    // Reads the index, which comes first, and then the object.
    const auto create = [&](auto read) {
        // The index is read in a statement of its own, because an assignment evaluates its right
        // side first and would read the object from the index's bytes. An index already in use has
        // its object replaced.
        DrawingObject& object = fContext.Objects()[in.U32LE()];
        object = read();
    };
    switch (record) {
    // The width is stored as a point, whose y is read but not used.
    case kCreatePen:
        // A pen made by width alone is never geometric, whatever its style says.
        return create([&] { return LogicalPen{in.U32LE() & ~LogicalPen::kGeometric, ReadXY(in).x, ReadColor(in)}; });
    case kCreateExtendedPen:
        return create([&] { return ReadExtendedPen(in); });
    case kCreateBrush:
        return create([&] { return LogicalBrush{in.U32LE(), ReadColor(in), in.U32LE()}; });
    case kCreateMonochromeBrush:
    case kCreateDIBBrush:
        return create([&] { return ReadPatternBrush(in, record == kCreateMonochromeBrush); });
    case kCreateFont:
        return create([&] { return LogicalFont::Read(in, true); });
    case kSelect:
        return fContext.Select(in.U32LE());
    case kDelete:
        // A request to delete a stock object is ignored, so later records can still select it.
        // Deleting a selected object leaves the current state as it is, since that holds its own
        // pen, brush and font.
        if (const uint32_t index = in.U32LE(); index < kFirstStockObject)
            fContext.Objects().erase(index);
        return;
    default:
        return;
    }
}

void EMFDecoder::PlayArea(EMFRecord record, ByteReader& in)
{
    switch (record) {
    case kIntersectClip:
        return fContext.Clip(Path::Rectangle(ReadBox(in)), ClipMode::kAnd);
    case kExcludeClip:
        return fContext.Clip(Path::Rectangle(ReadBox(in)), ClipMode::kSubtract);
    case kOffsetClip:
        return fContext.OffsetClip(ReadXY(in));
    case kKeepClip:
        return fContext.KeepClip();
    case kClipToRegion: {
        // Without a region the clip is reset whatever the mode says, and nothing more is read.
        const bool hasRegion = in.U32LE() > 0;
        const ClipMode mode{in.U32LE()};
        return hasRegion ? fContext.ClipToPixels(ReadRegion(in), mode) : fContext.ResetClip();
    }
    case kPaintRegion:
        in.Skip(kBoundsSize + 4);
        return fContext.Fill(ReadRegion(in));
    case kFillRegion: {
        in.Skip(kBoundsSize + 4);
        // Kept in a variable because the index precedes the region in the record, and the order in
        // which a call's arguments are evaluated is not fixed.
        const uint32_t brush = in.U32LE();
        return fContext.FillWith(brush, ReadRegion(in));
    }
    default:
        return;
    }
}

void EMFDecoder::PlayPath(EMFRecord record, ByteReader& in)
{
    switch (record) {
    case kBeginPath:
        return fContext.BeginPath();
    case kCloseFigure:
        return fContext.CloseFigure();
    case kEndPath:
        return fContext.EndPath();
    case kAbortPath:
        // Painting with neither fill nor stroke uses the path up without leaving a mark.
        return fContext.PaintPath(false, false);
    case kFillPath:
    case kFillAndStrokePath:
    case kStrokePath:
        // `kFillPath` gives true and false, `kStrokePath` false and true, and `kFillAndStrokePath`
        // true for both.
        return fContext.PaintPath(record != kStrokePath, record != kFillPath);
    case kClipToPath:
        return fContext.ClipToPath(ClipMode{in.U32LE()});
    default:
        return;
    }
}

template <class Coordinate>
void EMFDecoder::PlayPoints(EMFRecord record, ByteReader& in)
{
    in.Skip(kBoundsSize);
    const uint32_t count = in.U32LE();
    // Here `count` is the number of figures, each with a 32-bit count of its own points; in the
    // records below it is the number of points.
    if (record == kPolylines || record == kPolygons) {
        in.Skip(4); // the number of all points
        return record == kPolylines ? fContext.DrawLines(ReadFigures<uint32_t, Coordinate>(in, count, Polyline))
                                    : fContext.DrawFigure(ReadFigures<uint32_t, Coordinate>(in, count, Polygon));
    }
    std::vector<TDXPoint> points = ReadList(in, count, ReadPoint<Coordinate>);
    switch (record) {
    case kPolygon:
        return fContext.DrawFigure(Polygon(points));
    case kPolyline:
    case kBeziers:
        return fContext.DrawLines(record == kBeziers ? Beziers(points) : Polyline(points));
    case kSegments:
        // One byte for each point follows the list of points and says what that point does.
        return PlaySegments(points, in.Bytes(points.size()));
    default:
        // The remaining records go on from the current position, which becomes the first point. A
        // curve needs this: three stored points and the position make the four that a Bézier
        // segment takes.
        points.insert(points.begin(), fState.position);
        return fContext.Continue(*(record == kBeziersTo ? Beziers(points) : Polyline(points)));
    }
}

// Plays each segment through the context, so the position moves along and the next segment starts
// from it. Kinds 6, 2, 3 move, draw a line, then draw another and close the figure.
void EMFDecoder::PlaySegments(std::span<const TDXPoint> points, ByteSpan kinds)
{
    enum Kind : uint8_t { kCloses = 1, kLine = 2, kCurve = 4, kMove = 6 };
    // Where the figure began, to which a closing segment returns. Until a move comes, that is the
    // position before the record.
    TDXPoint start = fState.position;
    for (size_t i = 0; i < kinds.size(); ++i) {
        // The closing flag can be added to a line or a curve, so it is taken off before comparing:
        // 3 is a line that closes, 5 a curve that closes.
        const int kind = kinds[i] & ~kCloses;
        if (kind == kMove) {
            fContext.MoveTo(start = points[i]);
        } else if (kind == kLine) {
            // One point is enough, as `Continue` draws the line from the current position to it.
            fContext.Continue(*Polyline(points.subspan(i, 1)));
        } else if (kind == kCurve && i + 2 < kinds.size()) {
            // A curve takes this point and the next two, with the current position as its start.
            // One with fewer points left is not drawn.
            fContext.Continue(*Beziers(std::array{fState.position, points[i], points[i + 1], points[i + 2]}));
            i += 2;
        }
        // Read after `i` has moved on, so for a curve it is the flag of its last point that
        // counts: kinds 4, 4, 5 make one closed curve.
        if (kinds[i] & kCloses) {
            // The line back to the start also takes the position there, so a segment that follows
            // without a move begins at that point.
            fContext.Continue(*Polyline({&start, 1}));
            fContext.CloseFigure();
        }
    }
}

Ref<Path> EMFDecoder::ReadArc(ByteReader& in, ArcEnds ends) const
{
    const TDXRect box = ReadBox(in);
    // Separate declarations keep the two points in stored order. Swapped, they would give the
    // other part of the ellipse.
    const TDXPoint from = ReadXY(in), to = ReadXY(in);
    return fContext.ArcBetween(box, from, to, ends);
}

void EMFDecoder::PlayFigure(EMFRecord record, ByteReader& in)
{
    switch (record) {
    case kMoveTo:
        return fContext.MoveTo(ReadXY(in));
    case kLineTo:
        return fContext.Continue(*Polyline(std::array{fState.position, ReadXY(in)}));
    case kRectangle:
        return fContext.DrawFigure(Path::Rectangle(ReadBox(in)));
    case kRoundRectangle: {
        const TDXRect box = ReadBox(in);
        return fContext.DrawFigure(RoundRectangle(box, ReadXY(in)));
    }
    case kEllipse:
        return fContext.DrawFigure(Ellipse(ReadBox(in)));
    case kArc:
        return fContext.DrawLines(ReadArc(in, ArcEnds::kOpen));
    case kArcTo:
        // Unlike `kArc`, this joins the arc to the current position and leaves the position at the
        // arc's end.
        return fContext.Continue(*ReadArc(in, ArcEnds::kOpen));
    case kChord:
    case kPie:
        return fContext.DrawFigure(ReadArc(in, record == kPie ? ArcEnds::kPie : ArcEnds::kChord));
    case kAngleArc: {
        const TDXPoint middle = ReadXY(in);
        const float radius = ReadNumber<uint32_t>(in), start = in.F32LE(), sweep = in.F32LE();
        // The square around the circle: a middle of (100, 50) and a radius of 20 give a box that
        // starts at (80, 30) and is 40 wide and high.
        const TDXRect box = RectAt({middle.x - radius, middle.y - radius}, {2 * radius, 2 * radius});
        // The stored angles are in degrees and run the opposite way to those that `Arc` takes,
        // hence the minus signs.
        return fContext.Continue(*Arc(box, -start * kDegree, -sweep * kDegree, ArcEnds::kOpen));
    }
    case kPixel: {
        const TDXPoint point = ReadXY(in);
        return fContext.SetPixel(point, ReadColor(in));
    }
    default:
        return;
    }
}

// `count` is in bytes for narrow text and in UTF-16 units for wide text. Narrow text depends on
// the charset of the font that is selected at that moment.
std::vector<Character> EMFDecoder::ReadCharacters(ByteReader& in, uint32_t count, bool wide) const
{
    if (!wide)
        return fState.font.Decode(in.Bytes(count));
    return DecodeUTF16(ReadList(in, count, [](ByteReader& from) { return char16_t{from.U16LE()}; }));
}

void EMFDecoder::PlayText(EMFRecord record, ByteReader& in)
{
    constexpr size_t kModeAndScalesSize = 12;
    constexpr uint32_t kSmallCharacters = 0x200;
    if (record != kByteText && record != kWideText && record != kSmallText)
        return;
    // Small text begins with its origin. The other two have bounds, a mode and scales before it;
    // small text has the mode and scales after its options instead.
    in.Skip(record == kSmallText ? 0 : kBoundsSize + kModeAndScalesSize);
    TextRecord text{ReadXY(in)};
    const uint32_t count = in.U32LE();
    const uint32_t textOffset = record == kSmallText ? 0 : in.U32LE();
    text.options = in.U32LE();
    in.Skip(record == kSmallText ? kModeAndScalesSize : 0);
    if (!(text.options & TextRecord::kNoBox))
        text.box = ReadBox(in);

    if (record == kSmallText) {
        // The letters of small text follow directly, in bytes if the flag is set and otherwise in
        // 16-bit units. It has no advances, so `LayOut` uses the font's widths.
        text.characters = ReadCharacters(in, count, !(text.options & kSmallCharacters));
    } else {
        // Has to be read before the seek to the text, which takes the reader away from the fixed
        // fields.
        const uint32_t advancesOffset = in.U32LE();
        in.Seek(textOffset);
        text.characters = ReadCharacters(in, count, record == kWideText);
        in.Seek(advancesOffset);
        // An offset of 0 means that no advances are stored. Otherwise there is one for each byte
        // or unit of the text, not for each decoded character.
        text.advances = ReadAdvances<int32_t>(in, advancesOffset ? count : 0, text.options & TextRecord::kPairs);
    }
    fContext.DrawText(text);
}

void EMFDecoder::PlayTransfer(EMFRecord record, ByteReader& in)
{
    constexpr uint32_t kBlendsByPixel = 0x01000000;
    in.Skip(kBoundsSize);
    const TDXPoint origin = ReadXY(in), size = ReadXY(in);
    // A raster operation, a way of blending, or the colour that is clear.
    const uint32_t manner = in.U32LE();
    const TDXPoint sourceOrigin = ReadXY(in);
    in.Skip(28); // the source's matrix and background
    const bool hasColors = in.U32LE() == 0;
    Bitmap bitmap = StoredDIB(in)
                        .Read({.hasColors = hasColors, .hasOpacity = record == kBlend && (manner & kBlendsByPixel)})
                        .bitmap;
    // A plain transfer does not scale, so its source is as large as its target. The other records
    // store the source's size after the fields of the bitmap.
    const TDXRect source = RectAt(sourceOrigin, record == kTransfer ? size : ReadXY(in));

    if (record == kKeyedTransfer) {
        // The colour sits in the low three bytes, with red lowest.
        bitmap.KnockOut({uint8_t(manner), uint8_t(manner >> 8), uint8_t(manner >> 16)});
    } else if (record == kBlend) {
        // Bits 16 to 23 hold an opacity for the whole bitmap, which multiplies that of each pixel:
        // 128 leaves an opaque pixel at 128 and turns one of 128 into 64.
        for (RGBA& pixel : bitmap.pixels)
            pixel.opacity = uint8_t(pixel.opacity * uint8_t(manner >> 16) / 255);
    }
    // In the other two records `manner` is no raster operation, so they are drawn as a plain copy
    // of the pixels prepared above.
    const bool hasOperation = record == kTransfer || record == kStretchTransfer;
    fContext.Transfer(std::move(bitmap), source, RectAt(origin, size), hasOperation ? manner : kCopySource);
}

void EMFDecoder::PlayBitmap(EMFRecord record, ByteReader& in)
{
    if (record == kTransfer || record == kStretchTransfer || record == kBlend || record == kKeyedTransfer)
        return PlayTransfer(record, in);
    if (record != kStretchDIB && record != kDIBToDevice)
        return;
    in.Skip(kBoundsSize);
    const TDXPoint origin = ReadXY(in), sourceOrigin = ReadXY(in), sourceSize = ReadXY(in);
    // Notes only where the bitmap lies. Decoding waits for the fields that follow, which tell how
    // to read it.
    const StoredDIB stored(in);
    const bool hasColors = in.U32LE() == 0;
    if (record == kStretchDIB) {
        const uint32_t operation = in.U32LE();
        const DIB dib = stored.Read({.hasColors = hasColors});
        const TDXRect source = dib.FromFirstRow(RectAt(sourceOrigin, sourceSize));
        // The target's size is the last field, read after the operation, and may differ from the
        // source's size, which scales the picture.
        fContext.Transfer(dib.bitmap, source, RectAt(origin, ReadXY(in)), operation);
    } else {
        // The record may hold only a band of the bitmap's rows. Subtracting the first one makes
        // the source relative to the band: a source at y 10 with a first row of 8 starts at 2.
        const float firstRow = ReadNumber<uint32_t>(in);
        const DIB dib = stored.Read({.hasColors = hasColors, .rowCount = in.U32LE()});
        const TDXRect source = dib.FromFirstRow(RectAt({sourceOrigin.x, sourceOrigin.y - firstRow}, sourceSize));
        // This record has no target size and no operation, so the pixels are copied at the
        // source's size, one to a logical unit.
        fContext.Transfer(dib.bitmap, source, RectAt(origin, sourceSize), kCopySource);
    }
}

} // namespace Metafile
