/*
 * Connects libtiff to a ByteSource or a byte vector through callbacks that share one position per
 * object. The constructors store their end before calling Open, because the library may already
 * read or write while opening. Messages are swallowed, and failures show as a null handle or as
 * results of library calls.
 */
#include "host/images/codecs/TIFFFile.h"

#include <algorithm>
#include <cstdio>

TIFFFile::TIFFFile(ByteSource& source) : fSource(&source)
{
    // The "m" turns off memory mapping, so data comes through Read; the "l" below asks for
    // little-endian output.
    Open("rm");
}

TIFFFile::TIFFFile(std::vector<uint8_t>& output) : fOutput(&output)
{
    Open("wl");
}

void TIFFFile::Open(const char* mode)
{
    const std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(),
                                                                               TIFFOpenOptionsFree);
    // A result of 1 marks a message as handled, which keeps it from the global handlers.
    const auto ignore = [](TIFF*, void*, const char*, const char*, va_list) { return 1; };
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), ignore, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), ignore, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxImageBlockBytes);
    const auto close = [](thandle_t) { return 0; };
    // The library keeps `this` for its callbacks, so the object must stay where it is.
    fHandle.reset(
        TIFFClientOpenExt("image", mode, this, Read, Write, Seek, close, Size, nullptr, nullptr, options.get()));
}

tmsize_t TIFFFile::Read(thandle_t file, void* bytes, tmsize_t count)
{
    auto& self = *static_cast<TIFFFile*>(file);
    const std::span room(static_cast<uint8_t*>(bytes), static_cast<size_t>(count));
    const size_t got = self.fSource ? self.fSource->ReadAt(self.fPosition, room) : 0;
    self.fPosition += got;
    return static_cast<tmsize_t>(got);
}

tmsize_t TIFFFile::Write(thandle_t file, void* bytes, tmsize_t count)
{
    auto& self = *static_cast<TIFFFile*>(file);
    if (!self.fOutput)
        return 0;
    // Grows but never shrinks, since the library also goes back to patch earlier bytes. Writing 10
    // bytes at position 100 of an 8-byte file gives 110 bytes, with zeros in the gap.
    self.fOutput->resize(std::max<uint64_t>(self.fOutput->size(), self.fPosition + count));
    std::copy_n(static_cast<const uint8_t*>(bytes), count, self.fOutput->data() + self.fPosition);
    self.fPosition += count;
    return count;
}

toff_t TIFFFile::Seek(thandle_t file, toff_t offset, int whence)
{
    auto& self = *static_cast<TIFFFile*>(file);
    self.fPosition = offset + (whence == SEEK_CUR ? self.fPosition : whence == SEEK_END ? Size(file) : 0);
    return self.fPosition;
}

toff_t TIFFFile::Size(thandle_t file)
{
    auto& self = *static_cast<TIFFFile*>(file);
    return self.fSource ? self.fSource->Size() : self.fOutput->size();
}
