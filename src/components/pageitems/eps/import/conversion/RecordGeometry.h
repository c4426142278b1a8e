// From the parsing library's geometry to the document's.
#pragma once

#include "sdk/postscript/VRNGeometry.h"
#include "sdk/values/Geometry.h"

inline XoPoint FromVRN(VRNPoint point)
{
    return {point.x, point.y};
}

inline XoRect FromVRN(const VRNBox& box)
{
    return XoRect::Spanning({box.x0, box.y0}, {box.x1, box.y1});
}

inline XoMatrix FromVRN(const VRNMatrix& m)
{
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}
