#pragma once

#include <cstdint>
#include <optional>

class IXoStream;

/// What precedes the rows in the stream of a converted image.
struct EPSImageHeader {
    /// Whether the stream goes on as either version does.
    static bool HasMagic(IXoStream* stream);
    /// Reads either version, in either byte order. Nothing for a header that is short or contradicts itself.
    static std::optional<EPSImageHeader> Read(IXoStream* stream);
    /// Writes the first version.
    void Write(IXoStream* stream);

    int32_t rowBytes = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerComponent = 0;
    int32_t components = 0;
    /// Only the second version has these.
    int32_t colorCode = -1;
    int32_t extraComponentCode = 0;
};
