/*
 * Reads, writes and seeks in a byte vector that several streams may share, each with a position of
 * its own.
 */
#include "host/graphics/binder/MemoryEngineStream.h"

#include "sdk/engine/CNEXError.h"

#include <algorithm>

MemoryEngineStream::MemoryEngineStream(std::vector<uint8_t> bytes)
    : fBytes(std::make_shared<std::vector<uint8_t>>(std::move(bytes)))
{
}

size_t MemoryEngineStream::Read(std::span<uint8_t> buffer)
{
    // Cannot wrap around, because the position never passes the end: `Seek` refuses that, and the
    // shared bytes never shrink. At the end the count is 0.
    const size_t count = std::min(buffer.size(), fBytes->size() - fPosition);
    std::copy_n(fBytes->data() + fPosition, count, buffer.begin());
    fPosition += count;
    return count;
}

void MemoryEngineStream::Write(std::span<const uint8_t> bytes)
{
    // Writing 5 bytes at position 8 of 10 overwrites 2 and grows the vector to 13.
    fBytes->resize(std::max(fBytes->size(), fPosition + bytes.size()));
    std::copy(bytes.begin(), bytes.end(), fBytes->data() + fPosition);
    fPosition += bytes.size();
}

void MemoryEngineStream::Seek(int64_t offset, NEXPositionableStream_SeekOrigin origin)
{
    const size_t base = origin == kNEXSeekFromStart ? 0 : origin == kNEXSeekFromCurrent ? fPosition : fBytes->size();
    size_t target = 0;
    // A sum below zero does not fit `size_t` and counts as overflow. The end itself is allowed,
    // and a refused seek leaves the position alone.
    if (__builtin_add_overflow(base, offset, &target) || target > fBytes->size())
        throw CNEXError(kNEXStreamFailed);
    fPosition = target;
}

Ref<PositionableStream> MemoryEngineStream::CreateIndependentlyPositionableStream()
{
    const auto stream = MakeRef<MemoryEngineStream>();
    // Shares the bytes, so writes through either stream show in both; the new one starts at 0.
    stream->fBytes = fBytes;
    return stream;
}
