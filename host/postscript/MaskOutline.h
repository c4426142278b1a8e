#pragma once

#include "host/graphics/Image.h"
#include "host/graphics/Path.h"

/// The area where a gray image is dark, in the image's own space: a rectangle for each run of pixels.
Ref<Path> OutlineOfMask(const Image& mask);
