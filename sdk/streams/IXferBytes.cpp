/*
 * Implements the in-memory store and the seek arithmetic, with reads, writes and seeks sharing one
 * position.
 */
#include "sdk/streams/IXferBytes.h"

#include <algorithm>
#include <utility>

int64_t SeekTarget(int64_t offset, SeekMode mode, int64_t position, int64_t length)
{
    const int64_t origin = mode == kSeekFromEnd ? length : mode == kSeekFromCurrent ? position : 0;
    // Clamping the offset first keeps the sum between 0 and `INT64_MAX`: from position 10, an
    // offset of -25 becomes -10 and leads to 0.
    return origin + std::clamp(offset, -origin, INT64_MAX - origin);
}

std::string MemoryXferBytes::TakeBytes()
{
    fPosition = 0;
    return std::exchange(fOwned, {});
}

int64_t MemoryXferBytes::Read(void* buffer, int64_t count)
{
    const auto read = static_cast<int64_t>(GetBytes().copy(static_cast<char*>(buffer), count, fPosition));
    fPosition += read;
    if (read < count && fState == kStreamStateGood)
        fState = kStreamStateEOF;
    return read;
}

int64_t MemoryXferBytes::Write(const void* buffer, int64_t count)
{
    try {
        if (!fReadOnly) {
            // Overwrites what is there and grows past the end: 4 bytes written at position 4 of 6
            // leave 8.
            fOwned.replace(fPosition, count, static_cast<const char*>(buffer), count);
            fPosition += count;
            return count;
        }
    } catch (const std::bad_alloc&) {
    }
    fState = kStreamStateFailure;
    return 0;
}

int64_t MemoryXferBytes::Seek(int64_t offset, SeekMode mode)
{
    const auto length = static_cast<int64_t>(GetBytes().size());
    // Only the end-of-file state is lifted; a failure stays.
    if (fState == kStreamStateEOF)
        fState = kStreamStateGood;
    return fPosition = std::min(SeekTarget(offset, mode, fPosition, length), length);
}
