/*
 * Writes an image as a TIFF file in memory, compressed with Deflate. EncodeTIFF opens the output
 * and checks the layout, then WriteImage sets the fields and pulls rows from the supplier in
 * ascending order, passing them on a strip at a time. A failure at any of these steps yields an
 * empty result.
 */
#include "host/images/codecs/TIFFEncoder.h"

#include "host/images/codecs/TIFFFile.h"

#include <algorithm>

namespace {

constexpr int kDeflateCompression = 8;
constexpr int kFastestDeflateLevel = 1;
constexpr size_t kStripBytes = 256 << 10;

int PhotometricOf(ImageColorKind kind)
{
    switch (kind) {
    case ImageColorKind::kRGB:
        return PHOTOMETRIC_RGB;
    case ImageColorKind::kCMYK:
        return PHOTOMETRIC_SEPARATED;
    case ImageColorKind::kLab:
        // This form has unsigned chroma, as TIFFDecoder delivers it.
        return PHOTOMETRIC_ICCLAB;
    default:
        return PHOTOMETRIC_MINISBLACK;
    }
}

void WriteFields(TIFF* tiff, const ImageDescription& description, int32_t rowsPerStrip)
{
    const RasterLayout& layout = description.layout;
    // The order matters: the quality tag exists only once the compression has chosen its codec.
    // TIFFSetField takes variable arguments, and int suits these tags; the resolutions are passed
    // separately as floating point.
    const std::pair<uint32_t, int> fields[] = {
        {TIFFTAG_IMAGEWIDTH, layout.width},
        {TIFFTAG_IMAGELENGTH, layout.height},
        {TIFFTAG_BITSPERSAMPLE, layout.bitsPerChannel},
        {TIFFTAG_SAMPLESPERPIXEL, layout.channels},
        {TIFFTAG_PHOTOMETRIC, PhotometricOf(layout.colorKind)},
        {TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG},
        {TIFFTAG_ROWSPERSTRIP, rowsPerStrip},
        {TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH},
        {TIFFTAG_COMPRESSION, kDeflateCompression},
        {TIFFTAG_ZIPQUALITY, kFastestDeflateLevel},
    };
    for (const auto& [tag, value] : fields)
        TIFFSetField(tiff, tag, value);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, description.xResolution);
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, description.yResolution);
    if (layout.HasAlpha()) {
        const uint16_t kind = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &kind);
    }
}

bool WriteImage(TIFF* tiff, const ImageDescription& description, const RowSupplier& rows)
{
    const size_t rowBytes = description.layout.RowBytes();
    const int32_t height = description.layout.height;
    // A row of 3000 bytes gives 262144 / 3000 = 87 rows per strip, and a row longer than
    // kStripBytes still gets 1.
    const auto rowsPerStrip = static_cast<int32_t>(std::clamp<size_t>(kStripBytes / rowBytes, 1, height));
    WriteFields(tiff, description, rowsPerStrip);

    std::vector<uint8_t> strip(rowBytes * rowsPerStrip);
    for (int32_t y = 0; y < height; ++y) {
        const size_t start = y % rowsPerStrip * rowBytes;
        const size_t end = start + rowBytes;
        if (!rows(y, std::span(strip).subspan(start, rowBytes)))
            return false;
        // The last strip may be short: with 100 rows in strips of 87, row 99 ends at 13 * 3000 =
        // 39000 bytes, and just these are written.
        const bool stripIsComplete = end == strip.size() || y + 1 == height;
        if (stripIsComplete && TIFFWriteEncodedStrip(tiff, y / rowsPerStrip, strip.data(), end) < 0)
            return false;
    }
    return true;
}

} // namespace

std::vector<uint8_t> EncodeTIFF(const ImageDescription& description, const RowSupplier& rows)
{
    std::vector<uint8_t> bytes;
    // Closing the file writes its directory, so `file` is confined to this statement and gone
    // before `bytes` is returned.
    if (const TIFFFile file(bytes);
        !file.Handle() || !description.layout.IsSound() || !WriteImage(file.Handle(), description, rows))
        return {};
    return bytes;
}
