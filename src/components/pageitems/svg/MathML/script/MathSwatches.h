#pragma once

#include "sdk/values/Geometry.h"
#include "sdk/values/UIDRef.h"

#include <string>

/// Whether an expression can take the swatch's colour: it is drawn in RGB, so only listed process colours qualify.
bool IsSwatchForMath(const UIDRef& swatch);

/// "#rrggbb" of the swatch at that percentage. A swatch that is a tint itself is not tinted.
std::string FormatTintedSwatch(const UIDRef& swatch, XoReal tint);
