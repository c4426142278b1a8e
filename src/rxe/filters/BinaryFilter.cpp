/*
 * Copies bytes to the sink through a small stack buffer, and stops early when the source yields
 * nothing or the sink refuses a chunk.
 */
#include "rxe/filters/BinaryFilter.h"

#include <algorithm>
#include <array>

namespace RXE {

size_t BinaryFilter::Decode(RXEDataSink& sink, size_t count)
{
    std::array<uint8_t, 2048> chunk;
    size_t delivered = 0;
    while (delivered < count) {
        const size_t arrived = ReadSource({chunk.data(), std::min(chunk.size(), count - delivered)});
        if (arrived == 0 || !sink.Write({chunk.data(), arrived}))
            break;
        delivered += arrived;
    }
    return delivered;
}

} // namespace RXE
