#pragma once

#include "host/graphics/Paint.h"
#include "host/print/PrintColors.h"

/// False for a mesh whose packed colours would have to be converted.
bool CanWriteShading(const Shading& shading, const PrintColors& colors);

/// Makes the shading the current colour; `matrix` maps the paint's space into the current user space.
void WriteShadingPattern(PostScriptWriter& out, const Shading& shading, const TDXMatrix& matrix,
                         const PrintColors& colors);
