/*
 * Copies an area of stored rows into the caller's buffer, one byte per channel. When the buffer
 * has exactly the layout of the file, the rows are read straight into it; otherwise they pass
 * through a chunk in memory and are spread out row by row. A failure part of the way leaves the
 * rows already written in the buffer.
 */
#include "rxe/StoredRaster.h"

#include "sdk/support/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace RXE {
namespace {

constexpr size_t kChunkSize = 0x40000;
constexpr uint8_t kComplement = 0xFF;

/// Moves to the area's top row; false when the area would end beyond any possible file.
bool SeekToArea(const StoredRaster& raster, const PixelArea& area, uint64_t fileRow)
{
    // The sum is widened to 64 bits so that it cannot wrap. Once the end is known to fit, the
    // smaller offset computed for the seek cannot overflow either.
    const auto end = CheckedMultiply(fileRow, uint64_t{area.y} + area.height);
    if (!end || !RangeFits(raster.offset, *end, std::numeric_limits<int64_t>::max()))
        return false;
    raster.source->Seek(raster.offset + fileRow * area.y);
    return true;
}

/// A row is as long as the file claims, so the chunk grows only as the bytes really arrive.
bool ReadChunk(RXEFileReader& source, uint64_t size, std::string& chunk)
try {
    chunk.clear();
    while (chunk.size() < size) {
        const size_t wanted = std::min<uint64_t>(size - chunk.size(), kChunkSize);
        if (AppendBytes(source, wanted, chunk) != wanted)
            return false;
    }
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

/// Calls `spread(stored row, output row)` for each row of the area.
template <class Spread>
bool SpreadRows(const StoredRaster& raster, const PixelArea& area, const PixelBuffer& buffer, uint64_t fileRow,
                Spread spread)
{
    if (!SeekToArea(raster, area, fileRow))
        return false;
    // `fileRow` must not be 0. Rows of 3000 bytes are read 87 at a time, and a row longer than the
    // chunk size on its own.
    const uint64_t rowsPerChunk = std::max<uint64_t>(kChunkSize / fileRow, 1);
    std::string chunk;
    for (uint64_t top = 0; top < area.height; top += rowsPerChunk) {
        const uint64_t rows = std::min(rowsPerChunk, area.height - top);
        if (!ReadChunk(*raster.source, rows * fileRow, chunk))
            return false;
        // `rowBytes` is signed, so a negative one fills the buffer from the bottom row up.
        for (uint64_t row = 0; row < rows; ++row)
            spread(AsBytes(chunk).data() + row * fileRow,
                   buffer.start + static_cast<ptrdiff_t>(top + row) * buffer.rowBytes);
    }
    return true;
}

// True when memory matches the file byte for byte. The full width also implies that `area.x` is 0,
// as the area lies within the image.
bool HasStoredLayout(const StoredRaster& raster, const PixelArea& area, const PixelBuffer& buffer, uint64_t channels)
{
    return area.width == raster.columns && std::cmp_equal(buffer.stride, channels) &&
           std::cmp_equal(buffer.rowBytes, channels * raster.columns);
}

std::span<uint8_t> WholeRows(const PixelArea& area, const PixelBuffer& buffer)
{
    return {buffer.start, static_cast<size_t>(buffer.rowBytes) * area.height};
}

// Only for a buffer that passed `HasStoredLayout`, where `rowBytes` is also the length of a row in
// the file.
bool ReadStraight(const StoredRaster& raster, const PixelArea& area, const PixelBuffer& buffer)
{
    const std::span<uint8_t> rows = WholeRows(area, buffer);
    return SeekToArea(raster, area, buffer.rowBytes) && raster.source->Read(rows) == rows.size();
}

/// Calls `action` with the count as a constant where it is a usual one, which lets a pixel be moved as one word.
template <class Action>
void WithChannelCount(size_t count, Action action)
{
    switch (count) {
    case 1:
        return action(std::integral_constant<size_t, 1>());
    case 3:
        return action(std::integral_constant<size_t, 3>());
    case 4:
        return action(std::integral_constant<size_t, 4>());
    default:
        return action(count);
    }
}

// The output stride decides how many channels are copied. With five stored channels and a stride
// of 4, bytes 0 to 3 of each pixel are kept and byte 4 is skipped; with a stride of 5 the row is
// copied whole.
void CopyLeadingChannels(const uint8_t* in, size_t inStride, uint8_t* out, size_t stride, size_t width)
{
    if (inStride == stride) {
        std::memcpy(out, in, width * stride);
        return;
    }
    WithChannelCount(stride, [=](auto channels) {
        for (size_t i = 0; i < width; ++i)
            std::memcpy(out + i * channels, in + i * inStride, channels);
    });
}

// `lineBytes` is the full stored line, even for a narrower area. With lines of 100 bytes, channel
// 2 of pixel 7 comes from `in[207]`.
void InterleaveLines(const uint8_t* in, size_t lineBytes, size_t lines, uint8_t* out, size_t stride, size_t width)
{
    WithChannelCount(lines, [=](auto channels) {
        for (size_t i = 0; i < width; ++i) {
#pragma GCC unroll 4
            for (size_t channel = 0, count = channels; channel < count; ++channel)
                out[i * stride + channel] = in[channel * lineBytes + i];
        }
    });
}

// A mask of 0xFF turns v into 255 - v, and 0 copies it unchanged. Input and output may be the same
// memory when the stride is 1.
void CopyChannel(const uint8_t* in, uint8_t* out, size_t stride, size_t width, uint8_t mask)
{
    for (size_t i = 0; i < width; ++i)
        out[i * stride] = in[i] ^ mask;
}

} // namespace

bool StoredRaster::ReadPlate(const PixelArea& area, const PixelBuffer& buffer, bool invert) const
{
    // A plate has a single channel, so a row in the file is `columns` bytes long.
    if (!HasStoredLayout(*this, area, buffer, 1))
        return SpreadRows(*this, area, buffer, columns, [&](const uint8_t* in, uint8_t* out) {
            CopyChannel(in + area.x, out, buffer.stride, area.width, invert ? kComplement : 0);
        });
    if (!ReadStraight(*this, area, buffer))
        return false;
    if (invert)
        CopyChannel(buffer.start, buffer.start, 1, WholeRows(area, buffer).size(), kComplement);
    return true;
}

bool StoredRaster::ReadComposite(const PixelArea& area, const PixelBuffer& buffer, const ChannelLayout& layout) const
{
    const uint64_t channels = layout.TotalChannels();
    const auto fileRow = CheckedMultiply(channels, columns);
    // A negative stride turns into a huge number here and is refused below.
    const uint64_t stride = buffer.stride;
    // Interleaved pixels can be cut short after any channel, but stored lines are written for all
    // colour channels and need room for them. With CMYK and one extra channel, strides 1 to 5 work
    // for the former and 4 to 5 for the latter.
    const uint64_t leastStride = layout.isPixelInterleaved ? 1 : layout.colorChannels;
    if (!fileRow || stride < leastStride || stride > channels)
        return false;

    if (!layout.isPixelInterleaved)
        return SpreadRows(*this, area, buffer, *fileRow, [&](const uint8_t* in, uint8_t* out) {
            InterleaveLines(in + area.x, columns, layout.colorChannels, out, stride, area.width);
        });
    if (HasStoredLayout(*this, area, buffer, channels))
        return ReadStraight(*this, area, buffer);
    return SpreadRows(*this, area, buffer, *fileRow, [&](const uint8_t* in, uint8_t* out) {
        CopyLeadingChannels(in + area.x * channels, channels, out, stride, area.width);
    });
}

} // namespace RXE
