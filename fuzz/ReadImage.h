#pragma once

#include "opiengine/readers/ImageReaderProcs.h"

/// Describes and opens the image with the reader, reads its rows and its clipping path as `choice` selects, and closes
/// it again. The stream stays open.
void ReadImage(const ImageReaderProcs& reader, const OpiReaderFileProcs& procs, OpiStream stream, const char* path,
               uint8_t choice);
