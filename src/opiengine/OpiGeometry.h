// Where a replacement goes. Every placement first maps the unit square onto the area that the image is to fill.
#pragma once

#include "opiengine/OpiWriter.h"

struct OpiPoint {
    double x = 0;
    double y = 0;
};

struct OpiSize {
    double width = 0;
    double height = 0;
};

/// Measured from an image's top left, with y downwards.
struct OpiRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    static OpiRect Whole(OpiSize size) { return {0, 0, size.width, size.height}; }
    /// Whether it has an area and takes in some of an image of that size.
    bool ShowsPartOf(OpiSize size) const
    {
        return std::max(left, 0.0) < std::min(right, size.width) && std::max(top, 0.0) < std::min(bottom, size.height);
    }
    OpiRect Scaled(double x, double y) const { return {left * x, top * y, right * x, bottom * y}; }
};

/// The corners of a cropped image on the page.
struct OpiPosition {
    OpiPoint lowerLeft;
    OpiPoint upperLeft;
    OpiPoint upperRight;
    OpiPoint lowerRight;
};

/// The part of an image that shows, and the image's size in the same units. Both have an area.
struct OpiCrop {
    OpiSize size;
    OpiRect rect;
};

/// Maps the unit square onto the position.
void OpiWritePosition(OpiWriter& out, const OpiPosition& position);
/// Changes the unit square from the crop to the whole image.
void OpiWriteCropScale(OpiWriter& out, const OpiCrop& crop);
/// Clips to the crop, while the unit square is the whole image.
void OpiWriteCropClip(OpiWriter& out, const OpiCrop& crop);
/// Writes a `scale` and then a `translate`.
void OpiWriteScaleAndShift(OpiWriter& out, OpiSize factors, OpiPoint shift);
/// Maps the unit square onto a rectangle.
void OpiWriteShiftAndScale(OpiWriter& out, OpiPoint origin, OpiSize size);
