// The geometry that the formats share. Angles are radians from the x axis towards the y axis, measured as if an ellipse
// were a circle.
#pragma once

#include "host/graphics/Path.h"

#include <numbers>
#include <span>

namespace Metafile {

inline constexpr float kHalfTurn = std::numbers::pi_v<float>;
inline constexpr float kDegree = kHalfTurn / 180;

TDXRect InOrder(const TDXRect& rect);
/// Takes each corner of `from` to that corner of `to`.
TDXMatrix MapOnto(const TDXRect& from, const TDXRect& to);
TDXMatrix Rotation(float angle);
/// Where the matrix takes a distance, which has no place to be moved from.
TDXPoint MapDistance(const TDXMatrix& matrix, TDXPoint distance);

/// The angle at which the point lies, seen from the middle of the ellipse in `box`.
float AngleOf(const TDXRect& box, TDXPoint point);
TDXPoint PointAt(const TDXRect& box, float angle);

enum class ArcEnds { kOpen, kChord, kPie };

/// Part of the ellipse in `box`, at most a whole turn.
Ref<Path> Arc(const TDXRect& box, float start, float sweep, ArcEnds ends);
Ref<Path> Ellipse(const TDXRect& box);
/// `corner` is the width and height of the ellipse that rounds the corners.
Ref<Path> RoundRectangle(const TDXRect& box, TDXPoint corner);
Ref<Path> Polyline(std::span<const TDXPoint> points);
Ref<Path> Polygon(std::span<const TDXPoint> points);
/// A first point, and three more for each curve.
Ref<Path> Beziers(std::span<const TDXPoint> points);

} // namespace Metafile
