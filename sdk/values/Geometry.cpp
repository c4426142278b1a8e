/*
 * Computes with points, rectangles and affine matrices. Points act as row vectors, so a product
 * applies its left factor first, and mapping and inversion rely on that order.
 */
#include "sdk/values/Geometry.h"

#include "sdk/streams/IXoStream.h"

#include <algorithm>

void XoPoint::ReadWrite(IXoStream* stream)
{
    stream->XferAll(x, y);
}

XoRect XoRect::Spanning(const XoPoint& a, const XoPoint& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

XoRect XoRect::GrownBy(const XoRect& outsets) const
{
    return {left - outsets.left, top - outsets.top, right + outsets.right, bottom + outsets.bottom};
}

XoRect XoRect::Union(const XoRect& other) const
{
    // Empty rectangles count too: joining {0, 0, 0, 0} with {10, 10, 20, 20} gives {0, 0, 20, 20}.
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

bool XoRect::Touches(const XoRect& other) const
{
    return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
}

void XoRect::ReadWrite(IXoStream* stream)
{
    stream->XferAll(left, top, right, bottom);
}

XoMatrix XoMatrix::Mapping(const XoRect& from, const XoRect& to)
{
    const auto ratio = [](XoReal wanted, XoReal had) { return NearlyEqual(had, 0) ? 1 : wanted / had; };
    // Moving the corner to the origin first keeps the scale from shifting it. From x 10..30 to
    // 5..45 the ratio is 2, so 30 becomes 20, 40, then 45.
    return Translation(-from.left, -from.top)
        .Scale(ratio(to.Width(), from.Width()), ratio(to.Height(), from.Height()))
        .Translate(to.left, to.top);
}

XoMatrix XoMatrix::operator*(const XoMatrix& next) const
{
    const XoPoint origin = next.Transform(XoPoint{tx, ty});
    return {a * next.a + b * next.c,
            a * next.b + b * next.d,
            c * next.a + d * next.c,
            c * next.b + d * next.d,
            origin.x,
            origin.y};
}

bool XoMatrix::IsSingular() const
{
    // Also true when the determinant is subnormal, infinite or not a number.
    return !std::isnormal(a * d - b * c);
}

XoMatrix XoMatrix::Inverse() const
{
    if (IsSingular())
        return {};
    const XoReal determinant = a * d - b * c;
    // Undoes the translation before the linear part: with scale 2 and tx 10, 14 becomes 4, then 2.
    return Translation(-tx, -ty) * XoMatrix{d / determinant, -b / determinant, -c / determinant, a / determinant, 0, 0};
}

XoRect XoMatrix::Transform(const XoRect& rect) const
{
    const XoPoint rightTop{rect.right, rect.top}, leftBottom{rect.left, rect.bottom};
    // Under rotation or skew any corner can be outermost, so both diagonals are spanned.
    return XoRect::Spanning(Transform(rect.LeftTop()), Transform(rect.RightBottom()))
        .Union(XoRect::Spanning(Transform(rightTop), Transform(leftBottom)));
}

void XoMatrix::ReadWrite(IXoStream* stream)
{
    stream->XferAll(a, b, c, d, tx, ty);
}
