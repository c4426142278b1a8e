#pragma once

#include "sdk/document/IPathGeometry.h"
#include "sdk/drawing/IGraphicsPort.h"

/// Adds the outline that it receives to a port's path.
class GPortOutlineInfo final : public OutlineInfo {
public:
    explicit GPortOutlineInfo(IGraphicsPort* port) : fPort(port) {}

    void MoveTo(const XoPoint& point) override { fPort->MoveTo(point.x, point.y); }
    void LineTo(const XoPoint& point) override { fPort->LineTo(point.x, point.y); }
    void CurveTo(const XoPoint& control1, const XoPoint& control2, const XoPoint& point) override
    {
        fPort->CurveTo(control1.x, control1.y, control2.x, control2.y, point.x, point.y);
    }
    void ClosePath() override { fPort->ClosePath(); }

private:
    IGraphicsPort* fPort;
};

/// Makes an item's path the port's.
inline void SetPortPath(IGraphicsPort* port, const IPathGeometry* path)
{
    port->NewPath();
    GPortOutlineInfo outline(port);
    path->IterateOutline(outline);
}

/// Clips to an item's path, and leaves the port's path empty.
inline void ClipPortToPath(IGraphicsPort* port, const IPathGeometry* path, TDXFillRule rule = TDXFillRule::kNonZero)
{
    SetPortPath(port, path);
    port->Clip(rule);
    port->NewPath();
}

/// Clips to a rectangle, and leaves the port's path empty.
inline void ClipPortToRect(IGraphicsPort* port, const XoRect& rect)
{
    port->NewPath();
    port->RectPath(rect);
    port->Clip();
    port->NewPath();
}
