#pragma once

#include <cstdint>
#include <span>

/// The pixels of the place dialog's preview: RGB, top row first, without padding.
struct PreviewBuffer {
    static constexpr size_t kPixelBytes = 3;

    uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;

    size_t RowBytes() const { return width * kPixelBytes; }
    std::span<uint8_t> Bytes() const { return {pixels, RowBytes() * height}; }
};
