/*
 * Combines outlines into one area with the Clipper library. Start empties the area; each subpath
 * is then gathered between BeginSubpath and EndSubpath, which merges it into the area by the given
 * operation, and Deliver plays the result back. Curves become straight lines, and coordinates are
 * rounded to a grid of whole numbers. The same precision scales them in and out, so it must be set
 * before the first point and stay the same until Deliver.
 */
#include "host/core/BossTable.h"
#include "sdk/images/RXPaths.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/support/CheckedMath.h"

#include <clipper.hpp>

namespace {

/// A quarter circle as large as the image is then off by less than a ten-thousandth of it.
constexpr int32_t kLinesPerCurve = 64;

/// In the order of `IRXPathFinder::Operation`.
constexpr ClipperLib::ClipType kClipTypes[] = {ClipperLib::ctXor, ClipperLib::ctUnion, ClipperLib::ctDifference,
                                               ClipperLib::ctIntersection};

// The cubic Bézier polynomial with common factors taken out. Halfway between 0 and 1, with
// controls 0 and 1, the first part is 0 and the second is 0.25 * (1.5 + 0.5), which gives 0.5.
double BezierAt(double t, double start, double control1, double control2, double end)
{
    const double u = 1 - t;
    return u * u * (u * start + 3 * t * control1) + t * t * (3 * u * control2 + t * end);
}

class RXPathFinder final : public CXoUnknown<IRXPathFinder> {
public:
    using CXoUnknown::CXoUnknown;

    void Start() override { fArea.clear(); }
    void SetPrecision(double precision) override { fPrecision = precision; }

    // Clears just the outline; the area gathered so far is what EndSubpath combines it with.
    bool BeginSubpath(bool) override
    {
        fOutline.clear();
        return true;
    }

    void MoveTo(float x, float y) override
    {
        // Starts a further border in the same subpath, so one subpath can hold several, such as a
        // shape and its hole.
        fOutline.emplace_back();
        AddCorner(x, y);
    }

    void LineTo(float x, float y) override { AddCorner(x, y); }

    void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) override
    {
        // The start point is copied because AddCorner overwrites fX and fY with each new corner.
        // It is already in the outline, so the loop begins at 1/64 and ends exactly on the end
        // point.
        const double x0 = fX, y0 = fY;
        for (int32_t line = 1; line <= kLinesPerCurve; ++line) {
            const double t = double(line) / kLinesPerCurve;
            AddCorner(BezierAt(t, x0, x1, x2, x3), BezierAt(t, y0, y1, y2, y3));
        }
    }

    /// Every outline counts as closed.
    void ClosePath() override {}

    bool EndSubpath(Operation operation) override
    {
        // As an unsigned number a negative operation becomes very large, so one comparison covers
        // both ends of the table.
        if (size_t(operation) >= std::size(kClipTypes))
            return false;
        ClipperLib::Clipper clipper;
        // The area is the subject and the outline the clip, which matters for the difference: the
        // outline is cut out of the area. AddPaths gives false when no path encloses anything, and
        // if that holds for both sides there is nothing to do and the call succeeds.
        const bool hasArea = clipper.AddPaths(fArea, ClipperLib::ptSubject, true);
        const bool hasOutline = clipper.AddPaths(fOutline, ClipperLib::ptClip, true);
        // Clipper holds its own copy of the points, so the result may overwrite fArea. Without a
        // fill rule it uses even-odd, by which a border inside another makes a hole.
        return (!hasArea && !hasOutline) || clipper.Execute(kClipTypes[size_t(operation)], fArea);
    }

    void Deliver(RXPathCallback& callback) override
    {
        for (const ClipperLib::Path& border : fArea) {
            for (const ClipperLib::IntPoint& corner : border) {
                // The first corner of a border, known by its address, begins the path; the others
                // are joined by lines.
                const auto add = &corner == border.data() ? &RXPathCallback::MoveTo : &RXPathCallback::LineTo;
                (callback.*add)(float(double(corner.X) / fPrecision), float(double(corner.Y) / fPrecision));
            }
            callback.ClosePath();
        }
    }

private:
    void AddCorner(double x, double y)
    {
        // A line or curve without a MoveTo before it still gets an outline to go into.
        if (fOutline.empty())
            fOutline.emplace_back();
        // The current point keeps the unrounded coordinates, so the next curve starts from the
        // exact position.
        fOutline.back().emplace_back(ToGrid(fX = x), ToGrid(fY = y));
    }

    // At a precision of 100, 1.234 becomes 123 and is delivered as 1.23. Values beyond the range
    // of the integer are held at its limits.
    int32_t ToGrid(double coordinate) const { return SaturatingCast<int32_t>(std::round(coordinate * fPrecision)); }

    double fPrecision = 1;
    ClipperLib::Paths fArea;
    ClipperLib::Paths fOutline;
    /// The current point.
    double fX = 0;
    double fY = 0;
};

HOST_IMPLEMENTATION(RXPathFinder);

const BossTable kBosses{AddTo(kUtilsBoss, {{IID_IRXPATHFINDER, Host("RXPathFinder")}})};

} // namespace
