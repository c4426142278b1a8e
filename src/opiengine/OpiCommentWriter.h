// The OPI comments that are written afresh around a replacement, so that a later OPI server can work on it again.
#pragma once

#include "opiengine/Opi13Record.h"
#include "opiengine/Opi20Record.h"

/// Writes a completed record in both conventions, as far as the options ask for them.
void OpiWriteOpi13Head(OpiWriter& out, const OpiImageFileRecord& file, const Opi13Record& record);

/// Writes an OPI 2.0 record, if the options ask for that convention.
void OpiWriteOpi20Head(OpiWriter& out, const OpiImageFileRecord& file, const Opi20Record& record);

/// Writes comments for a file that came without any: it measures `size` and lies in `box`. `withFixedCrop` also gives
/// its size unrounded.
void OpiWritePlainHead(OpiWriter& out, const OpiImageFileRecord& file, OpiSize size, const OpiBox& box,
                       bool withFixedCrop);

/// Opens the included image of OPI 2.0 for PostScript.
void OpiWriteIncludedImage(OpiWriter& out);
/// Opens it for a raster image.
void OpiWriteIncludedImage(OpiWriter& out, const ImageInfo& info, bool isDownSampled);
