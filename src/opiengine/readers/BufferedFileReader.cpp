/*
 * Serves reads at any offset from a window of the file, which holds `fBuffered` bytes from
 * `fBufferOffset` on. `ReadStream` seeks before each read, so readers that take turns on one
 * stream do not depend on its position.
 */
#include "opiengine/readers/BufferedFileReader.h"

ImageReaderCode BufferedFileReader::Create(const OpiReaderFileProcs& procs, OpiStream stream, uint32_t bufferSize)
{
    fProcs = procs;
    fStream = stream;
    fFileSize = procs.getStreamSize(stream);
    // An empty window keeps a reader that is created anew from serving bytes of its former stream.
    fBuffered = 0;
    return fBuffer.Allocate(procs, std::min<uint64_t>(bufferSize, fFileSize)) ? kImageReaderNoError
                                                                              : kImageReaderNoMemory;
}

ImageReaderCode BufferedFileReader::ReadAt(uint64_t offset, std::span<uint8_t> dest, size_t& delivered)
{
    delivered = 0;
    while (delivered < dest.size() && offset < fFileSize) {
        const std::span<uint8_t> wanted = dest.subspan(delivered);
        uint32_t got = 0;
        if (offset >= fBufferOffset && offset - fBufferOffset < fBuffered) {
            const size_t start = offset - fBufferOffset;
            got = std::min<size_t>(wanted.size(), fBuffered - start);
            std::copy_n(fBuffer.data() + start, got, wanted.data());
        } else if (wanted.size() >= fBuffer.size()) {
            // A request at least as large as the buffer goes straight to its destination and
            // leaves the window as it was.
            if (const ImageReaderCode code = ReadStream(offset, wanted, got); code || got == 0)
                return code;
        } else {
            // Filling the window leaves `got` at 0, so the next pass copies from it.
            fBufferOffset = offset;
            if (const ImageReaderCode code = ReadStream(offset, fBuffer.Span(), fBuffered); code || fBuffered == 0)
                return code;
        }
        offset += got;
        delivered += got;
    }
    return kImageReaderNoError;
}

ImageReaderCode BufferedFileReader::ReadExactly(uint64_t offset, std::span<uint8_t> dest)
{
    size_t delivered = 0;
    if (const ImageReaderCode code = ReadAt(offset, dest, delivered))
        return code;
    return delivered == dest.size() ? kImageReaderNoError : kImageReaderCorrupt;
}

ImageReaderCode BufferedFileReader::ReadStream(uint64_t offset, std::span<uint8_t> dest, uint32_t& got) const
{
    fProcs.seekStream(fStream, offset);
    // `ReadAt` only asks for offsets below the file size, so the subtraction cannot wrap.
    if (fProcs.readStream(fStream, dest.data(), std::min<uint64_t>(dest.size(), fFileSize - offset), &got)) {
        got = 0;
        return kImageReaderReadFailed;
    }
    return kImageReaderNoError;
}
