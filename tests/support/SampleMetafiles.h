// Writers of WMF, EMF and PICT, and drawings made with them. Records go by their numbers in the formats' public
// descriptions, so that they share nothing with the decoders.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

using Numbers = std::vector<int64_t>;

/// Each number as 16 bits, the high byte first.
std::string BigWords(const Numbers& numbers);
std::string ByteString(const Numbers& numbers);

struct WMFWriter {
    /// Adds a record of 16-bit parameters, with more bytes behind them.
    WMFWriter& Add(uint16_t type, const Numbers& words = {}, std::string_view bytes = {});
    std::string Plain() const;
    /// With a placeable header for the box from 0, 0.
    std::string Placeable(int width, int height, int unitsPerInch) const;

    std::string records;
};

struct EMFWriter {
    /// Adds a record of 32-bit parameters, with more bytes behind them.
    EMFWriter& Add(uint32_t type, const Numbers& numbers = {}, std::string_view bytes = {});
    /// A picture of that size, for a device whose pixels are points.
    std::string Finish(int width, int height) const;

    std::string records;
};

struct PICTWriter {
    /// Adds an opcode with 16-bit data, and more bytes behind them.
    PICTWriter& Add(uint16_t opcode, const Numbers& words = {}, std::string_view bytes = {});
    /// A picture of that size in points, with `scale` units to the point and without a file header.
    std::string Finish(int width, int height, int scale = 1) const;

    std::string opcodes;
};

/// The header and colour table of a device-independent bitmap. Colours are 0xRRGGBB; masks go in their place.
std::string DIBHeader(int width, int height, int depth, int compression = 0, const Numbers& colors = {});
/// The header of a QuickDraw pixmap, and its colour table when there are colours.
std::string PixMapHeader(int rowBytes, int width, int height, int depth, int packing, const Numbers& colors = {});

/// A picture of 144 by 144 points, and PostScript that draws the same with y downwards.
struct SampleMetafile {
    std::string name;
    std::string bytes;
    std::string postScript;
};

/// Drawings that together use every kind of record.
std::vector<SampleMetafile> SampleMetafiles();

inline void PrintTo(const SampleMetafile& sample, std::ostream* out)
{
    *out << sample.name;
}
