#include "rxe/filters/RXEFilter.h"

namespace RXE {

bool FileFilter::Reset()
{
    fOffset = fStart;
    return true;
}

size_t FileFilter::ReadSource(std::span<uint8_t> buffer)
{
    if (!EnsureReaderOpen(fSource))
        return 0;
    fSource->Seek(fOffset);
    const size_t count = fSource->Read(buffer);
    // A source that leaves bytes out moves further than it delivers.
    if (count != 0)
        fOffset = fSource->Tell();
    return count;
}

} // namespace RXE
