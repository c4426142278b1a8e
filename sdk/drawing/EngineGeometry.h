// Between the host's geometry and the engine's, which has 32-bit reals.
#pragma once

#include "sdk/engine/EngineTypes.h"
#include "sdk/values/Geometry.h"

inline TDXMatrix ToEngine(const XoMatrix& m)
{
    return {float(m.a), float(m.b), float(m.c), float(m.d), float(m.tx), float(m.ty)};
}

inline TDXRect ToEngine(const XoRect& rect)
{
    return {float(rect.left), float(rect.top), float(rect.right), float(rect.bottom)};
}

inline XoMatrix FromEngine(const TDXMatrix& m)
{
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

/// Turns the y axis over inside `bounds`: from PostScript's space into an item's, and back.
inline XoMatrix FlipWithin(const XoRect& bounds)
{
    return XoMatrix().PreTranslate(0, bounds.top + bounds.bottom).PreScale(1, -1);
}
