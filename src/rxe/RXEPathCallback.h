#pragma once

namespace RXE {

/// Receives a path whose coordinates are fractions of the image's width and height, from its top left.
class RXEPathCallback {
public:
    /// Begins a subpath.
    virtual bool MoveTo(float x, float y) = 0;
    /// Adds a straight segment.
    virtual bool LineTo(float x, float y) = 0;
    /// Adds a cubic segment: two control points, then its end.
    virtual bool CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) = 0;
    /// Closes the subpath.
    virtual bool ClosePath() = 0;

protected:
    ~RXEPathCallback() = default;
};

} // namespace RXE
