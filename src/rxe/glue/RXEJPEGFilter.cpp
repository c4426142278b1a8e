/*
 * Decodes JPEG data strip by strip and serves byte counts of any size from the current strip. The
 * first `Decode` opens a stream over the source, reads the image's measures and allocates the
 * strip; `fPending` then marks its undelivered part. `Reset` undoes the start and rewinds the
 * source.
 */
#include "rxe/glue/RXEJPEGFilter.h"

#include "rxe/glue/RXEDataSourceStream.h"
#include "sdk/session/Platform.h"

#include <algorithm>

namespace {

bool IsSupported(const IJPEGDecoder::Info& info)
{
    return info.width > 0 && info.height > 0 && (info.components == 1 || info.components == 3 || info.components == 4);
}

} // namespace

// Uses a tenth of the available memory: with 6,000,000 bytes and rows of 3,000 a strip has 200
// rows. Both `rowBytes` and `height` must be above zero, which `IsSupported` ensures.
uint32_t JPEGStripRows(uint64_t availableBytes, size_t rowBytes, uint32_t height)
{
    // Small images are decoded at once, huge ones in bounded pieces.
    return static_cast<uint32_t>(std::clamp<uint64_t>(availableBytes / 10 / rowBytes, 1, height));
}

bool RXEJPEGFilter::Reset()
{
    // The decoder finishes while the stream it was started on is still held.
    FinishDecoding();
    fStream = nullptr;
    fPending = {};
    fSource->Reset();
    return true;
}

size_t RXEJPEGFilter::Decode(RXE::RXEDataSink& sink, size_t count)
{
    if (!EnsureJPEGDecoder())
        return 0;
    for (size_t wanted = count; wanted > 0;) {
        // A shortfall answers 0 even if the sink already has some bytes.
        if (fPending.empty() && !DecodeStrip())
            return 0;
        const ByteSpan piece = fPending.first(std::min(wanted, fPending.size()));
        fPending = fPending.subspan(piece.size());
        wanted -= piece.size();
        if (!sink.Write(piece))
            return 0;
    }
    return count;
}

bool RXEJPEGFilter::EnsureJPEGDecoder()
{
    if (fHasStarted || StartDecoding())
        return true;
    // Also finishes a decoder that started but met an unsupported image, and rewinds the source
    // for another try.
    Reset();
    return false;
}

bool RXEJPEGFilter::StartDecoding()
{
    if (!fDecoder)
        fDecoder = CreateObject<IJPEGDecoder>(kJPEGDecoderBoss);
    fStream = OpenDataSourceStream(fSource);
    IJPEGDecoder::Info info;
    fHasStarted = fDecoder && fStream && fDecoder->Start(info, fStream);
    if (!fHasStarted || !IsSupported(info))
        return false;

    fRowBytes = size_t{info.width} * info.components;
    fRowsLeft = info.height;
    fStripRows = JPEGStripRows(MemUtils::GetAvailContiguous(), fRowBytes, info.height);
    fStrip.reset(new (std::nothrow) uint8_t[fRowBytes * fStripRows]);
    return fStrip != nullptr;
}

/// False after the last row, and from the first damaged one on.
bool RXEJPEGFilter::DecodeStrip()
{
    const uint32_t rows = std::min(fRowsLeft, fStripRows);
    const bool isDecoded = rows > 0 && fDecoder->DecodeRows(fStrip.get(), rows);
    // Dropping the remaining rows keeps later calls from going on past the damage.
    fRowsLeft = isDecoded ? fRowsLeft - rows : 0;
    fPending = {fStrip.get(), isDecoded ? rows * fRowBytes : 0};
    return isDecoded;
}

void RXEJPEGFilter::FinishDecoding()
{
    // Clearing the flag first gives each successful start one `Finish`.
    if (std::exchange(fHasStarted, false))
        fDecoder->Finish();
}
