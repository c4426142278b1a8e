#pragma once

#include "opiengine/readers/ImageReaderProcs.h"

/// The reader of the flattened image in a document of the image editor's own format.
const ImageReaderProcs* OpiGetNativeFormatReaderProcs();
