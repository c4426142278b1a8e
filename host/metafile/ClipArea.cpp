/*
 * Keeps a clip as a shared list of filled shapes whose common area is where marks may fall, so an
 * empty list means everywhere. Changes go into a copy of the list, which Of then wraps, so clips
 * that share the old list are not affected.
 */
#include "host/metafile/ClipArea.h"

namespace Metafile {

namespace {

/// Each path costs a raster port a mask, so any beyond these are let go.
constexpr size_t kMostPaths = 64;
constexpr TDXRect kEverywhere{-1e5, -1e5, 1e5, 1e5};

std::optional<TDXRect> RectangleOf(const Shape& shape)
{
    return shape.Outline()->AsRectangle(shape.matrix);
}

Ref<Path> Overlap(const TDXRect& one, const TDXRect& other)
{
    const float left = std::max(one.left, other.left), top = std::max(one.top, other.top);
    // The outer max keeps rectangles that do not meet from turning inside out: spans 0 to 10 and
    // 20 to 30 give left 20 and right max(20, 10) = 20, an empty rectangle.
    return Path::Rectangle({left, top, std::max(left, std::min(one.right, other.right)),
                            std::max(top, std::min(one.bottom, other.bottom))});
}

Ref<Path> Together(const Shape& one, const Shape& other)
{
    const Ref<Path> path = one.Outline()->Transformed(one.matrix);
    path->Append(*other.Outline(), other.matrix);
    return path;
}

} // namespace

ClipArea ClipArea::Of(std::vector<Shape> shapes)
{
    ClipArea area;
    area.fShapes = std::make_shared<std::vector<Shape>>(std::move(shapes));
    return area;
}

ClipArea ClipArea::Within(const Shape& shape) const
{
    std::vector<Shape> shapes = Shapes();
    const auto rect = RectangleOf(shape);
    // Only the last shape is tried for a merge, so nested rectangles set in a row stay one entry.
    const auto last = rect && !shapes.empty() ? RectangleOf(shapes.back()) : std::nullopt;
    if (last)
        shapes.back() = {Overlap(*last, *rect)};
    else if (shapes.size() < kMostPaths)
        shapes.push_back(shape);
    return Of(std::move(shapes));
}

ClipArea ClipArea::Without(const Shape& shape) const
{
    return Within({.figure = Together({Path::Rectangle(kEverywhere)}, shape), .rule = TDXFillRule::kEvenOdd});
}

ClipArea ClipArea::Joined(const Shape& shape) const
{
    std::vector<Shape> shapes = Shapes();
    // The shape joins every entry because (A and B) or S is the same as (A or S) and (B or S).
    for (Shape& each : shapes)
        each = {Together(each, shape)};
    return Of(std::move(shapes));
}

ClipArea ClipArea::Moved(TDXPoint offset) const
{
    std::vector<Shape> shapes = Shapes();
    for (Shape& each : shapes)
        each.matrix = each.matrix.Then(TDXMatrix::Translation(offset.x, offset.y));
    return Of(std::move(shapes));
}

} // namespace Metafile
