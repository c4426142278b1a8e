#include "components/pageitems/eps/import/conversion/PathBuilder.h"

namespace {

int Direction(XoReal distance)
{
    return (distance > kRealTolerance) - (distance < -kRealTolerance);
}

/// Whether the anchor lies on the line between its handles.
bool IsSmoothPoint(const XoPoint& before, const XoPoint& anchor, const XoPoint& after)
{
    const XoPoint first = anchor - before, second = after - anchor;
    if (before == anchor || anchor == after || Direction(first.x) != Direction(second.x))
        return false;
    return Direction(first.x) != 0 ? NearlyEqual(first.y / first.x, second.y / second.x)
                                   : Direction(first.y) == Direction(second.y);
}

XoPathPoint::Type AnchorType(const XoPoint& before, const XoPoint& anchor, const XoPoint& after)
{
    return IsSmoothPoint(before, anchor, after) ? XoPathPoint::kSmooth : XoPathPoint::kCorner;
}

} // namespace

PathBuilder::PathBuilder(const UIDRef& item) : fGeometry(item)
{
    fGeometry->Clear();
}

void PathBuilder::MoveTo(const XoPoint& point)
{
    FinishSubpath();
    fSubpath = fGeometry->AddSubpath();
    fCurrent = fStart = point;
    fHasSegments = fHasLength = false;
    fPendingIn.reset();
}

void PathBuilder::BeginSegment()
{
    if (!fSubpath || fGeometry->IsSubpathClosed(*fSubpath))
        MoveTo(fStart);
}

XoPathPoint PathBuilder::CurrentAsCorner() const
{
    return {XoPathPoint::kCorner, fPendingIn.value_or(fCurrent), fCurrent, fCurrent};
}

void PathBuilder::LineTo(const XoPoint& point)
{
    BeginSegment();
    fGeometry->AppendPoint(*fSubpath, CurrentAsCorner());
    fHasSegments = true;
    fHasLength = fHasLength || point != fStart;
    fCurrent = point;
    fPendingIn.reset();
}

void PathBuilder::CurveTo(const XoPoint& control1, const XoPoint& control2, const XoPoint& point)
{
    BeginSegment();
    const XoPoint in = fPendingIn.value_or(fCurrent);
    fGeometry->AppendPoint(*fSubpath, {AnchorType(in, fCurrent, control1), in, fCurrent, control1});
    fHasSegments = true;
    fHasLength = fHasLength || control1 != fStart || control2 != fStart || point != fStart;
    fCurrent = point;
    fPendingIn = control2;
}

void PathBuilder::ClosePath()
{
    if (!fSubpath)
        return;
    if (fHasLength)
        return fGeometry->CloseSubpath(*fSubpath);
    // The interpreter strokes a closed subpath of no length as it does an open one, a dot of its round caps; the next
    // segment begins a subpath of its own at the same point.
    if (!fHasSegments)
        fGeometry->AppendPoint(*fSubpath, CurrentAsCorner());
    FinishSubpath();
    fSubpath.reset();
}

void PathBuilder::Finish(bool isClip)
{
    FinishSubpath();
    if (isClip && fSubpath)
        fGeometry->CloseSubpath(*fSubpath);
    fSubpath.reset();
}

void PathBuilder::FinishSubpath()
{
    if (!fSubpath)
        return;
    // A closed subpath that is back at its start has its anchor there already. An open one keeps its last anchor
    // wherever it is, also on its start: the interpreter caps both of its ends and joins nothing there, and one of no
    // length is a dot of its caps.
    const bool isClosedAtStart =
        fGeometry->IsSubpathClosed(*fSubpath) && fHasSegments && fCurrent == fStart && !fPendingIn;
    if (!isClosedAtStart)
        fGeometry->AppendPoint(*fSubpath, CurrentAsCorner());
}
