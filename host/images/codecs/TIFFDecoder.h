#pragma once

#include "host/images/codecs/ImageDecoder.h"

#include <memory>

/// Opens the first image of a TIFF file, in strips or tiles, interleaved or planar; null when it is damaged or its
/// samples are not unsigned gray, palette, RGB, CMYK or Lab.
std::unique_ptr<ImageDecoder> OpenTIFF(ByteSource& source);

bool HasTIFFSignature(std::span<const uint8_t> head);
