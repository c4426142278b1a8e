#pragma once

#include "rxe/filters/BufferFilter.h"

namespace RXE {

/// The value of a hexadecimal digit; negative for anything else.
int HexDigitValue(int character);

/// Decodes hexadecimal text up to the first other character. A lone last digit is dropped.
class AsciiHexFilter final : public BufferFilter {
public:
    using BufferFilter::BufferFilter;

private:
    size_t DecodeBlock(std::span<uint8_t> block) override;
    int NextDigit();
};

} // namespace RXE
