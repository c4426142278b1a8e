/*
 * Helpers that reopen a closed reader and collect its bytes in strings.
 */
#include "rxe/RXEFileReader.h"

namespace RXE {

bool EnsureReaderOpen(const Ref<RXEFileReader>& file)
{
    if (file && !file->IsOpen())
        file->Reopen();
    return file && file->IsOpen();
}

size_t AppendBytes(RXEFileReader& file, size_t count, std::string& bytes)
{
    const size_t held = bytes.size();
    // Grows the string to make room for the read; the second resize drops what did not arrive, so
    // a short read leaves no padding.
    bytes.resize(held + count);
    const size_t arrived = file.Read({reinterpret_cast<uint8_t*>(bytes.data()) + held, count});
    bytes.resize(held + arrived);
    return arrived;
}

std::string ReadBytesAt(RXEFileReader& file, uint64_t offset, size_t count)
{
    std::string bytes;
    file.Seek(offset);
    AppendBytes(file, count, bytes);
    return bytes;
}

} // namespace RXE
