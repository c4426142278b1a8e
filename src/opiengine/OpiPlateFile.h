#pragma once

#include "opiengine/OpiEngineContext.h"

/// Reads the size and the plates of a PostScript file; one without a bounding box is reported as not replaceable.
OpiCode OpiMakePlateInfo(const OpiEngineContext& context, const char* path, OpiOwned<OpiPlateInfo>& info);

/// Writes a file's PostScript for the current plate. Of a DCS file that is the plate's own data or, for the composite
/// and for a plate that it does not list, its composite part.
OpiCode OpiWritePlateFile(OpiEngineContext& context, const char* path);

/// Writes the whole of a file's PostScript, whatever the plate.
OpiCode OpiWriteIncludedFile(OpiEngineContext& context, const char* path);
