// Marks thinner than a pixel, placed or pasted and drawn as the interpreter paints them: a shape paints every pixel
// that it touches, no line is thinner than a pixel, and fills that abut leave no seam between them.
#include "tests/support/Pagewell.h"
#include "tests/support/SampleEPS.h"

#include <fmt/format.h>

namespace {

/// How a drawing is held against Ghostscript's.
enum class Judge {
    /// Pixel by pixel, against its anti-aliased drawing.
    kPixels,
    /// By the ink that it lays, against its drawing at the same resolution without anti-aliasing, where a line of no
    /// width is a pixel wide at full ink, as on any device.
    kInk,
};

struct ThinMarks {
    const char* name;
    const char* postScript;
    Judge judge = Judge::kPixels;
};

void PrintTo(const ThinMarks& marks, std::ostream* out)
{
    *out << marks.name;
}

// Rectangles of no height, one to a tenth of a point, as an office suite writes a clip; lines of no width, as in a
// hatch; and rings that abut along curves, as converters write a radial blend.
const ThinMarks kThinMarks[] = {
    {"LinesOfNoHeightFilled", R"(0 0 1 setrgbcolor newpath
0 0.1 100 { /y exch def 10 y moveto 90 y lineto 90 y lineto 10 y lineto closepath } for fill)"},
    {"LinesOfNoHeightAsAClip", R"(newpath
0 0.1 100 { /y exch def 10 y moveto 90 y lineto 90 y lineto 10 y lineto closepath } for
clip newpath 0 0 1 setrgbcolor 0 0 100 100 rectfill)"},
    {"LinesOfNoHeightClippingABlend", R"(newpath
0 0.1 100 { /y exch def 10 y moveto 90 y lineto 90 y lineto 10 y lineto closepath } for eoclip newpath
<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 0 100]
   /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> shfill)"},
    {"RingsThatAbut", R"(0 setgray
0 0.2 45 { /r exch def newpath 50 50 r 0 360 arc closepath 50 50 r 0.2 add 360 0 arcn closepath fill } for)"},
    // Both circles of each ring run the same way, and the even-odd rule makes the ring.
    {"RingsOfAnEvenOddFill", R"(0 setgray
0 0.2 45 { /r exch def newpath 50 50 r 0 360 arc closepath 50 50 r 0.2 add 0 360 arc closepath eofill } for)"},
    {"RingsOfABlend",
     R"(0 0.2 45 { /r exch def r 45 div dup 0.5 lt { 2 mul 1 exch sub 1 1 index } { 1 sub -2 mul 0 exch 0 }
ifelse setrgbcolor newpath 50 50 r 0 360 arc closepath 50 50 r 0.2 add 360 0 arcn closepath fill } for)"},
    {"LinesOfNoWidth", R"(0 setlinewidth 0 0 0.5 setrgbcolor
0 5 200 { /d exch def newpath 0 d moveto d 0 lineto stroke } for)",
     Judge::kInk},
};

/// The share of full ink that the picture lays, over all its pixels.
double Ink(const Picture& picture)
{
    double ink = 0;
    for (const uint8_t sample : picture.rgb)
        ink += 1 - sample / 255.0;
    return ink / double(picture.rgb.size());
}

class DrawnThinMarks : public testing::TestWithParam<std::tuple<ThinMarks, std::string, int>> {};

TEST_P(DrawnThinMarks, LayTheInkThatGhostscriptLays)
{
    const auto& [marks, verb, dpi] = GetParam();
    const Pagewell app({"--size", "100x100"});
    const std::string eps = MakeEPS(marks.postScript, "0 0 100 100");
    app.Run({verb, app.folder.Write("art.eps", eps)});
    const Picture drawn = app.Render({"--dpi", std::to_string(dpi)});
    if (marks.judge == Judge::kPixels) {
        EXPECT_TRUE(LooksLike(drawn, DrawEPSWithGhostscript(eps, dpi)));
    } else {
        const double expected =
            Ink(DrawWithGhostscript(app.folder.Write("page.ps", eps + "showpage\n"), dpi, 1,
                                    {"-dFIXEDMEDIA", "-dDEVICEWIDTHPOINTS=100", "-dDEVICEHEIGHTPOINTS=100"}));
        // A line a pixel wide lays up to the square root of two times the ink of the interpreter's staircase of
        // pixels, on a diagonal; a sliver thinner than a pixel lays a fraction of it.
        EXPECT_GT(Ink(drawn), 0.8 * expected);
        EXPECT_LT(Ink(drawn), 1.5 * expected);
    }
}

INSTANTIATE_TEST_SUITE_P(, DrawnThinMarks,
                         testing::Combine(testing::ValuesIn(kThinMarks), testing::Values("place", "paste"),
                                          testing::Values(72, 150)),
                         [](const auto& info) {
                             return fmt::format("{}_{}_{}", std::get<0>(info.param).name, std::get<1>(info.param),
                                                std::get<2>(info.param));
                         });

} // namespace
