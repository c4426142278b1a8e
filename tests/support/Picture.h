#pragma once

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

struct Pixel {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const Pixel&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Pixel& pixel);

inline constexpr Pixel kWhitePixel{255, 255, 255};
inline constexpr Pixel kBlackPixel{0, 0, 0};

/// An RGB picture, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    /// Reads a PNG file, laid on white; throws when it cannot.
    static Picture FromPNG(const std::string& path);
    void WritePNG(const std::string& path) const;

    Pixel At(int x, int y) const;
    /// The picture with each square of `factor` pixels averaged into one.
    Picture Reduced(int factor) const;
};

/// Whether no channel differs by more than `tolerance`.
testing::AssertionResult IsNear(Pixel actual, Pixel expected, int tolerance = 4);

/// Whether both have one size and at most `share` of the pixels differ visibly.
testing::AssertionResult LooksLike(const Picture& actual, const Picture& expected, double share = 0.01);

/// Ghostscript's drawing of the first page of a PostScript or EPS file. It is drawn `oversampling` times as large and
/// reduced, since Ghostscript does not anti-alias.
Picture DrawWithGhostscript(const std::string& path, int dpi = 72, int oversampling = 4,
                            const std::vector<std::string>& options = {});
