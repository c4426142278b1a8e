/*
 * Runs OPI input through an in-memory host, draws the filter's output with Ghostscript and
 * compares one pixel from each quarter of the page, so tests judge what prints and not the wording
 * of the PostScript. The other functions build input: an EPS with raster data, a binary EPS
 * wrapper and OPI blocks. Page, blocks and sampling points all count on 40 by 40 points.
 */
#include "tests/src/opiengine/OpiFixtures.h"

#include "tests/support/Files.h"

#include <fmt/core.h>

std::string OpiTest::Filtered(std::string_view input)
{
    EXPECT_EQ(fHost.Filter(input), kOpiNoError);
    return fHost.output;
}

// State lists five values: operand count, dictionary depth, save level and the transformed point
// (3, 5). One that differs afterwards runs the undefined name `unbalanced`, which raises an error
// before showpage.
Picture OpiTest::Printed(std::string_view input)
{
    // Ghostscript's own custom colour operators would hide their absence from ours.
    constexpr std::string_view kBefore =
        "%!PS\n<</PageSize [40 40]>> setpagedevice\n"
        "[/setcustomcolor /setseparationgray /findcmykcustomcolor] {{absent} def} forall\n"
        "/State {[count 1 sub countdictstack vmstatus pop pop 3 5 transform]} def\n"
        "0.2 setgray clippath fill 0 setgray /Before State def\n";
    constexpr std::string_view kAfter =
        "\n/After State def\n"
        "0 1 4 {dup Before exch get After 3 -1 roll get ne {unbalanced} if} for showpage\n";
    const ScratchFolder folder;
    const std::string job = folder.Write("job.ps", fmt::format("{}{}{}", kBefore, Filtered(input), kAfter));
    return DrawWithGhostscript(job, 72, 1, {"-dUseFastColor"});
}

testing::AssertionResult Shows(const Picture& page, const Quarters& expected)
{
    // Samples (10, 10), (30, 10), (10, 30) and (30, 30), in the order of Quarters, with a
    // tolerance of 1 for rounding.
    for (int i = 0; i < 4; ++i) {
        if (auto near = IsNear(page.At(10 + i % 2 * 20, 10 + i / 2 * 20), expected[i], 1); !near)
            return near << " in quarter " << i;
    }
    return testing::AssertionSuccess();
}

std::string RasterEps::Bytes() const
{
    std::string text =
        fmt::format("%!PS-Other-3.0 EPSF-3.0\n%%BoundingBox: 0 0 {0} {0}\n"
                    "%ImageData: {1} {2} {3} {4} {5} {6} {7} \"beginimage\"\n{8}beginimage\n",
                    points, width, height, bits, mode, padChannels, interleaved ? 1 : width, hex ? 2 : 1, prolog);
    if (!hex)
        return text + data;
    // White space follows bytes 1, 6, 11 and so on, so a decoder has to skip it between digit
    // pairs.
    for (size_t i = 0; i < data.size(); ++i)
        text += fmt::format("{:02x}{}", static_cast<uint8_t>(data[i]), i % 5 == 1 ? " \t \r\n" : "");
    return text;
}

std::string Bytes(std::initializer_list<int> values)
{
    return {values.begin(), values.end()};
}

std::string WithDosHeader(const std::string& postScript, uint32_t offset)
{
    std::string file = "\xC5\xD0\xD3\xC6";
    for (const size_t field : {size_t{offset}, postScript.size()}) {
        for (int shift = 0; shift < 32; shift += 8)
            file += static_cast<char>(field >> shift);
    }
    // The PostScript starts at byte 40 whatever `offset` the header claims.
    file.resize(40);
    return file + postScript + "PREVIEW";
}

std::string Opi13Block(std::string_view name, std::string_view comments)
{
    // A position given in `comments` comes after this one, which lets a test override it.
    return fmt::format("%QDZImageFileName: {}\n%QDZImagePosition: 0 0 0 40 40 40 40 0\n{}%%BeginObject: image\n"
                       "%%BeginData: 0\n0.8 setgray 0 0 40 40 rectfill\n%%EndData\n%%EndObject\n",
                       name, comments);
}

std::string Opi20Block(std::string_view name, std::string_view comments)
{
    return fmt::format("%%BeginOPI: 2.0\n%%ImageFileName: ({})\n{}gsave 40 40 scale\n%%BeginIncludedImage\n"
                       "%%IncludedImageDimensions: 1 1\n%%IncludedImageQuality: 1\n0.8 setgray 0 0 1 1 rectfill\n"
                       "%%EndIncludedImage\ngrestore\n%%EndOPI\n",
                       name, comments);
}
