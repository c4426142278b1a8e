/*
 * Copies bits between byte rows, whole bytes at once where the start is aligned and otherwise by
 * joining neighbours.
 */
#include "host/images/BitRows.h"

#include <algorithm>
#include <cstring>

void CopyBits(std::span<uint8_t> destination, std::span<const uint8_t> row, uint64_t first, uint64_t count)
{
    row = row.subspan(std::min<uint64_t>(first / 8, row.size()));
    const size_t bytes = std::min<uint64_t>({(count + 7) / 8, destination.size(), row.size()});
    const int shift = static_cast<int>(first % 8);
    if (shift == 0 && bytes != 0) {
        std::memmove(destination.data(), row.data(), bytes);
        return;
    }
    // With `first` at 3, each byte joins 5 bits of one with 3 of the next. Going upwards, copying
    // in place reads bytes before overwriting them.
    for (size_t i = 0; i < bytes; ++i) {
        const uint8_t next = i + 1 < row.size() ? row[i + 1] : 0;
        destination[i] = static_cast<uint8_t>(row[i] << shift | next >> (8 - shift));
    }
}
