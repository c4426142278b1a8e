/*
 * Finds the size and scale of a WMF and plays its records through a WMFDecoder. ReadLayout takes
 * both from a placeable header if that is usable, and otherwise GuessLayout looks for them in the
 * records, if need be by playing them all into a ReachPort that measures instead of painting.
 * Measure and Play each work out the layout anew from the same bytes, so they agree on it.
 */
#include "host/metafile/windows/WMFFormat.h"

#include "host/metafile/windows/RecordFields.h"
#include "host/metafile/windows/WMFDecoder.h"

namespace Metafile {

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr uint16_t kHeaderWords = 9;
constexpr uint32_t kRecordHeaderWords = 3;

/// Where the picture lies in logical units, and its records.
struct Layout {
    Mapping::Frame window;
    // Zero means that no placeable header has given a scale.
    float unitsPerInch = 0;
    ByteSpan records;

    // A window may have negative extents, which flip an axis; the size of the picture must not.
    TDXPoint Extent() const { return {std::abs(window.extent.x), std::abs(window.extent.y)}; }
};

/// Calls `visit(record, parameters, end)` until that answers false. True when all records were whole and visited.
template <class Visitor>
bool ForEachRecord(ByteSpan records, Visitor visit)
{
    // Not every writer ends with a record that says so.
    for (ByteReader in(records); in.Remaining() > 0;) {
        const uint64_t words = in.U32LE();
        const WMFRecord record{in.U16LE()};
        // The end record's type is zero, so Ok() is tested too, lest a failed read pass for the
        // end.
        if (in.Ok() && record == WMFRecord::kEnd)
            break;
        // The count includes the record's own 3 words: 5 words leave 4 bytes of parameters. A
        // count below 3 wraps round to a huge size that the data cannot hold, so the read fails
        // and the walk ends.
        ByteReader parameters(in.Bytes(2 * (words - kRecordHeaderWords)));
        if (!in.Ok() || !visit(record, parameters, in.Position()))
            return false;
    }
    return true;
}

bool PlayRecords(const Layout& layout, Player& player)
{
    const float unit = 72 / layout.unitsPerInch;
    DeviceContext context(player, {TDXMatrix::Scaling(unit, unit)});
    // The viewport is as large as the first window, so a logical unit starts out as one device
    // unit, and a negative window extent flips its axis. A window set later is stretched over the
    // same viewport.
    context.Current().mapping = {
        .mode = MapMode::kAnisotropic, .window = layout.window, .viewport = {.extent = layout.Extent()}};
    WMFDecoder decoder(context);
    return ForEachRecord(layout.records, [&](WMFRecord record, ByteReader& in, size_t done) {
        decoder.Play(record, in);
        return player.GoesOn(done, layout.records.size());
    });
}

/// Finds how far to the right and down the marks reach.
class ReachPort final : public Port {
public:
    TDXRect reach;

private:
    // Half the stroke's width lies outside the outline, so it is added to the right and bottom
    // edges.
    void PaintShape(const Shape& shape, const Brush&) override
    {
        const TDXRect bounds = shape.matrix.Apply(shape.Outline()->Bounds());
        const float margin = shape.stroke ? shape.stroke->width / 2 : 0;
        reach = reach.Including({bounds.right + margin, bounds.bottom + margin});
    }
    void PaintImage(const Ref<Image>& image, const TDXMatrix& matrix, const Compositing&) override
    {
        PaintShape({image, matrix}, {});
    }
    // Clips are ignored, so marks count in full even where they would be cut off.
    void PushClip(const Shape&) override {}
    void PopClip() override {}
    void PushGroup(const Group&) override {}
    void PopGroup() override {}
};

// Converts the reach from points back to logical units and rounds up: 150.3 points at 96 units to
// the inch are 200.4 units, so 201.
TDXPoint ReachOf(ByteSpan records, float unitsPerInch)
{
    ReachPort port;
    Player player(port, {});
    PlayRecords({.unitsPerInch = unitsPerInch, .records = records}, player);
    return {std::ceil(port.reach.right * unitsPerInch / 72), std::ceil(port.reach.bottom * unitsPerInch / 72)};
}

/// Without a placeable header the picture is its first window, or else all that it draws.
Layout GuessLayout(ByteSpan records)
{
    constexpr float kScreenResolution = 96, kTwipsPerInch = 1440, kLargestScreen = 2400;
    std::optional<float> fixedUnits;
    std::optional<TDXPoint> extent;
    ForEachRecord(records, [&](WMFRecord record, ByteReader& in, size_t) {
        if (record == WMFRecord::kMapMode)
            fixedUnits = UnitsPerInch(MapMode{in.U16LE()});
        else if (record == WMFRecord::kWindowExtent)
            extent = ReadReversedPoint(in);
        // Stops at the first window extent, so a map mode set after it has no say in the scale.
        return !extent;
    });
    Layout layout{{.extent = extent ? *extent : ReachOf(records, fixedUnits.value_or(kScreenResolution))}, 0, records};
    const bool fitsScreen = std::max(layout.Extent().x, layout.Extent().y) <= kLargestScreen;
    // Without fixed units, 800 units count as screen pixels and make 600 points, while 3000 exceed
    // the limit, count as twips and make 150.
    layout.unitsPerInch = fixedUnits.value_or(fitsScreen ? kScreenResolution : kTwipsPerInch);
    return layout;
}

std::optional<Layout> ReadLayout(ByteSpan bytes)
{
    ByteReader in(bytes);
    Layout layout;
    if (in.U32LE() == kPlaceableKey) {
        in.Skip(2); // a handle
        const TDXRect box = ReadRect<int16_t>(in);
        layout = {{{box.left, box.top}, {box.Width(), box.Height()}}, float(in.U16LE())};
        in.Skip(6); // spare bytes, and a checksum that writers often get wrong
    } else {
        // The four bytes tested for the key already belong to the standard header, so they are
        // read again.
        in.Seek(0);
    }
    const uint16_t storage = in.U16LE(), headerWords = in.U16LE(), version = in.U16LE();
    in.Skip(12); // sizes and counts
    if (!in.Ok() || storage > 2 || headerWords != kHeaderWords || (version != 0x100 && version != 0x300))
        return std::nullopt;
    layout.records = in.Bytes(in.Remaining());
    // A placeable header with no scale or an empty box is passed over in favour of a guess.
    const bool isPlaced = layout.unitsPerInch > 0 && layout.Extent().x > 0 && layout.Extent().y > 0;
    return isPlaced ? layout : GuessLayout(layout.records);
}

} // namespace

std::optional<TDXPoint> WMFFormat::Measure(ByteSpan bytes) const
{
    const auto layout = ReadLayout(bytes);
    if (!layout)
        return std::nullopt;
    return TDXPoint{layout->Extent().x * 72 / layout->unitsPerInch, layout->Extent().y * 72 / layout->unitsPerInch};
}

bool WMFFormat::Play(ByteSpan bytes, Player& player) const
{
    // value() throws if ReadLayout rejects the header, so the bytes must be ones that Measure
    // accepts.
    return PlayRecords(ReadLayout(bytes).value(), player);
}

} // namespace Metafile
