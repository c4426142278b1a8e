/*
 * Serves rectangles of pixels from a stream of rows and tracks the row at which the stream stands,
 * so that requests in ascending order need no seek. One mutex covers the check, the move and the
 * read, since they share that position. Areas with the stream's own stride at the left edge are
 * read straight into the caller's memory; others pass through a scratch buffer.
 */
#include "components/pageitems/eps/import/VRNStreamImageSource.h"

#include "sdk/session/ISession.h"
#include "sdk/session/Platform.h"
#include "sdk/support/CheckedMath.h"

namespace {

/// Lies after every row, so that the next read seeks.
constexpr int32_t kUnknownRow = INT32_MAX;

} // namespace

CNEXError VRNStreamImageSource::GetPixels(uint8_t* pixels, const TDXIntRect& area, size_t rowBytes)
{
    const std::lock_guard lock(fMutex);
    if (Holds(area) && GoToRow(area.top) && ReadArea(pixels, area, rowBytes))
        return {};
    return CNEXError(kNEXStreamFailed);
}

bool VRNStreamImageSource::Holds(const TDXIntRect& area) const
{
    // The whole image must fit 32 bits, because the sizes and offsets in `ReadRows` and `GoToRow`
    // are computed in 32 bits.
    const bool rowsAreSound = fLayout.rowBytes > 0 && CheckedMultiply<uint32_t>(fLayout.rowBytes, fLayout.height) &&
                              int64_t{fLayout.width} * fLayout.bitsPerPixel <= int64_t{fLayout.rowBytes} * 8;
    return rowsAreSound && 0 <= area.left && area.left <= area.right && area.right <= fLayout.width && 0 <= area.top &&
           area.top <= area.bottom && area.bottom <= fLayout.height;
}

bool VRNStreamImageSource::ReadRows(uint8_t* rows, int32_t count)
{
    uint32_t size = static_cast<uint32_t>(count) * fLayout.rowBytes;
    const bool whole = fStream->Read(rows, size) == kVRNSuccess;
    fCurrentRow = whole ? fCurrentRow + count : kUnknownRow;
    return whole;
}

template <class Take>
bool VRNStreamImageSource::ForEachRow(int32_t count, Take take)
{
    // The clamp below needs an upper bound of at least 1.
    if (count == 0)
        return true;
    const size_t rowBytes = fLayout.rowBytes;
    // Takes a tenth of the available memory, but at least one row. With 1,000,000 bytes available
    // and rows of 3,000, a count of 100 is read as 33, 33, 33 and 1.
    const auto chunk = static_cast<int32_t>(
        std::clamp<uint64_t>(MemUtils::GetAvailContiguous() / 10 / rowBytes, 1, static_cast<uint64_t>(count)));
    std::vector<uint8_t> scratch(static_cast<size_t>(chunk) * rowBytes);
    while (count > 0) {
        const int32_t rows = std::min(chunk, count);
        if (!ReadRows(scratch.data(), rows))
            return false;
        for (size_t row = 0; row < static_cast<size_t>(rows); ++row)
            take(std::span(scratch).subspan(row * rowBytes, rowBytes));
        count -= rows;
    }
    return true;
}

bool VRNStreamImageSource::GoToRow(int32_t row)
{
    // Only a move backwards seeks; a move forwards reads rows and drops them. After a failed seek
    // `fCurrentRow` is still beyond `row`, so the return gives false.
    if (row < fCurrentRow && fStream->Seek(static_cast<uint32_t>(row) * fLayout.rowBytes) == kVRNSuccess)
        fCurrentRow = row;
    return row >= fCurrentRow && ForEachRow(row - fCurrentRow, [](auto) {});
}

bool VRNStreamImageSource::ReadArea(uint8_t* pixels, const TDXIntRect& area, size_t rowBytes)
{
    if (area.left == 0 && rowBytes == fLayout.rowBytes)
        return ReadRows(pixels, area.Height());

    const auto utils = UtilsBoss::QueryUtils<IVirtualImageUtils>();
    return utils && ForEachRow(area.Height(), [&](std::span<const uint8_t> row) {
               utils->CopyColumns({pixels, rowBytes}, row, area.left, area.Width(), fLayout.bitsPerPixel);
               pixels += rowBytes;
           });
}
