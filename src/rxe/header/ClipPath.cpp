/*
 * Reads the editor's path records into a clipping path and replays it to a callback.
 * ReadPathRecords prefers a path made by the host services and parses the records itself only if
 * there is none. Replay follows the same choice: it walks the host path, emits the parsed subpaths
 * directly, or has a path finder combine them first when the even-odd rule alone would give
 * another area. Coordinates are fractions of the image throughout.
 */
#include "rxe/header/ClipPath.h"

#include <algorithm>

namespace RXE {
namespace {

using Knot = ClipPath::Knot;
using Point = ClipPath::Point;
using Subpath = ClipPath::Subpath;

// A selector of 2 bytes and room for three points of two 4-byte coordinates: 2 + 3 * 8 = 26.
constexpr size_t kRecordSize = 26;
constexpr double kCombiningPrecision = 10000000.0;

enum Selector : uint16_t {
    kClosedLength = 0,
    kOpenLength = 3,
    /// The selectors below this one that are not lengths are knots.
    kFirstUnused = 6,
    kLastUnused = 8,
};

Point ReadPoint(ByteReader& record)
{
    // The numbers are fixed-point with 24 fractional bits, so 0x00800000 is 0.5. The vertical
    // coordinate is stored first.
    constexpr float kFixedOne = 1 << 24;
    const float y = static_cast<float>(record.I32BE()) / kFixedOne;
    const float x = static_cast<float>(record.I32BE()) / kFixedOne;
    return {x, y};
}

Subpath ReadLengthRecord(ByteReader& record, bool isOpen, size_t knots)
{
    constexpr uint16_t kFlagged = 2;
    // The fields must be read in stored order: the caller has taken the knot count, and the
    // operation comes before the flag.
    const PathOperation operation{record.U16BE()};
    return {.isOpen = isOpen,
            .flag = record.U16BE() == kFlagged,
            .operation = operation <= PathOperation::kIntersect ? operation : PathOperation::kExclusiveOr,
            .knots = std::vector<Knot>(knots)};
}

std::optional<std::vector<Subpath>> ParseSubpaths(ByteSpan records)
{
    std::vector<Subpath> subpaths;
    // The knots of the latest subpath that still await a record. It stays valid when the outer
    // vector grows, because moving a subpath keeps its knot buffer.
    std::span<Knot> unfilled;
    size_t unclaimedRecords = records.size() / kRecordSize;
    for (ByteReader in(records); in.Remaining() != 0;) {
        ByteReader record(in.Bytes(kRecordSize));
        const uint16_t selector = record.U16BE();
        if (selector == kClosedLength || selector == kOpenLength) {
            const size_t knots = record.U16BE();
            // A length record claims itself and its knots before memory is set aside for them. Of
            // three records, the first may announce two knots but not three.
            if (1 + knots > unclaimedRecords)
                return std::nullopt;
            unclaimedRecords -= 1 + knots;
            unfilled = subpaths.emplace_back(ReadLengthRecord(record, selector == kOpenLength, knots)).knots;
        } else if (selector < kFirstUnused && !unfilled.empty()) {
            // Braces evaluate from left to right, so the points are read as before, anchor and
            // after.
            unfilled.front() = {ReadPoint(record), ReadPoint(record), ReadPoint(record)};
            unfilled = unfilled.subspan(1);
        } else if (selector < kFirstUnused || selector > kLastUnused) {
            // A knot that no length record announced, or a selector above 8, makes the path
            // malformed. Selectors 6 to 8 are skipped.
            return std::nullopt;
        }
    }
    return subpaths;
}

/// Even an open subpath gets the segment back to its first knot.
void Emit(const Subpath& subpath, RXEPathCallback& out)
{
    const std::vector<Knot>& knots = subpath.knots;
    if (knots.empty())
        return;
    out.MoveTo(knots.front().anchor.x, knots.front().anchor.y);
    for (size_t index = 0; index < knots.size(); ++index) {
        const Knot& from = knots[index];
        // The remainder leads from the last knot back to the first.
        const Knot& to = knots[(index + 1) % knots.size()];
        // The segment is straight if the handles on both its ends lie on their anchors.
        if (from.after == from.anchor && to.before == to.anchor)
            out.LineTo(to.anchor.x, to.anchor.y);
        else
            out.CurveTo(from.after.x, from.after.y, to.before.x, to.before.y, to.anchor.x, to.anchor.y);
    }
    if (!subpath.isOpen)
        out.ClosePath();
}

bool AddWholeImage(RXEPathFinder& finder, bool flag)
{
    if (!finder.BeginSubpath(flag))
        return false;
    // The unit square covers the whole image, since coordinates are fractions of its size.
    finder.MoveTo(0, 0);
    finder.LineTo(0, 1);
    finder.LineTo(1, 1);
    finder.LineTo(1, 0);
    finder.ClosePath();
    return finder.EndSubpath(PathOperation::kUnion);
}

bool AddSubpath(RXEPathFinder& finder, const Subpath& subpath)
{
    if (!finder.BeginSubpath(subpath.flag))
        return false;
    Emit(subpath, finder);
    return finder.EndSubpath(subpath.operation);
}

} // namespace

bool ClipPath::ReadPathRecords(ByteSpan records, ImageSize size)
{
    // Checked before anything is cleared, so records of a wrong length leave the former path in
    // place; later failures leave it empty.
    if (records.size() % kRecordSize != 0)
        return false;
    fSubpaths.clear();
    fHostPath = fServices ? fServices->NewHostPath(records, size) : Ref<RXEHostPath>();
    if (fHostPath)
        return true;
    auto subpaths = ParseSubpaths(records);
    if (!subpaths || records.empty())
        return false;
    fSubpaths = std::move(*subpaths);
    return true;
}

bool ClipPath::Replay(RXEPathCallback& callback) const
{
    if (fHostPath)
        return fHostPath->Walk(callback);
    if (NeedsCombining())
        return Combine(callback);
    for (const Subpath& subpath : fSubpaths)
        Emit(subpath, callback);
    return !fSubpaths.empty();
}

bool ClipPath::NeedsCombining() const
{
    // A lone subpath counts as its own area, except that a subtracted one means the image without
    // it.
    if (fSubpaths.size() == 1)
        return fSubpaths.front().operation == PathOperation::kSubtract;
    // Filling by the even-odd rule already equals exclusive or: two overlapping squares lose their
    // overlap either way. Any other operation, or a flag, needs the path finder.
    return std::any_of(fSubpaths.begin(), fSubpaths.end(), [](const Subpath& subpath) {
        return subpath.flag || subpath.operation != PathOperation::kExclusiveOr;
    });
}

bool ClipPath::Combine(RXEPathCallback& callback) const
{
    const Ref<RXEPathFinder> finder = fServices ? fServices->NewPathFinder() : Ref<RXEPathFinder>();
    if (!finder)
        return false;
    finder->Start(kCombiningPrecision);

    // There is at least one subpath here, since NeedsCombining is false for an empty path.
    const Subpath& first = fSubpaths.front();
    // A first subpath that subtracts or intersects needs something to act on, so the whole image
    // goes in before it.
    const bool cutsFromImage =
        first.operation == PathOperation::kSubtract || first.operation == PathOperation::kIntersect;
    if (cutsFromImage && !AddWholeImage(*finder, first.flag))
        return false;
    for (const Subpath& subpath : fSubpaths)
        if (!AddSubpath(*finder, subpath))
            return false;
    // Delivered only after every subpath was accepted, so a failure above leaves the callback
    // without a partial path.
    finder->Deliver(callback);
    return true;
}

} // namespace RXE
