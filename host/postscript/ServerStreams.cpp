/*
 * Serves bytes in memory and the rows of an image as streams, and collects the bytes of a server's
 * stream. The base class keeps the position and clips each read to the length, so that a derived
 * stream only has to fetch a range that exists. Lengths and positions have 32 bits, and a longer
 * source is cut off at `UINT32_MAX`.
 */
#include "host/postscript/ServerStreams.h"

#include <cstring>

PositionedServerStream::PositionedServerStream(size_t length)
    : fLength(static_cast<uint32_t>(std::min<size_t>(length, UINT32_MAX)))
{
}

VRNStatus PositionedServerStream::Read(void* buffer, uint32_t& count)
{
    // The count is cleared first, so a fetch that throws reports no bytes and leaves the position
    // alone.
    const uint32_t wanted = std::exchange(count, 0);
    try {
        if (const uint32_t available = std::min(wanted, fLength - fPosition))
            count = static_cast<uint32_t>(Fetch(fPosition, {static_cast<uint8_t*>(buffer), available}));
    } catch (const std::exception&) {
        return kVRNIOError;
    }
    fPosition += count;
    // A short read still delivers its bytes: asking for 100 with 30 left gives 30 and
    // `kVRNEndOfStream`.
    return count == wanted ? kVRNSuccess : kVRNEndOfStream;
}

VRNStatus PositionedServerStream::Seek(uint32_t position)
{
    fPosition = std::min(position, fLength);
    return position <= fLength ? kVRNSuccess : kVRNEndOfStream;
}

size_t MemoryServerStream::Fetch(size_t offset, std::span<uint8_t> bytes)
{
    std::memcpy(bytes.data(), fBytes.data() + offset, bytes.size());
    return bytes.size();
}

ImageServerStream::ImageServerStream(Ref<Image> image)
    : PositionedServerStream(image->Format().RowBytes() * static_cast<size_t>(image->Height())),
      fImage(std::move(image))
{
}

size_t ImageServerStream::Fetch(size_t offset, std::span<uint8_t> bytes)
{
    const size_t rowBytes = fImage->Format().RowBytes();
    const size_t skipped = offset % rowBytes;
    // Rounds up to the rows that the range touches. With rows of 100 bytes, offset 250 and 120
    // bytes, 50 are skipped and (50 + 120 + 99) / 100 gives 2 rows, from row 2.
    const size_t rowCount = (skipped + bytes.size() + rowBytes - 1) / rowBytes;
    // This can hold only when nothing is skipped, so the rows can go straight into the caller's
    // buffer.
    const bool wholeRows = rowCount * rowBytes == bytes.size();
    std::vector<uint8_t> rows(wholeRows ? 0 : rowCount * rowBytes);
    fImage->ReadRows(static_cast<int32_t>(offset / rowBytes), static_cast<int32_t>(rowCount),
                     wholeRows ? bytes.data() : rows.data(), rowBytes);
    if (!wholeRows)
        std::memcpy(bytes.data(), rows.data() + skipped, bytes.size());
    return bytes.size();
}

std::optional<std::string> ReadStreamStart(IvrnServer_Stream& stream, uint32_t limit)
{
    // The length is only a claim, so the buffer grows with what arrives.
    constexpr size_t kFirstBlock = 0x100000;
    const size_t length = std::min(stream.GetLength(), limit);
    std::string bytes;
    VRNStatus status = stream.Seek(0);
    while (status == kVRNSuccess && bytes.size() < length) {
        const size_t start = bytes.size();
        // The blocks are 1 MiB, 1 MiB, 2 MiB, 4 MiB and so on, until the limit is near.
        auto count = static_cast<uint32_t>(std::min(length - start, std::max(start, kFirstBlock)));
        bytes.resize(start + count);
        status = stream.Read(bytes.data() + start, count);
        // Cuts the buffer back to what the read delivered.
        bytes.resize(start + count);
    }
    stream.Seek(0);
    if (status != kVRNSuccess && status != kVRNEndOfStream)
        return std::nullopt;
    return bytes;
}
