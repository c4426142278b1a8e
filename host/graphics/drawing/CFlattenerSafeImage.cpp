/*
 * Joins successive bands of pixel rows into larger images and draws each through the port, when
 * enough bytes are held or at the end.
 */
#include "sdk/drawing/CFlattenerSafeImage.h"

#include "host/graphics/Image.h"

namespace {

constexpr size_t kMaxHeldBytes = 16 << 20;

} // namespace

void CFlattenerSafeImage::Image(const TDXPixelRecord& band)
{
    if (fRows.empty())
        fHeld = band;
    // Only the bottom edge and the rows are taken from later bands, so they must continue the
    // first one's layout.
    fHeld.bounds.bottom = band.bounds.bottom;
    fRows.insert(fRows.end(), band.pixels, band.pixels + band.rowBytes * size_t(band.bounds.Height()));
    if (fRows.size() >= kMaxHeldBytes)
        End();
}

void CFlattenerSafeImage::End()
{
    if (fRows.empty())
        return;
    const ImageFormat format = ImageFormat::OfDepth(ColorSpace::Device(fHeld.family), fHeld.bounds, fHeld.bitsPerPixel);
    fPort->Image(::Image::FromBytes(format, std::exchange(fRows, {})).get(), fMatrix, fFlags);
}
