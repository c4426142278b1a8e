/*
 * Turns outline segments into stored path points: MoveTo starts a subpath, and later calls extend
 * or close it through its index, which is -1 until then.
 */
#include "sdk/document/IPathGeometry.h"

#include "sdk/streams/IXoStream.h"

void XoPathPoint::ReadWrite(IXoStream* stream)
{
    stream->XferAll(type, in, anchor, out);
}

void PathOutlineInfo::MoveTo(const XoPoint& point)
{
    fSubpath = fGeometry->AddSubpath();
    fGeometry->AppendPoint(fSubpath, XoPathPoint::Plain(point));
}

void PathOutlineInfo::LineTo(const XoPoint& point)
{
    if (fSubpath < 0)
        return MoveTo(point);
    fGeometry->AppendPoint(fSubpath, XoPathPoint::Plain(point));
}

void PathOutlineInfo::CurveTo(const XoPoint& control1, const XoPoint& control2, const XoPoint& point)
{
    if (fSubpath < 0)
        return MoveTo(point);
    const std::vector<XoPathPoint>& points = fGeometry->GetPoints(fSubpath);
    // A curve's first control point belongs to the point before it, so that point is copied,
    // changed and put back. MoveTo gives each subpath its first point, so there is a last one.
    XoPathPoint last = points.back();
    last.out = control1;
    fGeometry->ReplacePoint(fSubpath, static_cast<int32_t>(points.size()) - 1, last);
    fGeometry->AppendPoint(fSubpath, {XoPathPoint::kCorner, control2, point, point});
}

void PathOutlineInfo::ClosePath()
{
    if (fSubpath >= 0)
        fGeometry->CloseSubpath(fSubpath);
}
