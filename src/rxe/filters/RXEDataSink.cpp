/*
 * Stores decoded bytes in a fixed buffer, whose free part shrinks with each write, or in a growing
 * vector.
 */
#include "rxe/filters/RXEDataSink.h"

#include <algorithm>

namespace RXE {

bool BufferDataSink::Write(ByteSpan bytes)
{
    if (bytes.size() > fRoom.size())
        return false;
    std::copy(bytes.begin(), bytes.end(), fRoom.begin());
    fRoom = fRoom.subspan(bytes.size());
    return true;
}

bool GrowableBufferDataSink::Write(ByteSpan bytes)
try {
    fTarget.insert(fTarget.end(), bytes.begin(), bytes.end());
    return true;
} catch (const std::bad_alloc&) {
    // Assigning a new vector releases the memory, which `clear` would keep.
    fTarget = std::vector<uint8_t>();
    return false;
}

} // namespace RXE
