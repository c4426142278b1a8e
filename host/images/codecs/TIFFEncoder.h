#pragma once

#include "host/images/codecs/ImageDecoder.h"

/// A losslessly compressed TIFF file of pixels whose layout is `RasterLayout::Plain`. It is empty when a row failed.
std::vector<uint8_t> EncodeTIFF(const ImageDescription& description, const RowSupplier& rows);
