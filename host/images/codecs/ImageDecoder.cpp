/*
 * Serves any row from a decoder that only moves forward, by skipping ahead or starting again.
 */
#include "host/images/codecs/ImageDecoder.h"

bool SequentialDecoder::ReadRow(int32_t y, std::span<uint8_t> row)
{
    if (y < 0 || y >= fDescription.layout.height)
        return false;
    if (y < fNextRow) {
        // Callers size their rows by the first layout, so a restart that finds another one counts
        // as a failure.
        const RasterLayout before = fDescription.layout;
        fFailed = !Start() || fDescription.layout != before;
        fDescription.layout = before;
        fNextRow = 0;
    }
    while (!fFailed && fNextRow <= y) {
        fFailed = !ReadNextRow(row);
        fNextRow += fFailed ? 0 : 1;
    }
    return !fFailed;
}
