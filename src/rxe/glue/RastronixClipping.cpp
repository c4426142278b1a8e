/*
 * Clips an engine port or a host port to the clipping path of an image. Both entry points go
 * through SetClipPath, whose callback maps the points of the reader's path from fractions of the
 * image to points and builds the path in the port. Only when the reader delivers a path does the
 * entry point clip to it and then clear it.
 */
#include "rxe/glue/RastronixClipping.h"

#include "enginebinding/CTDXPort.h"
#include "rxe/glue/RastronixImage.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/drawing/IGraphicsPort.h"

namespace {

/// Builds a reader's clipping path in either kind of port.
template <class Port>
class PortPathCallback final : public RXE::RXEPathCallback {
public:
    PortPathCallback(Port& port, const XoMatrix& matrix) : fPort(port), fMatrix(ToEngine(matrix)) {}

    bool MoveTo(float x, float y) override
    {
        const TDXPoint point = Map(x, y);
        fPort.MoveTo(point.x, point.y);
        return true;
    }

    bool LineTo(float x, float y) override
    {
        const TDXPoint point = Map(x, y);
        fPort.LineTo(point.x, point.y);
        return true;
    }

    bool CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) override
    {
        const TDXPoint first = Map(x1, y1), second = Map(x2, y2), end = Map(x3, y3);
        fPort.CurveTo(first.x, first.y, second.x, second.y, end.x, end.y);
        return true;
    }

    bool ClosePath() override
    {
        fPort.ClosePath();
        return true;
    }

private:
    TDXPoint Map(float x, float y) const { return fMatrix.Apply(TDXPoint{x, y}); }

    Port& fPort;
    TDXMatrix fMatrix;
};

/// Makes the clipping path the port's path; false when there is none.
template <class Port>
bool SetClipPath(RXE::RastronixEPSReader& reader, Port& port, bool flip)
{
    const XoPoint extent = GetRastronixExtent(reader);
    // The reader's coordinates are fractions of the image, with y running down. In an image 100
    // points high, y 0.25 becomes 25, or with flip 100 * (1 - 0.25) = 75.
    XoMatrix matrix = XoMatrix::Scaling(extent.x, extent.y);
    if (flip)
        matrix.PreScale(1, -1).PreTranslate(0, -1);
    PortPathCallback<Port> callback(port, matrix);
    // Drops any path the port already had, which would otherwise become part of the clip.
    port.NewPath();
    return reader.GetClipPath(callback);
}

} // namespace

void ApplyClipPathToTDXPort(const RastronixReaderRef& reader, NEXContainerHandle port, bool flip)
{
    const CTDXPort enginePort(port);
    if (!reader || !SetClipPath(*reader, enginePort, flip))
        return;
    // The reader's path is meant for the even-odd rule; another rule could fill its holes.
    enginePort.EOClip();
    enginePort.NewPath();
}

void ApplyClipPathToGraphicsPort(const RastronixReaderRef& reader, IGraphicsPort* port, bool flip)
{
    if (!reader || !SetClipPath(*reader, *port, flip))
        return;
    port->Clip(TDXFillRule::kEvenOdd);
    port->NewPath();
}
