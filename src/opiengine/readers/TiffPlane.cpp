/*
 * Serves single rows of one plane out of the strips of the file. `ReadRow` sets up the buffers on
 * first use and calls `Load` only when the wanted row is not already held; `Load` reads or
 * decompresses the data and then undoes the predictor. Raw data is fetched row by row, compressed
 * data a strip at a time, since it can be decoded only from the start of its strip. `Attach` must
 * come before the first read.
 */
#include "opiengine/readers/TiffPlane.h"

#include "opiengine/readers/ChannelDelivery.h"
#include "opiengine/readers/TiffLZW.h"

void TiffPlane::Attach(const OpiReaderFileProcs& procs, OpiStream stream, const TiffDirectory& tiff, uint32_t index)
{
    fProcs = &procs;
    fStream = stream;
    fTiff = &tiff;
    fIndex = index;
}

ImageReaderCode TiffPlane::ReadRow(uint32_t row, ByteSpan& bytes)
{
    if (const ImageReaderCode code = Prepare())
        return code;
    const uint32_t rowInStrip = row % fTiff->rowsPerStrip;
    // With 32 rows a strip, row 70 is row 6 of its strip: a compressed strip is held from row 64,
    // a raw row from 70 itself.
    const uint32_t firstRow = fTiff->compression == TiffCompression::kNone ? row : row - rowInStrip;
    if (fFirstRowHeld != firstRow) {
        // Forgotten before loading, because a failed load may leave the buffer half overwritten
        // and a later call must not take it for valid rows.
        fFirstRowHeld.reset();
        if (const ImageReaderCode code = Load(fIndex * fTiff->StripsPerPlane() + row / fTiff->rowsPerStrip, rowInStrip))
            return code;
        fFirstRowHeld = firstRow;
    }
    bytes = fRows.Span().subspan((row - firstRow) * fTiff->RowSize(), fTiff->RowSize());
    return kImageReaderNoError;
}

ImageReaderCode TiffPlane::Prepare()
{
    // The row buffer is allocated last, so having it means that the file reader exists too.
    if (!fRows.empty())
        return kImageReaderNoError;
    if (const ImageReaderCode code = fFile.Create(*fProcs, fStream, PlaneBufferSize(fTiff->Planes())))
        return code;
    const uint32_t rows = fTiff->compression == TiffCompression::kNone ? 1 : fTiff->rowsPerStrip;
    return fRows.Allocate(*fProcs, rows * fTiff->RowSize()) ? kImageReaderNoError : kImageReaderNoMemory;
}

ImageReaderCode TiffPlane::Load(uint32_t strip, uint32_t rowInStrip)
{
    const bool compressed = fTiff->compression != TiffCompression::kNone;
    // The last strip may be shorter, and the LZW decoder rejects a strip that doesn't fill its
    // destination exactly.
    const std::span<uint8_t> rows = fRows.Span().first((compressed ? fTiff->RowsInStrip(strip) : 1) * fTiff->RowSize());
    // In the raw case `rows` is one row long, so the product skips the rows before the wanted one.
    const ImageReaderCode code = compressed
                                     ? Decompress(strip, rows)
                                     : fFile.ReadExactly(fTiff->stripOffsets[strip] + rowInStrip * rows.size(), rows);
    if (!code && fTiff->predictor == TiffPredictor::kHorizontal)
        UndoDifferencing(rows);
    return code;
}

ImageReaderCode TiffPlane::Decompress(uint32_t strip, std::span<uint8_t> rows)
{
    OpiArray<uint8_t> stored;
    if (!stored.Allocate(*fProcs, fTiff->stripByteCounts[strip]))
        return kImageReaderNoMemory;
    if (const ImageReaderCode code = fFile.ReadExactly(fTiff->stripOffsets[strip], stored.Span()))
        return code;
    return fTiff->compression == TiffCompression::kLZW ? DecodeTiffLZW(stored.Span(), rows)
                                                       : UnpackBits(stored.Span(), rows);
}

void TiffPlane::UndoDifferencing(std::span<uint8_t> rows) const
{
    const size_t rowSize = fTiff->RowSize();
    const size_t pixelSize = fTiff->SamplesPerPlane();
    // Each row starts afresh with its first pixel stored as it is. Sums wrap at 256: with one
    // sample a pixel, 10, 5, 255 becomes 10, 15, 14.
    for (size_t start = 0; start < rows.size(); start += rowSize) {
        for (size_t i = start + pixelSize; i < start + rowSize; ++i)
            rows[i] += rows[i - pixelSize];
    }
}
