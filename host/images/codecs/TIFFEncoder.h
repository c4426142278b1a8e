#pragma once

#include "host/images/codecs/ImageDecoder.h"

#include <functional>

/// Fills row `y` of an image; false when it cannot.
using RowSupplier = std::function<bool(int32_t y, std::span<uint8_t> row)>;

/// A losslessly compressed TIFF file of 1-bit or 8-bit pixels that are not indexed, not inverted and have any alpha
/// last. It is empty when a row failed.
std::vector<uint8_t> EncodeTIFF(const ImageDescription& description, const RowSupplier& rows);
