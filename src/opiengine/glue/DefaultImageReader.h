#pragma once

#include "opiengine/readers/ImageReaderProcs.h"

/// The reader of every raster format that the host can import. Its streams must be the host's `IXoStream` objects.
extern const ImageReaderProcs kDefaultImageReaderProcs;
