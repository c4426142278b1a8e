// rxe/header reads all that stands before the pixels: comments, inks, image resources, clipping path and profile.
#pragma once

#include "rxe/header/EmbeddedProfile.h"
#include "rxe/header/ImageResources.h"
#include "rxe/header/InkTable.h"

namespace RXE {

/// The numbers of `%ImageData` on which all plates must agree.
struct ImageFormat {
    ImageSize size;
    uint32_t depth = 0;
    uint32_t extraChannels = 0;
    /// 1 for pixel-interleaved data; any other value means line-interleaved.
    uint32_t blockSize = 0;
    Encoding encoding = Encoding::kUnknown;

    bool operator==(const ImageFormat&) const = default;
};

/// What the scanners learn about a file.
struct FileHeader {
    InkTable inks;
    BoundingBox hiResBoundingBox;
    ImageFormat format;
    ImageMode mode = ImageMode::kUnknown;
    std::string dataStart;
    bool isArchImageData = false;
    ImageResources resources;
    EmbeddedProfile profile;
    /// Set before scanning: JPEG data are refused without it.
    bool canDecodeJPEG = false;

    bool IsPlateMode() const { return mode == ImageMode::kGrayPlates || mode == ImageMode::kColorPlates; }

    /// The channels of the mode's colour model; 0 for an unknown mode.
    uint32_t ColorChannels() const
    {
        switch (mode) {
        case ImageMode::kGray:
        case ImageMode::kGrayPlates:
            return 1;
        case ImageMode::kLab:
        case ImageMode::kRGB:
            return 3;
        case ImageMode::kCMYK:
        case ImageMode::kColorPlates:
            return 4;
        default:
            return 0;
        }
    }
};

} // namespace RXE
