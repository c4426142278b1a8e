/*
 * Holds the values of one image directory and the arithmetic that turns them into plane, strip and
 * row positions. `Read` fills the fields; the small functions below derive sizes from them for the
 * code that fetches pixels. They check nothing themselves and divide by `rowsPerStrip`, which
 * starts at 0, so they may be called only after `Read` has succeeded.
 */
#pragma once

#include "opiengine/readers/BufferedFileReader.h"

enum class TiffPhotometric : uint32_t { kWhiteIsZero = 0, kBlackIsZero = 1, kRGB = 2, kPalette = 3, kSeparated = 5 };
enum class TiffCompression : uint32_t { kNone = 1, kLZW = 5, kPackBits = 32773 };
enum class TiffPredictor : uint32_t { kNone = 1, kHorizontal = 2 };
enum class TiffResolutionUnit : uint32_t { kNone = 1, kInch = 2, kCentimetre = 3 };
enum class TiffPlanarConfiguration : uint32_t { kChunky = 1, kPlanar = 2 };
enum class TiffInkSet : uint32_t { kCMYK = 1, kNamed = 2 };

/// The first image file directory of a baseline TIFF file.
struct TiffDirectory {
    // Matches no enumerator, because 0 already means white is zero and could not mark a missing
    // value.
    TiffPhotometric photometric{UINT32_MAX};
    TiffCompression compression = TiffCompression::kNone;
    TiffPredictor predictor = TiffPredictor::kNone;
    uint32_t height = 0;
    uint32_t width = 0;
    TiffResolutionUnit resolutionUnit = TiffResolutionUnit::kInch;
    double xResolution = 72;
    double yResolution = 72;
    uint32_t rowsPerStrip = 0;
    OpiArray<uint32_t> stripOffsets;
    OpiArray<uint32_t> stripByteCounts;
    OpiArray<uint32_t> bitsPerSample;
    OpiArray<uint32_t> colorMap;
    uint32_t samplesPerPixel = 1;
    uint32_t extraSamples = 0;
    TiffPlanarConfiguration planarConfiguration = TiffPlanarConfiguration::kChunky;
    TiffInkSet inkSet = TiffInkSet::kCMYK;
    uint32_t numberOfInks = 4;
    OpiArray<OpiName> inkNames;
    uint32_t indexed = 0;
    uint32_t fillOrder = 1;
    uint32_t orientation = 1;

    /// Reads the directory and checks it. After success every strip has a byte count, lies inside the file and can
    /// hold its rows.
    ImageReaderCode Read(const OpiReaderFileProcs& procs, BufferedFileReader& file);

    // The first entry stands for all samples of a pixel.
    uint32_t Bits() const { return bitsPerSample.empty() ? 1 : bitsPerSample[0]; }
    bool HasPalette() const { return photometric == TiffPhotometric::kPalette || indexed != 0; }
    uint32_t Planes() const { return planarConfiguration == TiffPlanarConfiguration::kPlanar ? samplesPerPixel : 1; }
    /// How many samples of a pixel lie in each plane.
    uint32_t SamplesPerPlane() const { return samplesPerPixel / Planes(); }
    // Rows are padded to whole bytes: 10 pixels of 3 one-bit samples are 30 bits, so 4 bytes.
    // Widening `width` first keeps the product out of 32-bit arithmetic.
    uint64_t RowSize() const { return (uint64_t{width} * SamplesPerPlane() * Bits() + 7) / 8; }
    // Rounds up: 100 rows in strips of 32 give 99 / 32 + 1 = 4. A height of 0 would wrap around.
    uint32_t StripsPerPlane() const { return (height - 1) / rowsPerStrip + 1; }
    uint32_t RowsInStrip(uint32_t strip) const
    {
        // Strips are numbered on from plane to plane, hence the remainder. With those 4 strips a
        // plane, strip 7 is the last of the second plane and holds 100 - 3 * 32 = 4 rows.
        return std::min(rowsPerStrip, height - strip % StripsPerPlane() * rowsPerStrip);
    }
};
