#pragma once

#include "opiengine/readers/ImageReaderProcs.h"

/// The reader "EPS/DCS/DCS2", for EPS files whose pixels an "%ImageData" comment describes, and for their plates.
const ImageReaderProcs* OpiGetEpsDcsReaderProcs();
