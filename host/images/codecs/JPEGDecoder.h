#pragma once

#include "host/images/codecs/ImageDecoder.h"

#include <memory>

/// Opens gray, RGB or CMYK JPEG data; null when its header is damaged. Samples come as they are stored, and the
/// source is read strictly from front to back unless an earlier row is asked for.
std::unique_ptr<ImageDecoder> OpenJPEG(ByteSource& source);

bool HasJPEGSignature(std::span<const uint8_t> head);
