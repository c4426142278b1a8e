/*
 * Reads a stream by offsets counted from where it stood at construction, and seeks only when the
 * wanted offset is not the current one.
 */
#include "host/images/StreamByteSource.h"

#include <algorithm>

StreamByteSource::StreamByteSource(IXoStream* stream)
    : fStream(InterfacePtr<IXoStream>::Share(stream)), fOrigin(stream->Tell())
{
}

size_t StreamByteSource::ReadAt(uint64_t offset, std::span<uint8_t> bytes)
{
    if (offset > static_cast<uint64_t>(INT64_MAX - fOrigin))
        return 0;
    // With an origin of 100, offset 20 seeks to 120 and gives 20 again. Any other result means
    // that the seek missed, and nothing is read.
    if (offset != fOffset)
        fOffset = fStream->Seek(fOrigin + static_cast<int64_t>(offset)) - fOrigin;
    if (offset != fOffset)
        return 0;
    const int64_t count = std::max<int64_t>(fStream->XferByte(bytes.data(), std::ssize(bytes)), 0);
    fOffset += count;
    return count;
}

uint64_t StreamByteSource::Size()
{
    return std::max<int64_t>(fStream->Length() - fOrigin, 0);
}

void StreamByteSource::Rewind()
{
    fStream->Seek(fOrigin);
    fOffset = 0;
}
