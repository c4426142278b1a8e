#pragma once

#include "sdk/streams/IXferBytes.h"
#include "sdk/values/PWFile.h"

#include <cstdio>
#include <memory>

/// The bytes of a file, buffered.
class FileXferBytes final : public IXferBytes {
public:
    /// Null when the file cannot be opened. Only regular files are read: a pipe or a device might never end.
    static std::unique_ptr<FileXferBytes> Open(const PWFile& file, bool reading);

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, SeekMode mode) override;
    void Flush() override;
    StreamState GetStreamState() const override { return fState; }
    void SetEndOfStream() override;

private:
    FileXferBytes(FILE* file, bool reading, int64_t length) : fFile(file, fclose), fReading(reading), fLength(length) {}
    void Check(bool succeeded);

    std::unique_ptr<FILE, int (*)(FILE*)> fFile;
    bool fReading;
    int64_t fLength;
    int64_t fPosition = 0;
    StreamState fState = kStreamStateGood;
};
