// Draws a raster file, whose record has a reader and passes `OpiCheckImage`, in place of a proxy.
#pragma once

#include "opiengine/Opi13Record.h"
#include "opiengine/Opi20Record.h"
#include "opiengine/OpiRasterSource.h"

/// Draws the image at the origin, at the size that its resolution gives it.
void OpiWriteRaster(OpiWriter& out, const OpiImageFileRecord& file);
/// Fits the image's crop to the record's position, in the record's colour. The record ends up in pixels.
void OpiWriteOpi13Raster(OpiWriter& out, const OpiImageFileRecord& file, Opi13Record& record);
/// Fits the image's crop to the unit square.
void OpiWriteOpi20Raster(OpiWriter& out, const OpiImageFileRecord& file, const Opi20Record& record);
