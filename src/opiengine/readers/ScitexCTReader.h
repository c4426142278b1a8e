#pragma once

#include "opiengine/readers/ImageReaderProcs.h"

/// The reader of gray and CMYK continuous-tone images in the Scitex CT format.
const ImageReaderProcs* OpiGetScitexCTReaderProcs();
