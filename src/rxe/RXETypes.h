#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace RXE {

/// What opening a file, and each step of it, answers.
enum RXEResult {
    kRXENoError = 0,
    kRXEIOError = 1,
    kRXEOutOfMemoryError = 2,
    kRXENotEPSError = 3,
    kRXEWrongCreatorError = 4,
    kRXENoJPEGDecoderError = 5,
    kRXEVectorMaskedError = 6,
    kRXEUnsupportedDepthError = 7,
    kRXEDuotoneError = 8,
    kRXEBadFormatError = 9,
};

enum class ImageMode : uint32_t {
    kUnknown = 0,
    kGray = 1,
    kLab = 2,
    kRGB = 3,
    kCMYK = 4,
    /// Plates of black and any spot inks.
    kGrayPlates = 5,
    /// Plates of any other set of inks.
    kColorPlates = 6,
};

/// How the image data are stored. The four JPEG encodings are read alike, from base-85 text.
enum class Encoding : uint32_t {
    kUnknown = 0,
    kBinary = 1,
    kHexadecimal = 2,
    kFirstJPEG = 3,
    kLastJPEG = 6,
    kBase85 = 7,
};

constexpr bool IsJPEG(Encoding encoding)
{
    return encoding >= Encoding::kFirstJPEG && encoding <= Encoding::kLastJPEG;
}

/// Cyan, magenta, yellow and black, each from 0 to 1.
using CMYK = std::array<float, 4>;

/// A box in points, as the file claims it: it may be empty, reversed or infinite.
struct BoundingBox {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
};

struct ImageSize {
    uint32_t columns = 0;
    uint32_t rows = 0;

    bool operator==(const ImageSize&) const = default;
};

/// Where a plate lies inside the main file; zeros for a plate in a file of its own.
struct PlateLocation {
    uint32_t offset = 0;
    uint32_t length = 0;
};

/// Pixels counted from the image's top left.
struct PixelArea {
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

/// The caller's memory: channel c of pixel i of row r is `start[r * rowBytes + i * stride + c]`.
struct PixelBuffer {
    uint8_t* start = nullptr;
    ptrdiff_t rowBytes = 0;
    /// A negative stride stands for the number of channels read.
    int32_t stride = -1;
};

} // namespace RXE
