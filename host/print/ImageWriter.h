// Images as PostScript. Each matrix maps the image's bounds into the current user space, which these change.
#pragma once

#include "host/graphics/Image.h"
#include "host/print/PrintColors.h"

/// The space of the samples that `WriteImage` hands to its `PrintColors`.
const Ref<ColorSpace>& SampleSpaceOf(const Image& image);

/// Paints the image without its opacity, a band at a time. With a `cover`, a gray image in memory that holds the
/// image's bounds, only the pixels are painted where that is not white.
void WriteImage(PostScriptWriter& out, const Image& image, const TDXMatrix& matrix, const PrintColors& colors,
                const Image* cover = nullptr);

/// Whether `WriteStencil` takes the image.
bool IsBilevel(const Image& image);
/// Paints the current colour where the image is black.
void WriteStencil(PostScriptWriter& out, const Image& image, const TDXMatrix& matrix);
