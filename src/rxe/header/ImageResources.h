#pragma once

#include "rxe/RXEFileReader.h"
#include "rxe/header/ClipPath.h"

namespace RXE {

/// What the reader takes from the editor's image resources.
struct ImageResources {
    ClipPath clipPath;
    bool hasScreens = false;
    bool optionByte2 = false;
    bool optionByte3 = false;
};

/// Reads the hexadecimal block of the `%BeginRastronix:` line at `offset`, and leaves the file just behind it.
RXEResult ReadRastronixResources(ImageResources& resources, RXEFileReader& file, uint64_t offset, ImageSize size);

/// Takes the clipping path and the print options from decoded resource blocks.
RXEResult ParseImageResources(ImageResources& resources, ByteSpan bytes, ImageSize size);

} // namespace RXE
