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
    /// Pixel by pixel, against its drawing at the same resolution without anti-aliasing, where the pixels that a
    /// shape touches are those of that resolution. The edges of these marks lie on whole pixels at 72 and 150 dpi.
    kDevicePixels,
};

struct ThinMarks {
    const char* name;
    std::string postScript;
    Judge judge = Judge::kPixels;
};

void PrintTo(const ThinMarks& marks, std::ostream* out)
{
    *out << marks.name;
}

// As an office suite draws a blend under a clip: rectangles of no height, one to a tenth of a point in its own units,
// over what is clipped. They lie between 12 and 84 points across and 24 and 72 up, with no end where two pixels of the
// drawing meet.
std::string OfficeClip(std::string_view clip, std::string_view paint)
{
    return fmt::format(R"(gsave 0.1 0.1 scale newpath
241 1 719 {{ /y exch def 120.5 y moveto 839.5 y lineto 839.5 y lineto 120.5 y lineto closepath }} for
{} newpath 10 10 scale {} grestore)",
                       clip, paint);
}

// Filled stripes a point wide that step from red to blue, an image of four colours, and an axial blend.
constexpr std::string_view kStripes = "0 1 99 { /i exch def i 100 div 0 1 i 100 div sub setrgbcolor "
                                      "newpath i 0 moveto 1 0 rlineto 0 100 rlineto -1 0 rlineto closepath fill } for";
constexpr std::string_view kImage = "12 24 translate 72 48 scale 2 2 8 [2 0 0 2 0 0] <ff00000000ff00ff00ffff00> "
                                    "false 3 colorimage";
constexpr std::string_view kBlend = R"(<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0]
   /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> shfill)";

// Rectangles of no height, one to a tenth of a point, as an office suite writes a clip; lines of no width, as in a
// hatch, and lines thinner than a pixel; and rings that abut along curves, as a converter writes a radial blend.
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
    {"LinesOfNoHeightClippingFills", OfficeClip("eoclip", kStripes), Judge::kDevicePixels},
    {"LinesOfNoHeightClippingFillsNonZero", OfficeClip("clip", kStripes), Judge::kDevicePixels},
    {"LinesOfNoHeightClippingAnImage", OfficeClip("eoclip", kImage), Judge::kDevicePixels},
    {"LinesOfNoHeightClippingAnAxialBlend", OfficeClip("eoclip", kBlend), Judge::kDevicePixels},
    {"LinesThinnerThanAPixel", R"(0.2 setlinewidth 0 0 0.5 setrgbcolor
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
    // At 72 and 150 dpi the page is whole pixels, so that no renderer puts them apart by a fraction of one.
    const Pagewell app({"--size", "96x96"});
    const std::string eps = MakeEPS(marks.postScript, "0 0 96 96");
    app.Run({verb, app.folder.Write("art.eps", eps)});
    const Picture drawn = app.Render({"--dpi", std::to_string(dpi)});
    const auto atSameResolution = [&] {
        return DrawWithGhostscript(app.folder.Write("page.ps", eps + "showpage\n"), dpi, 1,
                                   {"-dFIXEDMEDIA", "-dDEVICEWIDTHPOINTS=96", "-dDEVICEHEIGHTPOINTS=96"});
    };
    if (marks.judge == Judge::kPixels) {
        EXPECT_TRUE(LooksLike(drawn, DrawEPSWithGhostscript(eps, dpi)));
    } else if (marks.judge == Judge::kDevicePixels) {
        EXPECT_TRUE(LooksLike(drawn, atSameResolution(), 0.002));
    } else {
        const double expected = Ink(atSameResolution());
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

// A surface of quads off the pixel grid, in two dark colours, filled row by row as a plotting program fills them: many
// thousands of shared edges, each found among those still open, and not one lets the paper through.
TEST(DrawnQuads, LeaveNoPaperBetweenThem)
{
    const Pagewell app({"--size", "100x100"});
    const std::string eps = MakeEPS(R"(/corner { /j exch def /i exch def
  i 2 mul 5 add i 31 mul j 97 mul add sin 0.3 mul add j 2 mul 5 add i 53 mul j 71 mul add sin 0.3 mul add } def
0 1 44 { /row exch def 0 1 44 { /column exch def
  column row add 2 mod 0 eq { 0.2 0.25 0.45 } { 0.35 0.15 0.3 } ifelse setrgbcolor
  newpath column row corner moveto column 1 add row corner lineto column 1 add row 1 add corner lineto
  column row 1 add corner lineto closepath fill } for } for)");
    app.Run({"place", app.folder.Write("surface.eps", eps)});
    const Picture drawn = app.Render({"--dpi", "150"});
    // Inside the surface, a pixel is a mix of the two colours, whose lightest sample is 0.45.
    int lightest = 0;
    for (int y = 14; y < drawn.height - 14; ++y) {
        for (int x = 14; x < drawn.width - 14; ++x) {
            for (int channel = 0; channel < 3; ++channel)
                lightest = std::max<int>(lightest, drawn.rgb[(size_t(y) * drawn.width + x) * 3 + channel]);
        }
    }
    EXPECT_LE(lightest, 0.45 * 255 + 2);
}

} // namespace
