/*
 * Stores a path as a list of verbs and a list of points that are matched only by their order: a
 * move or a line owns one point, a curve three, a close none. The drawing methods turn a first
 * line or curve into a move and ignore a first close. So a path that is not empty has a first
 * point, which `Bounds` relies on.
 */
#include "host/graphics/Path.h"

namespace {

// Most paths are a few segments long, and growing to that size step by step costs more than drawing them.
constexpr size_t kFirstCapacity = 8;

} // namespace

Ref<Path> Path::Rectangle(const TDXRect& rect)
{
    Ref<Path> path = MakeRef<Path>();
    path->AddRectangle(rect);
    return path;
}

void Path::Add(Verb verb, std::initializer_list<TDXPoint> points)
{
    if (IsEmpty()) {
        fVerbs.reserve(kFirstCapacity);
        fPoints.reserve(kFirstCapacity);
    }
    fVerbs.push_back(verb);
    fPoints.insert(fPoints.end(), points);
}

void Path::MoveTo(TDXPoint point)
{
    Add(Verb::kMove, {point});
}

void Path::LineTo(TDXPoint point)
{
    Add(IsEmpty() ? Verb::kMove : Verb::kLine, {point});
}

void Path::CurveTo(TDXPoint control1, TDXPoint control2, TDXPoint end)
{
    if (IsEmpty())
        MoveTo(end);
    else
        Add(Verb::kCurve, {control1, control2, end});
}

void Path::Close()
{
    if (!IsEmpty() && fVerbs.back() != Verb::kClose)
        fVerbs.push_back(Verb::kClose);
}

void Path::AddRectangle(const TDXRect& rect)
{
    MoveTo({rect.left, rect.top});
    LineTo({rect.right, rect.top});
    LineTo({rect.right, rect.bottom});
    LineTo({rect.left, rect.bottom});
    Close();
}

void Path::Append(const Path& other, const TDXMatrix& matrix)
{
    fVerbs.insert(fVerbs.end(), other.fVerbs.begin(), other.fVerbs.end());
    for (const TDXPoint point : other.fPoints)
        fPoints.push_back(matrix.Apply(point));
}

std::optional<TDXRect> Path::AsRectangle(const TDXMatrix& matrix) const
{
    const bool hasFourCorners = fPoints.size() == 4 || (fPoints.size() == 5 && fPoints[4] == fPoints[0]);
    // Four points need three lines and five need four. That leaves exactly one point for the move,
    // and none for a curve or a second subpath.
    if (!hasFourCorners || std::count(fVerbs.begin(), fVerbs.end(), Verb::kLine) != std::ssize(fPoints) - 1)
        return std::nullopt;
    const TDXPoint a = matrix.Apply(fPoints[0]), c = matrix.Apply(fPoints[2]);
    const TDXPoint b = matrix.Apply(fPoints[1]), d = matrix.Apply(fPoints[3]);
    const TDXPoint beside{c.x, a.y}, above{a.x, c.y};
    // A quarter turn or a mirroring can swap the two neighbours of `a`, so both ways round count.
    // The comparison is exact: the slightest skew gives nothing.
    if (!(b == beside && d == above) && !(b == above && d == beside))
        return std::nullopt;
    return TDXRect{a.x, a.y, a.x, a.y}.Including(c);
}

TDXRect Path::Bounds() const
{
    if (IsEmpty())
        return {};
    // Starting from the first point, not from zeros, keeps the origin out of the bounds of a path
    // that lies elsewhere.
    TDXRect bounds{fPoints[0].x, fPoints[0].y, fPoints[0].x, fPoints[0].y};
    for (const TDXPoint point : fPoints)
        bounds = bounds.Including(point);
    return bounds;
}

Ref<Path> Path::Transformed(const TDXMatrix& matrix) const
{
    Ref<Path> copy = MakeRef<Path>();
    copy->Append(*this, matrix);
    return copy;
}
