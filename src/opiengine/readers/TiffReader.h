#pragma once

#include "opiengine/readers/ImageReaderProcs.h"

/// The reader of baseline TIFF files: strips of up to 8 bits a sample, raw, LZW or PackBits.
const ImageReaderProcs* OpiGetTiffReaderProcs();
