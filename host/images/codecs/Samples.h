#pragma once

#include <cstdint>
#include <span>

/// Sample `index` of a row whose samples are `bits` wide, most significant bit first.
inline uint32_t GetSample(std::span<const uint8_t> row, size_t index, int32_t bits)
{
    const size_t end = (index + 1) * bits;
    uint32_t window = 0;
    for (size_t byte = index * bits / 8; byte * 8 < end; ++byte)
        window = window << 8 | row[byte];
    return window >> (-end % 8) & ((1u << bits) - 1);
}

/// Stores a sample into a row where it is still zero.
inline void PutSample(std::span<uint8_t> row, size_t index, int32_t bits, uint32_t value)
{
    const size_t end = (index + 1) * bits;
    uint32_t window = value << (-end % 8);
    for (size_t byte = (end - 1) / 8; window != 0; --byte, window >>= 8)
        row[byte] |= static_cast<uint8_t>(window);
}
