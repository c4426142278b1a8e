#pragma once

#include "sdk/streams/IXferBytes.h"
#include "sdk/streams/StreamUtil.h"
#include "sdk/values/PWFile.h"

#include <cstdio>
#include <memory>
#include <optional>

/// The bytes of a file, buffered in large blocks: print jobs pass hundreds of megabytes through here.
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

    /// Writes `length` bytes of `source` from `offset` on, which the kernel copies where it can. Answers whether all
    /// of them were there and written.
    bool CopyFrom(const FileXferBytes& source, int64_t offset, int64_t length);
    /// The byte at `offset`, which leaves the position as it is.
    std::optional<char> ByteAt(int64_t offset) const;
    /// All the bytes of a file that is read, mapped from the file that is open, for as long as the answer is kept;
    /// null for an empty file or one that cannot be mapped.
    std::unique_ptr<const IMappedBytes> Map() const;

private:
    FileXferBytes(FILE* file, bool reading, int64_t length);
    void Check(bool succeeded);

    /// The stream's buffer, which must outlive it.
    std::unique_ptr<char[]> fBuffer;
    std::unique_ptr<FILE, int (*)(FILE*)> fFile;
    bool fReading;
    int64_t fLength;
    int64_t fPosition = 0;
    bool fAppends = false;
    StreamState fState = kStreamStateGood;
};

/// Opens a file to write from its start, emptied; the process's standard output or error, by any name, is written from
/// where it stands instead. Null, with `errno` set, when it cannot be opened.
FILE* OpenFileToWrite(const PWFile& file);

/// The bytes under one of the host's file streams; null for a stream of another kind.
FileXferBytes* FileBytesOf(IXoStream* stream);
