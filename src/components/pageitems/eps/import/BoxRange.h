#pragma once

#include "sdk/postscript/VRNGeometry.h"

#include <cmath>
#include <cstdint>

/// Whether every edge is a number within the range of 32-bit integers.
inline bool IsBoxInRange(const VRNBox& box)
{
    const auto inRange = [](double edge) { return edge >= INT32_MIN && edge <= INT32_MAX; };
    return inRange(box.x0) && inRange(box.y0) && inRange(box.x1) && inRange(box.y1);
}

/// An extent that can be divided by: its magnitude, or one point when it has none.
inline double ScalableExtent(double extent)
{
    return extent == 0 ? 1 : std::fabs(extent);
}
