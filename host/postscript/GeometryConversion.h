/*
 * Converts the engine's geometry to that of the PostScript library member by member, with a few
 * checks and measures on top.
 */
#pragma once

#include "sdk/engine/EngineTypes.h"
#include "sdk/postscript/VRNGeometry.h"

inline VRNPoint ToVRN(TDXPoint point)
{
    return {point.x, point.y};
}

inline VRNBox ToVRN(const TDXRect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

inline VRNMatrix ToVRN(const TDXMatrix& matrix)
{
    return {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty};
}

inline bool IsFinite(const VRNBox& box)
{
    // The differences also catch finite corners too far apart for a float: from -3e38 to 3e38
    // overflows.
    return std::isfinite(box.x1 - box.x0) && std::isfinite(box.y1 - box.y0);
}

inline VRNBox WithCornersInOrder(const VRNBox& box)
{
    return {std::min(box.x0, box.x1), std::min(box.y0, box.y1), std::max(box.x0, box.x1), std::max(box.y0, box.y1)};
}

/// By how much a matrix stretches lengths, on average over all directions.
inline float AverageScale(const TDXMatrix& matrix)
{
    // Scaling by 2 and 8 gives 4; abs admits mirroring matrices.
    return std::sqrt(std::abs(matrix.a * matrix.d - matrix.b * matrix.c));
}
