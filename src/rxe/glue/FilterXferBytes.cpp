/*
 * Passes host reads to a filter's `Decode`, with the host's buffer as the sink. A seek to the
 * start goes through the virtual `Rewind`, so that the JPEG variant also clears its end flag.
 */
#include "rxe/glue/FilterXferBytes.h"

int64_t RXEDataSourceXferBytes::Read(void* buffer, int64_t count)
{
    if (!fFilter || count <= 0)
        return 0;
    RXE::BufferDataSink sink({static_cast<uint8_t*>(buffer), size_t(count)});
    return static_cast<int64_t>(fFilter->Decode(sink, size_t(count)));
}

int64_t RXEDataSourceXferBytes::Seek(int64_t offset, SeekMode mode)
{
    if (offset == 0 && mode == kSeekFromStart)
        Rewind();
    return 0;
}

void RXEDataSourceXferBytes::Rewind()
{
    if (fFilter)
        fFilter->Reset();
}

JPEGXferBytes::JPEGXferBytes(RXE::Ref<RXE::RastronixEPSReader> reader, RXE::Ref<RXE::RXEFilter> source)
    : fReader(std::move(reader))
{
    SetFilter(std::move(source));
}

int64_t JPEGXferBytes::Read(void* buffer, int64_t count)
{
    const int64_t read = RXEDataSourceXferBytes::Read(buffer, count);
    // A short read marks the end, and the mark stays until a rewind. Asking for 0 bytes does not
    // set it.
    fHasEnded = fHasEnded || read < count;
    return read;
}

void JPEGXferBytes::Rewind()
{
    RXEDataSourceXferBytes::Rewind();
    fHasEnded = false;
}
