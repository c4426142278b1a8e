#include "host/graphics/TouchedPixels.h"

#include <map>
#include <span>

namespace {

/// In pixels: a subpath no thicker than this across its length lies on one line.
constexpr float kFlat = 1.0F / 1024;
/// Bounds the rows of pixels that one shape's lines may cover, whatever a file claims.
constexpr size_t kMostRuns = size_t(1) << 22;

/// A row of touched pixels, from `left` to just before `right`.
struct Run {
    int32_t row;
    int32_t left;
    int32_t right;

    bool operator<(const Run& other) const
    {
        return std::tie(row, left, right) < std::tie(other.row, other.left, other.right);
    }
};

/// The ends of the line along the middle of the points, when they lie within `thickness` of it, or else nothing.
/// Control points count, since a curve lies inside them. The line runs along their longest axis.
std::optional<std::pair<TDXPoint, TDXPoint>> LineOf(std::span<const TDXPoint> points, double thickness)
{
    double cx = 0, cy = 0;
    for (const TDXPoint point : points) {
        cx += point.x;
        cy += point.y;
    }
    cx /= double(points.size());
    cy /= double(points.size());
    double xx = 0, yy = 0, xy = 0;
    for (const TDXPoint point : points) {
        xx += (point.x - cx) * (point.x - cx);
        yy += (point.y - cy) * (point.y - cy);
        xy += (point.x - cx) * (point.y - cy);
    }
    const double angle = std::atan2(2 * xy, xx - yy) / 2, ux = std::cos(angle), uy = std::sin(angle);
    double first = INFINITY, last = -INFINITY, low = INFINITY, high = -INFINITY;
    for (const TDXPoint point : points) {
        const double along = (point.x - cx) * ux + (point.y - cy) * uy,
                     across = (point.y - cy) * ux - (point.x - cx) * uy;
        first = std::min(first, along);
        last = std::max(last, along);
        low = std::min(low, across);
        high = std::max(high, across);
    }
    if (!(high - low <= thickness))
        return std::nullopt;
    const double middle = (low + high) / 2;
    const auto at = [&](double along) {
        return TDXPoint{float(cx + along * ux - middle * uy), float(cy + along * uy + middle * ux)};
    };
    return std::pair(at(first), at(last));
}

/// The points of the shape's subpaths in the space that its matrix maps to, each subpath with the end of its points
/// and whether it draws any segment.
struct Subpaths {
    struct Subpath {
        size_t end;
        bool drawn;
    };
    std::vector<TDXPoint> points;
    std::vector<Subpath> subpaths;

    explicit Subpaths(const Shape& shape, const Path& path)
    {
        path.ForEachSegment([&](Path::Verb verb, const TDXPoint* given) {
            if (verb == Path::Verb::kMove || subpaths.empty())
                subpaths.push_back({points.size(), false});
            subpaths.back().drawn |= verb != Path::Verb::kMove;
            for (int32_t i = 0, count = PointCount(verb); i < count; ++i)
                points.push_back(shape.matrix.Apply(given[i]));
            subpaths.back().end = points.size();
        });
    }

    static int32_t PointCount(Path::Verb verb)
    {
        return verb == Path::Verb::kCurve ? 3 : verb == Path::Verb::kClose ? 0 : 1;
    }

    /// The points of each subpath that draws a segment, with its index.
    template <class Visitor>
    void ForEachDrawn(Visitor&& visit) const
    {
        for (size_t i = 0, start = 0; i < subpaths.size(); start = subpaths[i++].end) {
            const std::span<const TDXPoint> own(points.data() + start, subpaths[i].end - start);
            if (!own.empty() && subpaths[i].drawn)
                visit(i, own);
        }
    }

    /// Adds to `into` the subpaths that `keep` answers true for, as they are in the mapped space.
    template <class Keep>
    void CopyInto(const Path& path, Path& into, Keep&& keep) const
    {
        size_t subpath = 0, point = 0;
        path.ForEachSegment([&](Path::Verb verb, const TDXPoint*) {
            // As above, where the first segment is always a move.
            if (verb == Path::Verb::kMove && point > 0)
                ++subpath;
            const TDXPoint* mapped = points.data() + point;
            point += PointCount(verb);
            if (!keep(subpath))
                return;
            switch (verb) {
            case Path::Verb::kMove:
                return into.MoveTo(*mapped);
            case Path::Verb::kLine:
                return into.LineTo(*mapped);
            case Path::Verb::kCurve:
                return into.CurveTo(mapped[0], mapped[1], mapped[2]);
            case Path::Verb::kClose:
                return into.Close();
            }
        });
    }
};

/// Adds the pixels that the line from `a` to `b` touches, one run for each row, within the rows and columns of `area`.
void AddRuns(TDXPoint a, TDXPoint b, const TDXIntRect& area, std::vector<Run>& runs)
{
    if (a.y > b.y)
        std::swap(a, b);
    const float firstRow = std::max(std::floor(a.y), float(area.top));
    const float lastRow = std::min(std::floor(b.y), float(area.bottom - 1));
    for (float row = firstRow; row <= lastRow && runs.size() < kMostRuns; ++row) {
        float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
        if (b.y > a.y) {
            const auto xAt = [&](float y) { return a.x + (b.x - a.x) * (std::clamp(y, a.y, b.y) - a.y) / (b.y - a.y); };
            left = std::min(xAt(row), xAt(row + 1));
            right = std::max(xAt(row), xAt(row + 1));
        }
        const float first = std::max(std::floor(left), float(area.left));
        const float last = std::min(std::max(std::ceil(right), std::floor(left) + 1), float(area.right));
        if (first < last)
            runs.push_back({int32_t(row), int32_t(first), int32_t(last)});
    }
}

/// Joins the runs into rectangles that do not overlap: runs of one row that meet become one, and equal runs of rows
/// that follow each other become one rectangle.
void AddRectangles(std::vector<Run>& runs, bool reversed, Path& path)
{
    std::sort(runs.begin(), runs.end());
    std::vector<Run> joined;
    for (const Run& run : runs) {
        if (!joined.empty() && joined.back().row == run.row && run.left <= joined.back().right)
            joined.back().right = std::max(joined.back().right, run.right);
        else
            joined.push_back(run);
    }
    // Each open rectangle, by its columns, with its first row; it stays open while the row after it has the same run.
    std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> open;
    const auto close = [&](int32_t left, int32_t right, int32_t top, int32_t bottom) {
        const TDXRect rect{float(left), float(top), float(right), float(bottom)};
        if (!reversed)
            return path.AddRectangle(rect);
        path.MoveTo({rect.left, rect.top});
        path.LineTo({rect.left, rect.bottom});
        path.LineTo({rect.right, rect.bottom});
        path.LineTo({rect.right, rect.top});
        path.Close();
    };
    for (size_t at = 0; at < joined.size();) {
        const int32_t row = joined[at].row;
        std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> next;
        for (; at < joined.size() && joined[at].row == row; ++at) {
            const std::pair columns(joined[at].left, joined[at].right);
            const auto continued = open.find(columns);
            const bool continues = continued != open.end() && continued->second.second == row;
            next[columns] = {continues ? continued->second.first : row, row + 1};
            if (continues)
                open.erase(continued);
        }
        for (const auto& [columns, rows] : open)
            close(columns.first, columns.second, rows.first, rows.second);
        open = std::move(next);
    }
    for (const auto& [columns, rows] : open)
        close(columns.first, columns.second, rows.first, rows.second);
}

} // namespace

std::optional<Shape> WithTouchedPixels(const Shape& shape, const TDXRect& area)
{
    const Path* path = shape.stroke ? nullptr : shape.As<Path>();
    if (!path)
        return std::nullopt;
    const Subpaths all(shape, *path);

    const TDXIntRect pixels{
        int32_t(std::max(std::floor(area.left), -1e9F)), int32_t(std::max(std::floor(area.top), -1e9F)),
        int32_t(std::min(std::ceil(area.right), 1e9F)), int32_t(std::min(std::ceil(area.bottom), 1e9F))};
    std::vector<Run> runs;
    std::vector<bool> isLine(all.subpaths.size());
    double twiceArea = 0;
    all.ForEachDrawn([&](size_t i, std::span<const TDXPoint> own) {
        if (const auto line = LineOf(own, kFlat)) {
            isLine[i] = true;
            return AddRuns(line->first, line->second, pixels, runs);
        }
        for (size_t k = 0; k < own.size(); ++k) {
            const TDXPoint from = own[k], to = own[(k + 1) % own.size()];
            twiceArea += double(from.x) * to.y - double(to.x) * from.y;
        }
    });
    if (std::find(isLine.begin(), isLine.end(), true) == isLine.end())
        return std::nullopt;

    // The subpaths that enclose some area stay as they are, mapped into device space.
    const Ref<Path> covered = MakeRef<Path>();
    all.CopyInto(*path, *covered, [&](size_t subpath) { return !isLine[subpath]; });
    // Turned as the rest of the shape mostly is, the pixels add to it under the non-zero rule too.
    AddRectangles(runs, twiceArea < 0, *covered);
    Shape result = shape;
    result.figure = covered;
    result.matrix = {};
    return result;
}

std::optional<Shape> WithThinSubpathsAsLines(const Shape& shape, float thickness)
{
    const Path* path = shape.stroke ? nullptr : shape.As<Path>();
    if (!path)
        return std::nullopt;
    const Subpaths all(shape, *path);
    std::vector<std::optional<std::pair<TDXPoint, TDXPoint>>> lines(all.subpaths.size());
    all.ForEachDrawn([&](size_t i, std::span<const TDXPoint> own) {
        if (const auto line = LineOf(own, thickness); line && !LineOf(own, kFlat))
            lines[i] = line;
    });
    if (std::none_of(lines.begin(), lines.end(), [](const auto& line) { return line.has_value(); }))
        return std::nullopt;

    const Ref<Path> thinned = MakeRef<Path>();
    all.CopyInto(*path, *thinned, [&](size_t subpath) { return !lines[subpath]; });
    for (const auto& line : lines) {
        if (!line)
            continue;
        thinned->MoveTo(line->first);
        thinned->LineTo(line->second);
        thinned->Close();
    }
    Shape result = shape;
    result.figure = thinned;
    result.matrix = {};
    return result;
}
