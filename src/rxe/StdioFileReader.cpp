/*
 * Reads a file through C stdio, opening it on construction and again on demand. After a failed
 * seek, reads give nothing until another seek succeeds or the file is closed and reopened.
 */
#include "rxe/StdioFileReader.h"

#include <algorithm>

namespace RXE {

StdioFileReader::StdioFileReader(std::string path) : fPath(std::move(path))
{
    Reopen();
}

size_t StdioFileReader::Read(std::span<uint8_t> buffer)
{
    return fStream && !fLost && !buffer.empty() ? std::fread(buffer.data(), 1, buffer.size(), fStream.get()) : 0;
}

void StdioFileReader::Seek(uint64_t position)
{
    if (fStream)
        fLost = !std::in_range<long>(position) || std::fseek(fStream.get(), static_cast<long>(position), SEEK_SET) != 0;
}

uint64_t StdioFileReader::Tell()
{
    // `std::ftell` answers -1 on failure, which becomes 0 here.
    return fStream ? std::max(std::ftell(fStream.get()), 0L) : 0;
}

bool StdioFileReader::Reopen()
{
    if (!fStream) {
        fStream.reset(std::fopen(fPath.c_str(), "rb"));
        fLost = false;
    }
    return IsOpen();
}

Ref<RXEFileReader> StdioFileReaderFactory::Create(const std::string& path)
{
    const Ref<RXEFileReader> file = MakeRef<StdioFileReader>(path);
    return file->IsOpen() ? file : Ref<RXEFileReader>();
}

} // namespace RXE
