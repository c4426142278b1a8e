// The ways between the graphics engine's images and stored ones.
#pragma once

#include "host/graphics/Image.h"
#include "sdk/values/UIDRef.h"

/// The image or proxy of an item, decoded whole, with its first pixel at 0, 0. A bitmap stays 1 bit deep, 0 being
/// black. Null when the item has none, or it is damaged or too large.
Ref<Image> LoadItemImage(const UIDRef& item);

/// The image as a TIFF file of so many pixels per inch, with its opacity. Colours that are not gray, RGB or CMYK
/// become RGB.
std::vector<uint8_t> EncodeImageAsTIFF(Ref<Image> image, double resolution);
