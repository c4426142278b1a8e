#pragma once

#include "tests/support/MemoryOpiHost.h"
#include "tests/support/Picture.h"

#include <gmock/gmock.h>

/// A test whose host must be left without a block or a stream.
class OpiTest : public testing::Test {
protected:
    ~OpiTest() override { EXPECT_TRUE(fHost.IsClean()); }

    /// Filters `input`, which must succeed, and answers the output.
    std::string Filtered(std::string_view input);
    /// Ghostscript's drawing of the filtered input on a page of 40 by 40 points whose ground is `kGround`. The input
    /// must leave the stacks and the matrix as it found them.
    Picture Printed(std::string_view input);

    MemoryOpiHost fHost;
};

inline constexpr Pixel kGround{51, 51, 51};

constexpr Pixel Gray(int level)
{
    return {level, level, level};
}

/// The pixels in the middle of a page's top left, top right, bottom left and bottom right quarters.
using Quarters = std::array<Pixel, 4>;

constexpr Quarters Grays(int topLeft, int topRight, int bottomLeft, int bottomRight)
{
    return {Gray(topLeft), Gray(topRight), Gray(bottomLeft), Gray(bottomRight)};
}

constexpr Quarters AllOver(Pixel pixel)
{
    return {pixel, pixel, pixel, pixel};
}

testing::AssertionResult Shows(const Picture& page, const Quarters& expected);

/// An EPS with an "%ImageData" comment.
struct RasterEps {
    int width = 2;
    int height = 2;
    int bits = 8;
    /// 1 gray, 3 RGB, 4 CMYK.
    int mode = 1;
    std::string data;
    int padChannels = 0;
    bool interleaved = true;
    bool hex = false;
    std::string prolog;
    /// The side of its square bounding box.
    int points = 40;

    std::string Bytes() const;
};

std::string Bytes(std::initializer_list<int> values);
std::string WithDosHeader(const std::string& postScript, uint32_t offset = 40);

/// An OPI 1.3 block that places the file on the whole page, with a proxy that paints it all `kProxy`.
std::string Opi13Block(std::string_view name, std::string_view comments = {});
std::string Opi20Block(std::string_view name, std::string_view comments = {});
inline constexpr Pixel kProxy{204, 204, 204};
