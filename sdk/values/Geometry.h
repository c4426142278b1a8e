#pragma once

#include <cmath>

class IXoStream;

using XoReal = double;

/// Reals closer than this count as equal.
inline constexpr XoReal kRealTolerance = 1e-8;

inline bool NearlyEqual(XoReal a, XoReal b)
{
    return std::fabs(a - b) < kRealTolerance;
}

struct XoPoint {
    XoReal x = 0;
    XoReal y = 0;

    XoPoint operator+(const XoPoint& other) const { return {x + other.x, y + other.y}; }
    XoPoint operator-(const XoPoint& other) const { return {x - other.x, y - other.y}; }
    bool operator==(const XoPoint& other) const { return NearlyEqual(x, other.x) && NearlyEqual(y, other.y); }
    void ReadWrite(IXoStream* stream);
};

/// A rectangle. On a page y grows downwards; the edges are kept as they are given, so see `Normalized`.
struct XoRect {
    XoReal left = 0;
    XoReal top = 0;
    XoReal right = 0;
    XoReal bottom = 0;

    /// The smallest rectangle that holds both points.
    static XoRect Spanning(const XoPoint& a, const XoPoint& b);

    XoReal Width() const { return right - left; }
    XoReal Height() const { return bottom - top; }
    XoPoint LeftTop() const { return {left, top}; }
    XoPoint RightBottom() const { return {right, bottom}; }
    bool IsEmpty() const { return !(Width() >= kRealTolerance && Height() >= kRealTolerance); }

    /// The same area with left <= right and top <= bottom.
    XoRect Normalized() const { return Spanning(LeftTop(), RightBottom()); }
    XoRect MovedBy(const XoPoint& by) const { return {left + by.x, top + by.y, right + by.x, bottom + by.y}; }
    /// Grown on each side by that side of `outsets`.
    XoRect GrownBy(const XoRect& outsets) const;
    XoRect Union(const XoRect& other) const;
    bool Touches(const XoRect& other) const;

    bool operator==(const XoRect& other) const
    {
        return LeftTop() == other.LeftTop() && RightBottom() == other.RightBottom();
    }
    void ReadWrite(IXoStream* stream);
};

/// An affine transformation as in PostScript: x' = a x + c y + tx, y' = b x + d y + ty.
struct XoMatrix {
    XoReal a = 1;
    XoReal b = 0;
    XoReal c = 0;
    XoReal d = 1;
    XoReal tx = 0;
    XoReal ty = 0;

    static XoMatrix Translation(XoReal x, XoReal y) { return {1, 0, 0, 1, x, y}; }
    static XoMatrix Scaling(XoReal x, XoReal y) { return {x, 0, 0, y, 0, 0}; }
    /// Maps `from` onto `to`; an axis on which `from` has no extent keeps its scale.
    static XoMatrix Mapping(const XoRect& from, const XoRect& to);

    /// This transformation followed by `next`.
    XoMatrix operator*(const XoMatrix& next) const;

    /// The Pre operations apply their argument before this transformation, the others after it.
    XoMatrix& PreConcat(const XoMatrix& first) { return *this = first * *this; }
    XoMatrix& PreTranslate(XoReal x, XoReal y) { return PreConcat(Translation(x, y)); }
    XoMatrix& PreScale(XoReal x, XoReal y) { return PreConcat(Scaling(x, y)); }
    XoMatrix& PostConcat(const XoMatrix& next) { return *this = *this * next; }
    XoMatrix& Translate(XoReal x, XoReal y) { return PostConcat(Translation(x, y)); }
    XoMatrix& Scale(XoReal x, XoReal y) { return PostConcat(Scaling(x, y)); }

    bool IsSingular() const;
    /// The inverse; the identity for a singular matrix.
    XoMatrix Inverse() const;
    XoReal GetXScale() const { return std::hypot(a, b); }
    XoReal GetYScale() const { return std::hypot(c, d); }

    XoPoint Transform(const XoPoint& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The bounds of the transformed rectangle.
    XoRect Transform(const XoRect& rect) const;

    bool operator==(const XoMatrix&) const = default;
    void ReadWrite(IXoStream* stream);
};
