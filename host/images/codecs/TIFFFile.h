#pragma once

#include "host/images/codecs/ImageDecoder.h"

#include <memory>
#include <optional>
#include <tiffio.h>

/// A silent handle of the TIFF library with a file position of its own, so that several can share one source.
class TIFFFile {
public:
    /// Opens `source` for reading.
    explicit TIFFFile(ByteSource& source);
    /// Starts a new file, which is complete in `output` once this is gone.
    explicit TIFFFile(std::vector<uint8_t>& output);
    TIFFFile(const TIFFFile&) = delete;
    TIFFFile& operator=(const TIFFFile&) = delete;

    /// Null when the file could not be opened.
    TIFF* Handle() const { return fHandle.get(); }

    /// A field of one value, which must be asked for in the type that the library gives it.
    template <class Value>
    Value Field(uint32_t tag, Value fallback = {}) const
    {
        TIFFGetFieldDefaulted(Handle(), tag, &fallback);
        return fallback;
    }

private:
    void Open(const char* mode);
    static tmsize_t Read(thandle_t file, void* bytes, tmsize_t count);
    static tmsize_t Write(thandle_t file, void* bytes, tmsize_t count);
    static toff_t Seek(thandle_t file, toff_t offset, int whence);
    static toff_t Size(thandle_t file);

    ByteSource* fSource = nullptr;
    std::vector<uint8_t>* fOutput = nullptr;
    uint64_t fPosition = 0;
    std::unique_ptr<TIFF, void (*)(TIFF*)> fHandle{nullptr, TIFFClose};
};
