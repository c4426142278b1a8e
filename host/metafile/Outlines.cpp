/*
 * Builds the paths of the picture formats from lines and cubic curves. Round shapes go through
 * AddArc, which works on the unit circle and maps the result onto the box, so an ellipse needs no
 * formulas of its own. Polylines and arcs without a MoveTo count on the first LineTo to start the
 * path.
 */
#include "host/metafile/Outlines.h"

namespace Metafile {

namespace {

constexpr float kQuarterTurn = kHalfTurn / 2;
constexpr TDXRect kUnitCircle{-1, -1, 1, 1};

/// Draws a line to the start of the arc, and then the arc as curves of up to a quarter turn.
void AddArc(Path& path, const TDXRect& box, float start, float sweep)
{
    // A sweep that is not finite becomes 0, which leaves just the line to the start. A sweep of
    // 100 degrees makes ceil(100 / 90) = 2 curves of 50 degrees.
    sweep = std::isfinite(sweep) ? std::clamp(sweep, -2 * kHalfTurn, 2 * kHalfTurn) : 0;
    const int count = int(std::ceil(std::abs(sweep) / kQuarterTurn));
    path.LineTo(PointAt(box, start));
    for (int i = 0; i < count; ++i) {
        const float step = sweep / float(count), from = start + float(i) * step;
        // With handles of this length a cubic curve follows the unit circle closely; for a quarter
        // turn it is 4 * tan(22.5 degrees) / 3, about 0.552.
        const float handle = 4 * std::tan(step / 4) / 3;
        const auto beside = [&](float angle, float length) {
            return Rotation(angle).Then(MapOnto(kUnitCircle, box)).Apply(TDXPoint{1, length});
        };
        path.CurveTo(beside(from, handle), beside(from + step, -handle), PointAt(box, from + step));
    }
}

} // namespace

TDXRect InOrder(const TDXRect& rect)
{
    return TDXRect{rect.left, rect.top, rect.left, rect.top}.Including({rect.right, rect.bottom});
}

TDXMatrix MapOnto(const TDXRect& from, const TDXRect& to)
{
    const float x = to.Width() / from.Width(), y = to.Height() / from.Height();
    return {x, 0, 0, y, to.left - from.left * x, to.top - from.top * y};
}

TDXMatrix Rotation(float angle)
{
    return {std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle)};
}

TDXPoint MapDistance(const TDXMatrix& matrix, TDXPoint distance)
{
    return TDXMatrix{matrix.a, matrix.b, matrix.c, matrix.d}.Apply(distance);
}

float AngleOf(const TDXRect& box, TDXPoint point)
{
    // Multiplying by the opposite side gives the same angle as dividing by the own one, without a
    // division by 0. In a box from 0, 0 to 4, 2 the point 3, 1.5 gives atan2(4, 4), 45 degrees.
    return std::atan2((2 * point.y - box.top - box.bottom) * box.Width(),
                      (2 * point.x - box.left - box.right) * box.Height());
}

TDXPoint PointAt(const TDXRect& box, float angle)
{
    return MapOnto(kUnitCircle, box).Apply(TDXPoint{std::cos(angle), std::sin(angle)});
}

Ref<Path> Arc(const TDXRect& box, float start, float sweep, ArcEnds ends)
{
    const auto path = MakeRef<Path>();
    if (ends == ArcEnds::kPie)
        path->MoveTo({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    AddArc(*path, box, start, sweep);
    if (ends != ArcEnds::kOpen)
        path->Close();
    return path;
}

Ref<Path> Ellipse(const TDXRect& box)
{
    return Arc(box, 0, 2 * kHalfTurn, ArcEnds::kChord);
}

Ref<Path> RoundRectangle(const TDXRect& box, TDXPoint corner)
{
    const float width = std::min(std::abs(corner.x), box.Width()), height = std::min(std::abs(corner.y), box.Height());
    const float right = box.right - width, bottom = box.bottom - height;
    const auto path = MakeRef<Path>();
    float angle = 0;
    // Bottom right, bottom left, top left, top right: the line that opens an arc in AddArc draws
    // the straight side before it.
    for (const TDXPoint at : {TDXPoint{right, bottom}, {box.left, bottom}, {box.left, box.top}, {right, box.top}}) {
        AddArc(*path, {at.x, at.y, at.x + width, at.y + height}, angle, kQuarterTurn);
        angle += kQuarterTurn;
    }
    path->Close();
    return path;
}

Ref<Path> Polyline(std::span<const TDXPoint> points)
{
    const auto path = MakeRef<Path>();
    for (const TDXPoint point : points)
        path->LineTo(point);
    return path;
}

Ref<Path> Polygon(std::span<const TDXPoint> points)
{
    const Ref<Path> path = Polyline(points);
    path->Close();
    return path;
}

Ref<Path> Beziers(std::span<const TDXPoint> points)
{
    const Ref<Path> path = Polyline(points.first(points.empty() ? 0 : 1));
    // Points that do not fill a last group of three are left out: of six points, one starts the
    // path, three make a curve and two are dropped.
    for (size_t i = 1; i + 2 < points.size(); i += 3)
        path->CurveTo(points[i], points[i + 1], points[i + 2]);
    return path;
}

} // namespace Metafile
