#pragma once

#include "opiengine/OpiRasterSource.h"

/// Columns `left` up to `right` and rows `top` up to `bottom` of an image. A bitmap's `left` is a multiple of 8.
struct OpiPixelRect {
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t right = 0;
    uint32_t bottom = 0;

    static OpiPixelRect Whole(const ImageInfo& info) { return {0, 0, info.width, info.height}; }
    uint32_t Columns() const { return right - left; }
    uint32_t Rows() const { return bottom - top; }
};

/// Draws the selected channels of some pixels into the unit square, streaming them row by row. One channel is drawn
/// with the operator of that name, more with `colorimage`.
void OpiWriteImageData(OpiWriter& out, const OpiRasterSource& source, ChannelSelector selector,
                       const OpiPixelRect& pixels, std::string_view operatorName);
