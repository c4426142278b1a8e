/*
 * Gives a forward-only filter a position by counting what it decodes. `Read` and `Seek` both go
 * through `Advance`, which keeps the count and notes a shortfall.
 */
#include "rxe/filters/FilterBasedFileReader.h"

namespace RXE {

size_t FilterBasedFileReader::Read(std::span<uint8_t> buffer)
{
    BufferDataSink sink(buffer);
    return Advance(sink, buffer.size());
}

void FilterBasedFileReader::Seek(uint64_t position)
{
    if (fFilter && (position < fPosition || fFellShort)) {
        fFilter->Reset();
        fPosition = 0;
        fFellShort = false;
    }
    NullDataSink sink;
    // Going from 100 back to 40 has reset the position to 0, so 40 bytes are discarded.
    Advance(sink, position - fPosition);
}

size_t FilterBasedFileReader::Advance(RXEDataSink& sink, size_t count)
{
    if (!fFilter || fFellShort || count == 0)
        return 0;
    const size_t decoded = fFilter->Decode(sink, count);
    fPosition += decoded;
    fFellShort = decoded < count;
    return decoded;
}

} // namespace RXE
