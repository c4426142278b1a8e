#pragma once

#include "opiengine/readers/ImageReaderProcs.h"
#include "sdk/support/ByteReader.h"

/// Decodes one LZW strip of a TIFF file. Codes that don't begin with a clear code, or that yield more or fewer bytes
/// than `dest` holds, are `kImageReaderCorrupt`.
ImageReaderCode DecodeTiffLZW(ByteSpan source, std::span<uint8_t> dest);
