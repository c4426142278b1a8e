// Between the parsing library's geometry and the graphics engine's.
#pragma once

#include "sdk/engine/EngineTypes.h"
#include "sdk/postscript/VRNGeometry.h"

inline TDXPoint ToEngine(VRNPoint point)
{
    return {point.x, point.y};
}

inline TDXRect ToEngine(const VRNBox& box)
{
    return {box.x0, box.y0, box.x1, box.y1};
}

inline TDXMatrix ToEngine(const VRNMatrix& matrix)
{
    return {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty};
}
