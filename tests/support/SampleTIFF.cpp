/*
 * Writes test images through the TIFF library and predicts what a reader should show of them.
 * `Sample` computes a value from its position alone, so the file's rows and the expectations of
 * `Byte` agree without any stored pixels. `Bytes` writes a plain file into a scratch folder, has
 * `tiffcp` rewrite it when there are options, and returns the result.
 */
#include "tests/support/SampleTIFF.h"

#include "tests/support/Programs.h"

#include <memory>
#include <tiffio.h>

namespace {

// The sum wraps at 256: index 3 of component 1 is 3 * 57 + 90 = 261, so 5. As the factors are odd,
// no two indices share a value within a component.
uint8_t PaletteEntry(uint32_t index, uint32_t component)
{
    return static_cast<uint8_t>(index * (37 + 20 * component) + 90 * component);
}

void WriteColorFields(TIFF* tiff, const SampleTIFF& image)
{
    if (image.alpha) {
        const uint16_t kind = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &kind);
    }
    if (!image.inkNames.empty()) {
        TIFFSetField(tiff, TIFFTAG_INKSET, INKSET_MULTIINK);
        TIFFSetField(tiff, TIFFTAG_INKNAMES, static_cast<int>(image.inkNames.size()), image.inkNames.data());
        TIFFSetField(tiff, TIFFTAG_NUMBEROFINKS, image.channels);
    }
    if (image.indexed)
        TIFFSetField(tiff, TIFFTAG_INDEXED, uint16_t{1});
    // The library reads as many entries as the bits per sample allow, so those must be set before,
    // and be at most 8. The factor 0x101 widens 0xFF to 0xFFFF.
    if (image.photometric == SampleTIFF::kPalette || image.indexed) {
        uint16_t map[3][256];
        for (uint32_t entry = 0; entry < 3 * 256; ++entry)
            map[entry / 256][entry % 256] = PaletteEntry(entry % 256, entry / 256) * 0x101;
        TIFFSetField(tiff, TIFFTAG_COLORMAP, map[0], map[1], map[2]);
    }
}

std::vector<uint8_t> RowOf(const SampleTIFF& image, uint32_t y)
{
    // Rounds up to whole bytes: 101 one-bit samples take 13, and the three bits left over stay
    // zero.
    std::vector<uint8_t> row((image.width * image.channels * image.bits + 7) / 8);
    for (uint32_t bit = 0; bit < image.width * image.channels * image.bits; ++bit) {
        const uint32_t index = bit / image.bits;
        const uint32_t sample = image.Sample(index / image.channels, y, index % image.channels);
        // The library takes 16-bit samples in the machine's order.
        row[(bit / 8) ^ (image.bits == 16)] |= (sample >> (image.bits - 1 - bit % image.bits) & 1) << (7 - bit % 8);
    }
    return row;
}

void Write(const SampleTIFF& image, const std::string& path)
{
    // Closing on return finishes the file before `Bytes` reads it.
    const std::unique_ptr<TIFF, void (*)(TIFF*)> tiff(TIFFOpen(path.c_str(), "w"), TIFFClose);
    TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, image.width);
    TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, image.height);
    TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, image.bits);
    TIFFSetField(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, image.channels);
    TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, image.photometric);
    TIFFSetField(tiff.get(), TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff.get(), TIFFTAG_XRESOLUTION, image.resolution);
    TIFFSetField(tiff.get(), TIFFTAG_YRESOLUTION, image.resolution);
    if (image.inCentimetres)
        TIFFSetField(tiff.get(), TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
    WriteColorFields(tiff.get(), image);
    // With the directory in front, a file that is cut short still opens.
    TIFFCheckpointDirectory(tiff.get());
    for (uint32_t y = 0; y < image.height; ++y)
        TIFFWriteScanline(tiff.get(), RowOf(image, y).data(), y, 0);
}

} // namespace

uint32_t SampleTIFF::Sample(uint32_t x, uint32_t y, uint32_t channel) const
{
    // Needs a value for each channel asked for.
    if (!solid.empty())
        return solid[channel];
    // Twelve of every 40 columns ignore x and the channel and change only every fourth row, which
    // gives the runs.
    const uint32_t seed = x % 40 < 12 ? y / 4 : (x * 131 + y * 977) * (x + 7) + channel * 59;
    return (seed + 1) * 2654435761u >> (32 - bits);
}

uint8_t SampleTIFF::Byte(uint32_t x, uint32_t y, uint32_t channel) const
{
    if (photometric == kPalette || indexed)
        return PaletteEntry(Sample(x, y, 0), channel);
    const uint32_t greatest = (1u << bits) - 1;
    // Scales to 255 and rounds to the nearest: 7 of 15 gives (1785 + 7) / 15 = 119.
    return static_cast<uint8_t>((Sample(x, y, channel) * 255 + greatest / 2) / greatest);
}

std::string SampleTIFF::Bytes(const std::vector<std::string>& tiffcpOptions) const
{
    const ScratchFolder folder;
    Write(*this, folder.Path("plain.tif"));
    if (tiffcpOptions.empty())
        return ReadFile(folder.Path("plain.tif"));
    std::vector<std::string> command{"tiffcp"};
    command.insert(command.end(), tiffcpOptions.begin(), tiffcpOptions.end());
    command.insert(command.end(), {folder.Path("plain.tif"), folder.Path("copy.tif")});
    OutputOf(command);
    return ReadFile(folder.Path("copy.tif"));
}
