/*
 * Reads each area of pixels that the engine asks for from the reader straight into the engine's
 * buffer, and reports the share of the image asked for so far as progress.
 */
#include "rxe/glue/RXEReaderImageSource.h"

namespace {

double CountPixels(const TDXIntRect& area)
{
    // The first factor is a double, so 50000 by 50000 pixels do not overflow a 32-bit product.
    return double(area.Width()) * area.Height();
}

} // namespace

RXEReaderImageSource::RXEReaderImageSource(RastronixReaderRef reader, const TDXIntRect& bounds,
                                           const CNEXProgress& progress)
    : fReader(std::move(reader)), fProgress(progress ? progress : CNEXProgress::NewNullProgress()),
      fPixelCount(CountPixels(bounds))
{
}

CNEXError RXEReaderImageSource::GetPixels(uint8_t* pixels, const TDXIntRect& area, size_t rowBytes)
{
    const RXE::PixelArea wanted{uint32_t(area.left), uint32_t(area.top), uint32_t(area.Width()),
                                uint32_t(area.Height())};
    const bool isRead = fReader && fReader->ReadPixels(wanted, {pixels, static_cast<ptrdiff_t>(rowBytes)});
    fPixelsDone += CountPixels(area);
    // Cancelling wins over a failed read, whose result is reported only after this.
    if (fProgress && fProgress.Update(float(fPixelsDone / fPixelCount)))
        return CNEXError(kNEXCancelled);
    return isRead ? CNEXError() : CNEXError(kNEXStreamFailed);
}
