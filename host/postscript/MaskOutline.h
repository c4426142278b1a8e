#pragma once

#include "host/graphics/Image.h"
#include "host/graphics/Path.h"

/// Where an image with opacity is opaque, or a gray one without is dark: a rectangle for each run of pixels, in the
/// image's own space.
Ref<Path> OutlineOfMask(const Image& mask);
