// Places an EPS or DCS file, whose record has valid plate information, in place of a proxy.
#pragma once

#include "opiengine/Opi13Record.h"
#include "opiengine/Opi20Record.h"

/// Draws the file in its own coordinates.
void OpiWriteEps(OpiWriter& out, const OpiImageFileRecord& file);
/// Fits the file's crop to the record's position.
void OpiWriteOpi13Eps(OpiWriter& out, const OpiImageFileRecord& file, Opi13Record& record);
/// Fits the file's crop to the unit square.
void OpiWriteOpi20Eps(OpiWriter& out, const OpiImageFileRecord& file, const Opi20Record& record);
