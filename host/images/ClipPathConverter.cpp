/*
 * Turns the binary records of a clipping path into an `IPathGeometry`. `ReadSubpaths` gathers the
 * knots into subpaths, already transformed, and `Convert` then hands them to the path. The boss
 * table at the end makes the converter available under its interface.
 */
#include "host/core/BossTable.h"
#include "sdk/document/IPathGeometry.h"
#include "sdk/images/RXResources.h"
#include "sdk/objects/CXoUnknown.h"

namespace {

// Two bytes of kind and three points of two 32-bit numbers: 2 + 3 * 8 = 26.
constexpr size_t kRecordSize = 26;

// The values are those stored in the records, so the order must not change.
enum class RecordKind : uint16_t {
    kClosedSubpath,
    kClosedSmoothKnot,
    kClosedCornerKnot,
    kOpenSubpath,
    kOpenSmoothKnot,
    kOpenCornerKnot,
};

struct Subpath {
    bool closed = false;
    std::vector<XoPathPoint> knots;
};

XoPoint ReadPoint(ByteReader& in)
{
    // The vertical coordinate is stored first, so it has to be read in a statement of its own.
    const XoReal vertical = in.I32BE();
    return {static_cast<XoReal>(in.I32BE()), vertical};
}

std::vector<Subpath> ReadSubpaths(ByteSpan records, const XoMatrix& matrix)
{
    std::vector<Subpath> subpaths;
    for (ByteReader all(records); all.Remaining() >= kRecordSize;) {
        // A reader for each record keeps the next one aligned, although a subpath record is read
        // for its kind alone. A remainder shorter than a record is ignored.
        ByteReader in(all.Bytes(kRecordSize));
        const RecordKind kind{in.U16BE()};
        if (kind == RecordKind::kClosedSubpath || kind == RecordKind::kOpenSubpath) {
            subpaths.push_back({.closed = kind == RecordKind::kClosedSubpath});
        } else if (kind <= RecordKind::kOpenCornerKnot && !subpaths.empty()) {
            const bool smooth = kind == RecordKind::kClosedSmoothKnot || kind == RecordKind::kOpenSmoothKnot;
            // Knots before the first subpath are dropped. Braces evaluate in order, so the three
            // points are read as they are stored.
            subpaths.back().knots.push_back({.type = smooth ? XoPathPoint::kSmooth : XoPathPoint::kCorner,
                                             .in = matrix.Transform(ReadPoint(in)),
                                             .anchor = matrix.Transform(ReadPoint(in)),
                                             .out = matrix.Transform(ReadPoint(in))});
        }
    }
    std::erase_if(subpaths, [](const Subpath& subpath) { return subpath.knots.empty(); });
    return subpaths;
}

class ClipPathConverter final : public CXoUnknown<IClipPathConverter> {
public:
    using CXoUnknown::CXoUnknown;

    // The coordinates are raw integers that `scale` must bring to the path's units: 10 across at
    // scale 2 and origin 100 becomes 120. Without knots the result is false and `path` keeps its
    // content.
    bool Convert(ByteSpan records, const XoPoint& scale, const XoPoint& origin, IPathGeometry* path) const override
    {
        const std::vector<Subpath> subpaths = ReadSubpaths(records, {scale.x, 0, 0, scale.y, origin.x, origin.y});
        if (subpaths.empty())
            return false;
        path->Clear();
        for (const Subpath& subpath : subpaths) {
            const int32_t index = path->AddSubpath();
            for (const XoPathPoint& knot : subpath.knots)
                path->AppendPoint(index, knot);
            if (subpath.closed)
                path->CloseSubpath(index);
        }
        return true;
    }
};

HOST_IMPLEMENTATION(ClipPathConverter);

const BossTable kBosses{Boss(kClipPathConverterBoss, {{IID_ICLIPPATHCONVERTER, Host("ClipPathConverter")}})};

} // namespace
