#pragma once

#include "opiengine/readers/ImageReaderProcs.h"

/// What the down-sampler's `open` takes in place of a path. The source instance is the down-sampler's from that call
/// on, whether it succeeds or not.
struct DownSamplerParameters {
    const ImageReaderProcs* sourceProcs;
    void* sourceInstance;
    /// The pixels per inch wanted.
    double xResolution;
    double yResolution;
};

/// The filter "Image DownSampler", which picks the nearest pixels of another reader's image.
const ImageReaderProcs* OpiGetDownSamplerProcs();
