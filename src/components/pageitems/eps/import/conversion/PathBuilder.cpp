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
    fFirstOut = fPendingIn = std::nullopt;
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
    fFirstOut = fFirstOut.value_or(point);
    fCurrent = point;
    fPendingIn.reset();
}

void PathBuilder::CurveTo(const XoPoint& control1, const XoPoint& control2, const XoPoint& point)
{
    BeginSegment();
    const XoPoint in = fPendingIn.value_or(fCurrent);
    fGeometry->AppendPoint(*fSubpath, {AnchorType(in, fCurrent, control1), in, fCurrent, control1});
    fFirstOut = fFirstOut.value_or(control1);
    fCurrent = point;
    fPendingIn = control2;
}

void PathBuilder::ClosePath()
{
    if (fSubpath)
        fGeometry->CloseSubpath(*fSubpath);
}

void PathBuilder::Finish(bool isClip)
{
    FinishSubpath();
    if (isClip)
        ClosePath();
    fSubpath.reset();
}

void PathBuilder::FinishSubpath()
{
    if (!fSubpath)
        return;
    const bool isClosed = fGeometry->IsSubpathClosed(*fSubpath);
    const bool hasSegments = fFirstOut.has_value();
    if (!hasSegments || fCurrent != fStart || (isClosed && fPendingIn))
        return fGeometry->AppendPoint(*fSubpath, CurrentAsCorner());
    if (fPendingIn)
        JoinLastCurveToStart();
    ClosePath();
}

void PathBuilder::JoinLastCurveToStart()
{
    XoPathPoint first = fGeometry->GetPoints(*fSubpath).front();
    first.type = AnchorType(*fPendingIn, fCurrent, *fFirstOut);
    first.in = *fPendingIn;
    fGeometry->ReplacePoint(*fSubpath, 0, first);
}
