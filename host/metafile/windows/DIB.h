#pragma once

#include "host/metafile/Bitmap.h"

namespace Metafile {

/// A device-independent bitmap of 1 to 32 bits, plain or run-length encoded.
struct DIB {
    struct Options {
        /// False when the colour table holds only indexes of a palette.
        bool hasColors = true;
        /// Stands in for a missing colour table.
        Palette palette = {kBlack, kWhite};
        /// Whether the spare byte of 32-bit pixels is an opacity by which the colours have been multiplied.
        bool hasOpacity = false;
        /// When not 0, only so many rows are stored.
        uint32_t rowCount = 0;
    };

    /// Reads the header and colour table, and the pixels from `bits` or else from behind those. A bitmap that cannot be
    /// read has no pixels.
    static DIB Read(ByteSpan info, std::optional<ByteSpan> bits, const Options& options);

    /// The pixels of an area that is counted from the first stored row, which mostly is the lowest.
    TDXRect FromFirstRow(const TDXRect& area) const;

    Bitmap bitmap;
    bool bottomUp = true;
};

} // namespace Metafile
