/*
 * Decodes the first image of a TIFF file row by row through libtiff. Open takes the description
 * from a first PlaneReader and, when channels are stored separately, adds a reader for each
 * further one. ReadRow fetches a row from strips or tiles, interleaves the planes if there are
 * several, and brings samples into one form: most significant byte first, Lab chroma unsigned.
 * Rows may be asked for in any order, but going back within a strip decodes it again from its top.
 */
#include "host/images/codecs/TIFFDecoder.h"

#include "host/images/codecs/Samples.h"
#include "host/images/codecs/TIFFFile.h"
#include "sdk/support/ByteReader.h"

#include <algorithm>
#include <deque>

namespace {

/// Reads the rows of one plane. Each plane has its own handle, so that its strips are decoded once and in step.
class PlaneReader {
public:
    PlaneReader(ByteSource& source, uint16_t plane) : fFile(source), fPlane(plane)
    {
        // Makes the library convert YCbCr to RGB, on which ColorKindOf relies. The tag belongs to
        // the JPEG codec, hence the test, and it affects the row size, so it is set before
        // RowBytes is asked for.
        if (fFile.Handle() && fFile.Field<uint16_t>(TIFFTAG_COMPRESSION) == COMPRESSION_JPEG)
            TIFFSetField(fFile.Handle(), TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    }

    const TIFFFile& File() const { return fFile; }
    // Zero stands for a handle that did not open, so Open can compare sizes without testing each
    // handle.
    size_t RowBytes() const { return fFile.Handle() ? TIFFScanlineSize64(fFile.Handle()) : 0; }

    bool ReadRow(uint32_t y, std::span<uint8_t> row)
    {
        return TIFFIsTiled(fFile.Handle()) ? ReadFromTiles(y, row) : ReadFromStrip(y, row);
    }

private:
    // Decodes forward to row y, using `row` as scratch space for the rows before it. With 16 rows
    // per strip and row 40 just read, row 44 takes rows 41 to 44, row 39 starts over at 32, and
    // row 100 jumps ahead to 96.
    bool ReadFromStrip(uint32_t y, std::span<uint8_t> row)
    {
        // A compressed strip can only be entered at its top.
        const uint32_t top = y - y % std::max(fFile.Field<uint32_t>(TIFFTAG_ROWSPERSTRIP), 1u);
        if (fNextRow > y || fNextRow < top)
            fNextRow = top;
        for (; fNextRow <= y; ++fNextRow) {
            if (TIFFReadScanline(fFile.Handle(), row.data(), fNextRow, fPlane) < 0)
                return false;
        }
        return true;
    }

    // Gathers a row from the tiles that it crosses, clipping the last one. For RGB tiles 256
    // pixels wide and high, with 8 bits a channel, a tile row has 768 bytes and the next tile
    // begins 196608 bytes on; a row of 600 pixels takes 768 + 768 + 264 bytes.
    bool ReadFromTiles(uint32_t y, std::span<uint8_t> row)
    {
        const auto tileHeight = fFile.Field<uint32_t>(TIFFTAG_TILELENGTH);
        const size_t tileRowBytes = TIFFTileRowSize64(fFile.Handle());
        if (tileHeight == 0 || tileRowBytes == 0)
            return false;
        const uint32_t top = y - y % tileHeight;
        if (fTilesTop != top && !LoadTiles(top))
            return false;
        const uint8_t* from = fTiles.data() + (y - top) * tileRowBytes;
        for (size_t done = 0, tile = 0; done < row.size(); done += tileRowBytes, ++tile) {
            if ((tile + 1) * tileHeight * tileRowBytes > fTiles.size())
                return false;
            std::copy_n(from + tile * tileHeight * tileRowBytes, std::min(tileRowBytes, row.size() - done), &row[done]);
        }
        return true;
    }

    bool LoadTiles(uint32_t top)
    {
        // Forgotten before loading, so that a failure halfway cannot leave a partial buffer
        // passing for a loaded row of tiles.
        fTilesTop.reset();
        fTiles.clear();
        const auto width = fFile.Field<uint32_t>(TIFFTAG_IMAGEWIDTH);
        const uint64_t tileBytes = TIFFTileSize64(fFile.Handle());
        // x has 64 bits, so adding the last tile width cannot wrap around. A tile width of zero
        // makes tileBytes zero as well, which ends the loop inside.
        for (uint64_t x = 0; x < width; x += fFile.Field<uint32_t>(TIFFTAG_TILEWIDTH)) {
            const size_t start = fTiles.size();
            if (tileBytes == 0 || !RangeFits(start, tileBytes, kMaxImageBlockBytes / 4))
                return false;
            fTiles.resize(start + tileBytes);
            if (TIFFReadTile(fFile.Handle(), &fTiles[start], static_cast<uint32_t>(x), top, 0, fPlane) < 0)
                return false;
        }
        fTilesTop = top;
        return true;
    }

    TIFFFile fFile;
    uint16_t fPlane;
    uint32_t fNextRow = 0;
    /// One row of tiles, a whole tile after the other.
    std::vector<uint8_t> fTiles;
    std::optional<uint32_t> fTilesTop;
};

ImageColorKind ColorKindOf(const TIFFFile& file, uint16_t photometric)
{
    switch (photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK:
        return ImageColorKind::kGray;
    case PHOTOMETRIC_RGB:
    case PHOTOMETRIC_PALETTE:
        return ImageColorKind::kRGB;
    case PHOTOMETRIC_YCBCR:
        // Only the JPEG codec is told to convert to RGB; other YCbCr data would arrive
        // unconverted.
        return file.Field<uint16_t>(TIFFTAG_COMPRESSION) == COMPRESSION_JPEG ? ImageColorKind::kRGB
                                                                             : ImageColorKind::kUnknown;
    case PHOTOMETRIC_SEPARATED:
        return file.Field<uint16_t>(TIFFTAG_INKSET) == INKSET_CMYK ? ImageColorKind::kCMYK : ImageColorKind::kUnknown;
    case PHOTOMETRIC_CIELAB:
    case PHOTOMETRIC_ICCLAB:
        return ImageColorKind::kLab;
    default:
        return ImageColorKind::kUnknown;
    }
}

ImageAlphaKind AlphaKindOf(const TIFFFile& file)
{
    uint16_t count = 0;
    const uint16_t* kinds = nullptr;
    if (!TIFFGetField(file.Handle(), TIFFTAG_EXTRASAMPLES, &count, &kinds) || count == 0)
        return ImageAlphaKind::kNone;
    // Only the first extra sample can count as alpha. The array belongs to the library.
    return kinds[0] == EXTRASAMPLE_ASSOCALPHA   ? ImageAlphaKind::kPremultiplied
           : kinds[0] == EXTRASAMPLE_UNASSALPHA ? ImageAlphaKind::kStraight
                                                : ImageAlphaKind::kNone;
}

std::vector<uint8_t> ColorMapOf(const TIFFFile& file, int32_t bits)
{
    const uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    if (bits > 8 || !TIFFGetField(file.Handle(), TIFFTAG_COLORMAP, &red, &green, &blue))
        return {};
    std::vector<uint16_t> entries;
    // The library keeps three separate arrays of 1 << bits entries; they are interleaved here as
    // red, green, blue.
    for (int32_t index = 0; index < 1 << bits; ++index)
        entries.insert(entries.end(), {red[index], green[index], blue[index]});
    // Old writers store bytes where sixteen bits belong.
    const int shift = *std::max_element(entries.begin(), entries.end()) > 0xFF ? 8 : 0;
    std::vector<uint8_t> map;
    for (const uint16_t entry : entries)
        map.push_back(static_cast<uint8_t>(entry >> shift));
    return map;
}

double ResolutionOf(const TIFFFile& file, uint32_t tag)
{
    const auto unit = file.Field<uint16_t>(TIFFTAG_RESOLUTIONUNIT);
    const auto value = file.Field<float>(tag);
    // Written as a negation so that NaN falls back to 72 too, along with a missing, zero or
    // negative value.
    if (unit == RESUNIT_NONE || !(value > 0))
        return 72;
    return unit == RESUNIT_CENTIMETER ? value * 2.54 : value;
}

class TIFFDecoder final : public ImageDecoder {
public:
    bool Open(ByteSource& source)
    {
        const TIFFFile& file = fPlanes.emplace_back(source, 0).File();
        if (!file.Handle() || !Describe(file))
            return false;
        // Describes what one reader delivers: all channels when interleaved, a single one when
        // planar.
        RasterLayout plane = fDescription.layout;
        if (file.Field<uint16_t>(TIFFTAG_PLANARCONFIG) == PLANARCONFIG_SEPARATE) {
            for (uint16_t index = 1; index < plane.channels; ++index)
                fPlanes.emplace_back(source, index);
            plane.channels = 1;
            fPlaneRow.resize(plane.RowBytes());
        }
        // The library writes a scanline through a bare pointer, so its idea of the row size must
        // agree with the buffers sized from the layout.
        return std::all_of(fPlanes.begin(), fPlanes.end(),
                           [&](const PlaneReader& reader) { return reader.RowBytes() == plane.RowBytes(); });
    }

    bool ReadRow(int32_t y, std::span<uint8_t> row) override
    {
        const RasterLayout& layout = fDescription.layout;
        if (y < 0 || y >= layout.height || !(fPlanes.size() == 1 ? fPlanes[0].ReadRow(y, row) : ReadPlanes(y, row)))
            return false;
        // The library returns 16-bit samples in the byte order of the machine. This swap must
        // precede MakeChromaUnsigned, which expects the sign bit in the first byte of a sample.
        if (layout.bitsPerChannel == 16 && std::endian::native == std::endian::little) {
            for (size_t i = 0; i < row.size(); i += 2)
                std::swap(row[i], row[i + 1]);
        }
        if (fSignedChroma)
            MakeChromaUnsigned(row);
        return true;
    }

private:
    bool Describe(const TIFFFile& file)
    {
        // The library has no default for this tag, so a file without it is taken as white at zero.
        const auto photometric = file.Field<uint16_t>(TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        RasterLayout& layout = fDescription.layout;
        layout = {.width = static_cast<int32_t>(file.Field<uint32_t>(TIFFTAG_IMAGEWIDTH)),
                  .height = static_cast<int32_t>(file.Field<uint32_t>(TIFFTAG_IMAGELENGTH)),
                  .bitsPerChannel = file.Field<uint16_t>(TIFFTAG_BITSPERSAMPLE),
                  .channels = file.Field<uint16_t>(TIFFTAG_SAMPLESPERPIXEL),
                  .colorKind = ColorKindOf(file, photometric),
                  .alpha = AlphaKindOf(file),
                  .inverted = photometric == PHOTOMETRIC_MINISWHITE};
        if (photometric == PHOTOMETRIC_PALETTE)
            layout.colorMap = ColorMapOf(file, layout.bitsPerChannel);
        // ICCLAB already stores its chroma unsigned; CIELAB stores it signed.
        fSignedChroma = photometric == PHOTOMETRIC_CIELAB;
        fDescription.xResolution = ResolutionOf(file, TIFFTAG_XRESOLUTION);
        fDescription.yResolution = ResolutionOf(file, TIFFTAG_YRESOLUTION);

        uint32_t profileLength = 0;
        const uint8_t* profile = nullptr;
        if (TIFFGetField(file.Handle(), TIFFTAG_ICCPROFILE, &profileLength, &profile))
            fDescription.profile.assign(profile, profile + profileLength);

        // Chroma is converted by whole bytes, so signed Lab is accepted only at depths that are
        // multiples of 8.
        return layout.IsSound() && file.Field<uint16_t>(TIFFTAG_SAMPLEFORMAT) == SAMPLEFORMAT_UINT &&
               (!fSignedChroma || layout.bitsPerChannel % 8 == 0);
    }

    bool ReadPlanes(int32_t y, std::span<uint8_t> row)
    {
        const size_t width = fDescription.layout.width;
        const int32_t bits = fDescription.layout.bitsPerChannel;
        const size_t planes = fPlanes.size();
        // PutSample merges bits with OR and needs a row of zeros.
        std::fill(row.begin(), row.end(), 0);
        for (size_t plane = 0; plane < planes; ++plane) {
            if (!fPlanes[plane].ReadRow(y, fPlaneRow))
                return false;
            if (bits == 8) {
                for (size_t x = 0; x < width; ++x)
                    row[x * planes + plane] = fPlaneRow[x];
            } else {
                // With three planes of 4 bits, pixel 1 of plane 0 is sample 3 and lands in the low
                // half of byte 1. 16-bit samples keep their byte order here, so ReadRow can swap
                // them afterwards.
                for (size_t x = 0; x < width; ++x)
                    PutSample(row, x * planes + plane, bits, GetSample(fPlaneRow, x, bits));
            }
        }
        return true;
    }

    // Flipping the top bit adds half the range: -128 (0x80) becomes 0, 0 becomes 0x80 and 127
    // (0x7F) becomes 0xFF. Lightness comes first in a pixel and is left alone, as are channels
    // after the third.
    void MakeChromaUnsigned(std::span<uint8_t> row) const
    {
        const size_t sampleBytes = fDescription.layout.bitsPerChannel / 8;
        for (size_t pixel = 0; pixel < row.size(); pixel += sampleBytes * fDescription.layout.channels) {
            row[pixel + sampleBytes] ^= 0x80;
            row[pixel + 2 * sampleBytes] ^= 0x80;
        }
    }

    // A deque, because a TIFFFile can be neither copied nor moved, and because Open holds a
    // reference into the first reader while adding others.
    std::deque<PlaneReader> fPlanes;
    std::vector<uint8_t> fPlaneRow;
    bool fSignedChroma = false;
};

} // namespace

std::unique_ptr<ImageDecoder> OpenTIFF(ByteSource& source)
{
    auto decoder = std::make_unique<TIFFDecoder>();
    return decoder->Open(source) ? std::move(decoder) : nullptr;
}

bool HasTIFFSignature(std::span<const uint8_t> head)
{
    ByteReader in(head);
    // Both order marks consist of two equal bytes, so they read the same either way. They decide
    // how the version is read: 49 49 2A 00 gives 42 in little-endian order.
    const uint16_t order = in.U16BE();
    const uint16_t version = in.Read<uint16_t>(order == TIFF_BIGENDIAN ? std::endian::big : std::endian::little);
    return (order == TIFF_BIGENDIAN || order == TIFF_LITTLEENDIAN) &&
           (version == TIFF_VERSION_CLASSIC || version == TIFF_VERSION_BIG);
}
