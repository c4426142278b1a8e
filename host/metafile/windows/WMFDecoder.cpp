/*
 * Plays WMF records by reading their parameters and changing the state of a DeviceContext or
 * drawing on it. Play offers a record to one group method after another, and the group that has a
 * case for it reads the fields. Mapping and setting records change the shared fState, which later
 * figures and text depend on, and object records fill the table that selections and regions look
 * up by index. Fields must be read in the order in which they are stored, so many are put into
 * locals before a call, whose arguments have no fixed order of evaluation.
 */
#include "host/metafile/windows/WMFDecoder.h"

#include "host/metafile/windows/DIB.h"
#include "host/metafile/windows/RecordFields.h"

namespace Metafile {

namespace {

using enum WMFRecord;
using ClipMode = DeviceContext::ClipMode;

// The bottom right corner is stored first, with y before x: the fields 40, 30, 20, 10 give left
// 10, top 20, right 30, bottom 40.
TDXRect ReadReversedRect(ByteReader& in)
{
    const TDXPoint second = ReadReversedPoint(in), first = ReadReversedPoint(in);
    return InOrder({first.x, first.y, second.x, second.y});
}

/// Height, width, y and x.
TDXRect ReadArea(ByteReader& in)
{
    const TDXPoint size = ReadReversedPoint(in);
    return RectAt(ReadReversedPoint(in), size);
}

TDXPoint ReadFractions(ByteReader& in)
{
    const TDXPoint y = ReadReversedPoint(in), x = ReadReversedPoint(in);
    return {x.x / x.y, y.x / y.y};
}

// The list is empty if the record holds fewer points than it announces.
std::vector<TDXPoint> ReadCountedPoints(ByteReader& in)
{
    return ReadList(in, in.U16LE(), ReadPoint<int16_t>);
}

// An odd count is followed by a filler byte. The minimum lets a record end right after its last
// character without making the reader fail.
ByteSpan ReadPaddedBytes(ByteReader& in, size_t count)
{
    const ByteSpan bytes = in.Bytes(count);
    in.Skip(std::min(count % 2, in.Remaining()));
    return bytes;
}

// Uses up the rest of the record, so all other fields must have been read before.
DIB ReadDIB(ByteReader& in, const DIB::Options& options)
{
    return DIB::Read(in.Bytes(in.Remaining()), std::nullopt, options);
}

LogicalBrush ReadDIBBrush(ByteReader& in)
{
    // A brush that was made from a device's bitmap has colours, whatever it says.
    const bool wasDeviceBitmap = in.U16LE() == LogicalBrush::kPattern;
    // The read stands left of the || so that it takes place in either case; if it were skipped,
    // the bitmap would be read from two bytes too early.
    const bool hasColors = in.U16LE() == 0 || wasDeviceBitmap;
    const auto pattern = std::make_shared<Bitmap>(ReadDIB(in, {.hasColors = hasColors}).bitmap);
    const auto isBlackOrWhite = [](RGBA pixel) { return pixel == kBlack || pixel == kWhite; };
    // Monochrome needs both the device bitmap style and pixels that are purely black or white; one
    // other colour makes it an ordinary pattern.
    return {.pattern = pattern,
            .isMonochrome =
                wasDeviceBitmap && std::all_of(pattern->pixels.begin(), pattern->pixels.end(), isBlackOrWhite)};
}

// Builds the region as rectangles, band by band. A band with 4 edges 0, 5, 8, 12 between top 10
// and bottom 20 adds two rectangles, from 0 to 5 and from 8 to 12. If the record breaks off, the
// bands read before that remain.
Region ReadRegion(ByteReader& in)
{
    const auto path = MakeRef<Path>();
    in.Skip(10); // what the region was in memory
    const uint16_t bandCount = in.U16LE();
    in.Skip(10); // the longest band, and the bounds
    for (int band = 0; band < bandCount && in.Ok(); ++band) {
        const uint16_t edgeCount = in.U16LE();
        const float top = in.I16LE(), bottom = in.I16LE();
        for (const TDXPoint span : ReadList(in, edgeCount / 2, ReadPoint<int16_t>))
            path->AddRectangle({span.x, top, span.y, bottom});
        in.Skip(2); // the count again
    }
    return {path};
}

} // namespace

TDXPoint ReadReversedPoint(ByteReader& in)
{
    const TDXPoint point = ReadPoint<int16_t>(in);
    return {point.y, point.x};
}

// A group without a case for the record returns before it reads anything, so the reader reaches
// the right group untouched. A record type must therefore have a case in one group at most, or it
// would be played twice, the second time from the wrong position.
void WMFDecoder::Play(WMFRecord record, ByteReader& in)
{
    for (const auto group :
         {&WMFDecoder::PlayMapping, &WMFDecoder::PlaySetting, &WMFDecoder::PlayObject, &WMFDecoder::PlayArea,
          &WMFDecoder::PlayFigure, &WMFDecoder::PlayText, &WMFDecoder::PlayBitmap})
        (this->*group)(record, in);
}

void WMFDecoder::PlayMapping(WMFRecord record, ByteReader& in)
{
    Mapping& mapping = fState.mapping;
    switch (record) {
    case kMapMode:
        // Unless its units are fixed, the window is stretched over the picture.
        mapping.mode = MapMode{in.U16LE()};
        // The conditional also catches unknown numbers and kText, since UnitsPerInch gives nothing
        // for them.
        mapping.mode = UnitsPerInch(mapping.mode) ? mapping.mode : MapMode::kAnisotropic;
        return;
    case kWindowOrigin:
        mapping.window.origin = ReadReversedPoint(in);
        return;
    case kViewportOrigin:
        mapping.viewport.origin = ReadReversedPoint(in);
        return;
    case kWindowExtent:
        return mapping.window.SetExtent(ReadReversedPoint(in));
    case kViewportExtent:
        return mapping.viewport.SetExtent(ReadReversedPoint(in));
    case kOffsetWindow:
        return mapping.window.Offset(ReadReversedPoint(in));
    case kOffsetViewport:
        return mapping.viewport.Offset(ReadReversedPoint(in));
    case kScaleWindow:
        return mapping.window.Scale(ReadFractions(in));
    case kScaleViewport:
        return mapping.viewport.Scale(ReadFractions(in));
    default:
        return;
    }
}

void WMFDecoder::PlaySetting(WMFRecord record, ByteReader& in)
{
    switch (record) {
    // fState stays bound to the object that Current() gave at construction, so saving and
    // restoring must keep the current state in that same object.
    case kSave:
        return fContext.Save();
    case kRestore:
        return fContext.Restore(in.I16LE());
    case kBackgroundMode:
        fState.backgroundMode = in.U16LE();
        return;
    case kMix:
        fState.mix = in.U16LE();
        return;
    case kFillMode:
        fState.fillMode = in.U16LE();
        return;
    case kCharacterSpacing:
        fState.characterSpacing = in.I16LE();
        return;
    case kTextAlignment:
        fState.textAlignment = in.U16LE();
        return;
    case kBackgroundColor:
        fState.background = ReadColor(in);
        return;
    case kTextColor:
        fState.textColor = ReadColor(in);
        return;
    default:
        return;
    }
}

// With no freed index, the indexes in use run from 0 to size - 1, so the size is the next free
// one. After 0, 1 and 2 are created and 1 is deleted, the next object becomes 1 and the one after
// it 3. This holds as long as objects are added here alone and each removal is noted in
// fFreedIndexes.
void WMFDecoder::Create(DrawingObject object)
{
    auto& objects = fContext.Objects();
    const auto index =
        fFreedIndexes.empty() ? uint32_t(objects.size()) : fFreedIndexes.extract(fFreedIndexes.begin()).value();
    objects[index] = std::move(object);
}

// Records refer to objects by the index that Create gave them, so each creating record must take
// up exactly one index, even if its content is of no use here.
void WMFDecoder::PlayObject(WMFRecord record, ByteReader& in)
{
    switch (record) {
    case kCreatePen:
        // Braces evaluate their members from left to right, which keeps the reads in the order of
        // the record. The width is a point of which y is read and dropped.
        return Create(LogicalPen{in.U16LE(), ReadPoint<int16_t>(in).x, ReadColor(in)});
    case kCreateBrush:
        return Create(LogicalBrush{in.U16LE(), ReadColor(in), in.U16LE()});
    case kCreateDIBBrush:
        return Create(ReadDIBBrush(in));
    case kCreateDeviceBrush:
        // The bitmap is left unread, but a null brush holds the index so that later objects get
        // the right ones.
        return Create(LogicalBrush{LogicalBrush::kNull});
    case kCreateFont:
        return Create(LogicalFont::Read(in, false));
    case kCreateRegion:
        return Create(ReadRegion(in));
    case kCreatePalette:
        // An empty object holds the palette's index.
        return Create({});
    case kSelect:
        return fContext.Select(in.U16LE());
    case kDelete:
        // An index is freed only if an object was really erased, so deleting one twice or naming
        // an unused one cannot hand out an index wrongly.
        if (const uint16_t index = in.U16LE(); fContext.Objects().erase(index))
            fFreedIndexes.insert(index);
        return;
    default:
        return;
    }
}

// An index that belongs to a pen, brush or other object gives null just as an unused one does.
Ref<Path> WMFDecoder::FindRegion(uint32_t index) const
{
    const auto found = fContext.Objects().find(index);
    const Region* region = found == fContext.Objects().end() ? nullptr : std::get_if<Region>(&found->second);
    return region ? region->path : nullptr;
}

void WMFDecoder::PlayArea(WMFRecord record, ByteReader& in)
{
    switch (record) {
    case kIntersectClip:
        return fContext.Clip(Path::Rectangle(ReadReversedRect(in)), ClipMode::kAnd);
    case kExcludeClip:
        return fContext.Clip(Path::Rectangle(ReadReversedRect(in)), ClipMode::kSubtract);
    case kOffsetClip:
        return fContext.OffsetClip(ReadReversedPoint(in));
    case kSelectClip:
        // An index that names no region removes the clip instead of leaving it as it was.
        if (const Ref<Path> region = FindRegion(in.U16LE()))
            return fContext.Clip(region, ClipMode::kCopy);
        return fContext.ResetClip();
    case kPaintRegion:
        if (const Ref<Path> region = FindRegion(in.U16LE()))
            fContext.Fill(region);
        return;
    case kFillRegion:
        // The region's index comes first and the brush's second, so the brush is read only once
        // the region is found.
        if (const Ref<Path> region = FindRegion(in.U16LE()))
            fContext.FillWith(in.U16LE(), region);
        return;
    default:
        return;
    }
}

// The end of the arc is stored before its start, and the box comes last.
Ref<Path> WMFDecoder::ReadArc(ByteReader& in, ArcEnds ends) const
{
    const TDXPoint to = ReadReversedPoint(in), from = ReadReversedPoint(in);
    return fContext.ArcBetween(ReadReversedRect(in), from, to, ends);
}

void WMFDecoder::PlayFigure(WMFRecord record, ByteReader& in)
{
    switch (record) {
    case kMoveTo:
        return fContext.MoveTo(ReadReversedPoint(in));
    case kLineTo:
        return fContext.Continue(*Polyline(std::array{fState.position, ReadReversedPoint(in)}));
    case kPolyline:
        return fContext.DrawLines(Polyline(ReadCountedPoints(in)));
    case kPolygon:
        return fContext.DrawFigure(Polygon(ReadCountedPoints(in)));
    case kPolygons:
        return fContext.DrawFigure(ReadFigures<uint16_t, int16_t>(in, in.U16LE(), Polygon));
    case kRectangle:
        return fContext.DrawFigure(Path::Rectangle(ReadReversedRect(in)));
    case kEllipse:
        return fContext.DrawFigure(Ellipse(ReadReversedRect(in)));
    case kRoundRectangle: {
        // The corner size precedes the box, so it needs its own statement to be read first.
        const TDXPoint corner = ReadReversedPoint(in);
        return fContext.DrawFigure(RoundRectangle(ReadReversedRect(in), corner));
    }
    case kArc:
        return fContext.DrawLines(ReadArc(in, ArcEnds::kOpen));
    case kChord:
        return fContext.DrawFigure(ReadArc(in, ArcEnds::kChord));
    case kPie:
        return fContext.DrawFigure(ReadArc(in, ArcEnds::kPie));
    case kPixel: {
        const RGBA color = ReadColor(in);
        return fContext.SetPixel(ReadReversedPoint(in), color);
    }
    default:
        return;
    }
}

void WMFDecoder::PlayText(WMFRecord record, ByteReader& in)
{
    if (record == kText) {
        // Here the string comes before the origin, and its filler byte must be skipped or the
        // origin would be read one byte off.
        const ByteSpan bytes = ReadPaddedBytes(in, in.U16LE());
        fContext.DrawText({.origin = ReadReversedPoint(in), .characters = fState.font.Decode(bytes)});
    } else if (record == kExtendedText) {
        TextRecord text{ReadReversedPoint(in)};
        const uint16_t count = in.U16LE();
        text.options = in.U16LE();
        // The box is present only if one of these two options is set; reading it regardless would
        // swallow the first characters.
        if (text.options & (TextRecord::kOpaque | TextRecord::kClipped))
            text.box = ReadRect<int16_t>(in);
        text.characters = fState.font.Decode(ReadPaddedBytes(in, count));
        // The distances may be absent or cut short, in which case the list is empty.
        text.advances = ReadAdvances<int16_t>(in, count, text.options & TextRecord::kPairs);
        fContext.DrawText(text);
    }
}

void WMFDecoder::PlayBitmap(WMFRecord record, ByteReader& in)
{
    switch (record) {
    case kBrushTransfer: {
        const uint32_t operation = in.U32LE();
        return fContext.Transfer({}, {}, ReadArea(in), operation);
    }
    case kTransfer:
    case kStretchTransfer: {
        // The high byte of the type counts the words of a record that has a spare word in place of a bitmap.
        const bool hasBitmap = in.Remaining() / 2 != size_t(record) >> 8;
        const uint32_t operation = in.U32LE();
        const auto size = record == kStretchTransfer ? std::optional(ReadReversedPoint(in)) : std::nullopt;
        const TDXPoint origin = ReadReversedPoint(in);
        in.Skip(hasBitmap ? 0 : 2);
        const TDXRect target = ReadArea(in);
        // kTransfer stores no source size, so the source is as large as the target and nothing is
        // stretched.
        const TDXRect source = RectAt(origin, size.value_or(TDXPoint{target.Width(), target.Height()}));
        return fContext.Transfer(ReadDIB(in, {}).bitmap, source, target, operation);
    }
    case kStretchDIB: {
        const uint32_t operation = in.U32LE();
        const bool hasColors = in.U16LE() == 0;
        const TDXRect source = ReadArea(in), target = ReadArea(in);
        const DIB dib = ReadDIB(in, {.hasColors = hasColors});
        return fContext.Transfer(dib.bitmap, dib.FromFirstRow(source), target, operation);
    }
    case kDIBToDevice: {
        const DIB::Options options{.hasColors = in.U16LE() == 0, .rowCount = in.U16LE()};
        const float firstRow = in.U16LE();
        const TDXPoint origin = ReadReversedPoint(in);
        const TDXRect target = ReadArea(in);
        const DIB dib = ReadDIB(in, options);
        // The bitmap holds rows from firstRow on, so the source moves by as much: y 30 with a
        // first row of 20 becomes 10. The size is the target's, and as the record names no
        // operation, the source is copied.
        const TDXRect source = RectAt({origin.x, origin.y - firstRow}, {target.Width(), target.Height()});
        return fContext.Transfer(dib.bitmap, dib.FromFirstRow(source), target, kCopySource);
    }
    default:
        return;
    }
}

} // namespace Metafile
