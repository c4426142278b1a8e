#pragma once

#include "opiengine/readers/ImageReaderProcs.h"

/// Reads a host stream at any offset through one buffer. Several may share a stream, which stays the caller's.
class BufferedFileReader {
public:
    /// Answers `kImageReaderNoMemory` when the buffer cannot be made.
    ImageReaderCode Create(const OpiReaderFileProcs& procs, OpiStream stream, uint32_t bufferSize);

    uint64_t FileSize() const { return fFileSize; }

    /// Fills `dest` as far as the file reaches and says how far that was; only a failing read is an error.
    ImageReaderCode ReadAt(uint64_t offset, std::span<uint8_t> dest, size_t& delivered);
    /// Fills all of `dest`; a file that ends too early is `kImageReaderCorrupt`.
    ImageReaderCode ReadExactly(uint64_t offset, std::span<uint8_t> dest);

private:
    ImageReaderCode ReadStream(uint64_t offset, std::span<uint8_t> dest, uint32_t& got) const;

    OpiReaderFileProcs fProcs{};
    OpiStream fStream = nullptr;
    uint64_t fFileSize = 0;
    uint64_t fBufferOffset = 0;
    uint32_t fBuffered = 0;
    OpiArray<uint8_t> fBuffer;
};
