#pragma once

#include "rxe/RXEFileReader.h"

#include <optional>
#include <string_view>

namespace RXE {

struct DataStart {
    /// The file offset of the first image byte.
    std::optional<uint64_t> dataOffset;
    /// Whether "/CIEBased" stood in the text that was searched.
    bool sawCIEBased = false;
};

/// Searches from `start` for the first line that begins with the `marker`; the image data follow it and a line end.
DataStart FindDataStart(RXEFileReader& file, uint64_t start, std::string_view marker);

/// Whether there is such a line between `start` and `limit`; a limit of 0 is the end of the file.
bool HasDataStartBefore(RXEFileReader& file, uint64_t start, std::string_view marker, uint64_t limit);

} // namespace RXE
