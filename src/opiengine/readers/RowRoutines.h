// What several readers do to the bytes of a row.
#pragma once

#include "opiengine/readers/ImageReaderProcs.h"
#include "sdk/support/ByteReader.h"

/// Decodes PackBits runs until `dest` is full; a source that ends before that is `kImageReaderCorrupt`.
ImageReaderCode UnpackBits(ByteSpan source, std::span<uint8_t> dest);

/// Turns every byte into its complement.
void InvertBytes(std::span<uint8_t> bytes);

/// Copies `count` bytes that lie `sourceStep` apart to places `destStep` apart, complemented when `invert` is set.
void CopyStrided(uint8_t* dest, size_t destStep, const uint8_t* source, size_t sourceStep, size_t count, bool invert);

/// 256 red, then 256 green, then 256 blue values.
using ImagePalette = std::array<uint8_t, 768>;

/// Writes three bytes for each index, as three planes or, with `interleave`, pixel by pixel.
void ExpandPalette(ByteSpan indices, const ImagePalette& palette, bool interleave, uint8_t* dest);
