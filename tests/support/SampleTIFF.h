#pragma once

#include "tests/support/Files.h"

#include <cstdint>
#include <vector>

/// A TIFF file of known samples, written by the TIFF library.
struct SampleTIFF {
    enum Photometric : uint16_t { kWhiteIsZero = 0, kBlackIsZero = 1, kRGB = 2, kPalette = 3, kInks = 5, kLab = 8 };

    Photometric photometric = kRGB;
    uint16_t channels = 3;
    uint16_t bits = 8;
    /// Whether the last channel is straight alpha.
    bool alpha = false;
    /// NUL-terminated names that make the inks other than CMYK.
    std::string inkNames = {};
    uint32_t width = 101;
    uint32_t height = 67;
    float resolution = 300;
    /// Whether `resolution` counts pixels to the centimetre, not to the inch.
    bool inCentimetres = false;
    /// Whether the samples index the palette, as they do under `kPalette`, under another photometric.
    bool indexed = false;
    /// When given, every pixel has these samples; else runs alternate with noise.
    std::vector<uint32_t> solid = {};

    uint32_t Sample(uint32_t x, uint32_t y, uint32_t channel) const;
    /// What a channel shows, as 8 bits and through any palette.
    uint8_t Byte(uint32_t x, uint32_t y, uint32_t channel) const;

    /// The file's bytes: uncompressed, or as `tiffcp` rewrites it with the options.
    std::string Bytes(const std::vector<std::string>& tiffcpOptions = {}) const;
};
