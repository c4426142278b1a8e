#pragma once

#include "rxe/RXEFileReader.h"
#include "rxe/RXETypes.h"

namespace RXE {

/// How the channels of a composite image lie in a stored row. The extra channels come last.
struct ChannelLayout {
    uint32_t colorChannels = 0;
    uint32_t extraChannels = 0;
    /// Pixel after pixel; otherwise one whole line for each channel.
    bool isPixelInterleaved = true;

    uint64_t TotalChannels() const { return uint64_t{colorChannels} + extraChannels; }
};

/// Decoded rows in a source. Areas must lie inside the image, and strides must not be negative. Rows go straight into
/// the caller's buffer where its layout is theirs, and through a chunk of 256 KB or one row otherwise.
struct StoredRaster {
    Ref<RXEFileReader> source;
    /// Where the top row begins in the source.
    uint64_t offset = 0;
    uint32_t columns = 0;

    /// Reads an area of an image with one channel.
    bool ReadPlate(const PixelArea& area, const PixelBuffer& buffer, bool invert) const;
    /// Reads an area of an image with any number of channels; false for a stride that the layout cannot fill.
    bool ReadComposite(const PixelArea& area, const PixelBuffer& buffer, const ChannelLayout& layout) const;
};

} // namespace RXE
