#pragma once

#include <cstdint>
#include <span>

/// Copies `count` bits, from bit `first` of `row` on, to the start of `destination`, as far as both reach. The two may
/// start at the same place.
void CopyBits(std::span<uint8_t> destination, std::span<const uint8_t> row, uint64_t first, uint64_t count);
