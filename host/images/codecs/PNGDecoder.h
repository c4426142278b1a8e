#pragma once

#include "host/images/codecs/ImageDecoder.h"

#include <memory>

/// Opens a PNG file; null when its header is damaged. A transparent colour or palette entry becomes an alpha channel.
std::unique_ptr<ImageDecoder> OpenPNG(ByteSource& source);

bool HasPNGSignature(std::span<const uint8_t> head);
