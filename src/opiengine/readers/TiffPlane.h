#pragma once

#include "opiengine/readers/TiffDirectory.h"
#include "sdk/support/ByteReader.h"

/// The stored rows of one plane of a TIFF file. It takes no memory until it is read, and keeps its last strip.
class TiffPlane {
public:
    /// All but the index must outlive the plane.
    void Attach(const OpiReaderFileProcs& procs, OpiStream stream, const TiffDirectory& tiff, uint32_t index);

    /// Points `bytes` at a row, until the next call.
    ImageReaderCode ReadRow(uint32_t row, ByteSpan& bytes);

private:
    ImageReaderCode Prepare();
    ImageReaderCode Load(uint32_t strip, uint32_t rowInStrip);
    ImageReaderCode Decompress(uint32_t strip, std::span<uint8_t> rows);
    void UndoDifferencing(std::span<uint8_t> rows) const;

    const OpiReaderFileProcs* fProcs = nullptr;
    OpiStream fStream = nullptr;
    const TiffDirectory* fTiff = nullptr;
    uint32_t fIndex = 0;
    BufferedFileReader fFile;
    /// A whole strip of compressed data, or else one row.
    OpiArray<uint8_t> fRows;
    std::optional<uint32_t> fFirstRowHeld;
};
