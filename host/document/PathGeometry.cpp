#include "host/core/BossTable.h"
#include "sdk/document/IPathGeometry.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/streams/IXoStream.h"

#include <optional>

namespace {

/// Gathers the exact bounds of an outline.
class BoundsOutline final : public OutlineInfo {
public:
    explicit BoundsOutline(const XoMatrix& matrix) : fMatrix(matrix) {}

    XoRect GetBounds() const { return fBounds.value_or(XoRect()); }

    void MoveTo(const XoPoint& point) override { Include(fCurrent = fMatrix.Transform(point)); }
    void LineTo(const XoPoint& point) override { MoveTo(point); }
    void ClosePath() override {}
    void CurveTo(const XoPoint& control1, const XoPoint& control2, const XoPoint& point) override
    {
        const XoPoint curve[] = {fCurrent, fMatrix.Transform(control1), fMatrix.Transform(control2),
                                 fMatrix.Transform(point)};
        IncludeExtremes(curve, &XoPoint::x);
        IncludeExtremes(curve, &XoPoint::y);
        MoveTo(point);
    }

private:
    void Include(const XoPoint& point)
    {
        const XoRect spot = XoRect::Spanning(point, point);
        fBounds = fBounds.value_or(spot).Union(spot);
    }

    /// A curve turns on an axis where the derivative, a t^2 + b t + c, is 0.
    void IncludeExtremes(const XoPoint (&p)[4], XoReal XoPoint::*axis)
    {
        const XoReal a = p[3].*axis - 3 * p[2].*axis + 3 * p[1].*axis - p[0].*axis;
        const XoReal b = 2 * (p[2].*axis - 2 * p[1].*axis + p[0].*axis);
        const XoReal c = p[1].*axis - p[0].*axis;
        const XoReal q = -(b + std::copysign(std::sqrt(b * b - 4 * a * c), b)) / 2;
        for (const XoReal t : {q / a, c / q}) {
            if (!(t > 0 && t < 1))
                continue;
            const XoReal s = 1 - t, weights[] = {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
            XoPoint point;
            for (int i = 0; i < 4; ++i)
                point = point + XoPoint{p[i].x * weights[i], p[i].y * weights[i]};
            Include(point);
        }
    }

    XoMatrix fMatrix;
    XoPoint fCurrent;
    std::optional<XoRect> fBounds;
};

class PathGeometry final : public CXoUnknown<IPathGeometry> {
public:
    using CXoUnknown::CXoUnknown;

    int32_t GetSubpathCount() const override { return static_cast<int32_t>(fSubpaths.size()); }
    const std::vector<XoPathPoint>& GetPoints(int32_t subpath) const override { return fSubpaths.at(subpath).points; }
    bool IsSubpathClosed(int32_t subpath) const override { return fSubpaths.at(subpath).closed; }

    XoRect GetBounds(const XoMatrix& matrix) const override
    {
        BoundsOutline outline(matrix);
        IterateOutline(outline);
        return outline.GetBounds();
    }

    void IterateOutline(OutlineInfo& outline) const override
    {
        for (const Subpath& subpath : fSubpaths)
            if (!subpath.points.empty())
                subpath.Iterate(outline);
    }

    void Clear() override { Edit().clear(); }
    int32_t AddSubpath() override
    {
        Edit().emplace_back();
        return GetSubpathCount() - 1;
    }
    void AppendPoint(int32_t subpath, const XoPathPoint& point) override { Edit().at(subpath).points.push_back(point); }
    void ReplacePoint(int32_t subpath, int32_t index, const XoPathPoint& point) override
    {
        Edit().at(subpath).points.at(index) = point;
    }
    void CloseSubpath(int32_t subpath) override { Edit().at(subpath).closed = true; }

    void Transform(const XoMatrix& matrix) override
    {
        for (Subpath& subpath : Edit())
            for (XoPathPoint& point : subpath.points)
                for (XoPoint* part : {&point.in, &point.anchor, &point.out})
                    *part = matrix.Transform(*part);
    }

    void ReadWrite(IXoStream* stream) { stream->Xfer(fSubpaths); }

private:
    struct Subpath {
        std::vector<XoPathPoint> points;
        bool closed = false;

        static bool IsStraight(const XoPathPoint& from, const XoPathPoint& to)
        {
            return from.out == from.anchor && to.in == to.anchor;
        }

        void Iterate(OutlineInfo& outline) const
        {
            outline.MoveTo(points.front().anchor);
            const bool curvesHome = closed && !IsStraight(points.back(), points.front());
            for (size_t i = 1; i < points.size() + curvesHome; ++i) {
                const XoPathPoint &from = points[i - 1], &to = points[i % points.size()];
                if (IsStraight(from, to))
                    outline.LineTo(to.anchor);
                else
                    outline.CurveTo(from.out, to.in, to.anchor);
            }
            if (closed)
                outline.ClosePath();
        }

        void ReadWrite(IXoStream* stream) { stream->XferAll(points, closed); }
    };

    std::vector<Subpath>& Edit()
    {
        PreDirty();
        return fSubpaths;
    }

    std::vector<Subpath> fSubpaths;
};

HOST_IMPLEMENTATION(PathGeometry);

} // namespace
