#pragma once

#include "enginebinding/CTDXPaint.h"
#include "sdk/postscript/VRNPaint.h"

/// The engine's paint for a fill or a stroke of a display record. A colour of a kind that no swatch can stand for
/// becomes CMYK black; a shading that the engine cannot be given comes back empty.
CTDXPaint ConvertVRNPaint(const VRNPaint& paint);
