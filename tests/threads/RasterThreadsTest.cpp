// A page drawn on several threads has the pixels of the same page drawn on one.
#include "tests/support/HostTest.h"
#include "tests/support/Pagewell.h"
#include "tests/support/SampleEPS.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

namespace {

/// Shapes of every kind that an SVG drawing is made of, overlapping as in a busy illustration: fills and strokes,
/// gradients, translucent fills and text.
std::string BusySVG(int count)
{
    uint32_t state = 11;
    const auto random = [&state](double high) {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1 << 24) * high;
    };
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400pt" height="500pt" viewBox="0 0 400 500">)"
                      R"(<defs><linearGradient id="g" x2="1"><stop offset="0" stop-color="#f60"/>)"
                      R"(<stop offset="1" stop-color="#06c"/></linearGradient><radialGradient id="r">)"
                      R"(<stop offset="0" stop-color="#ff0"/><stop offset="1" stop-color="#093"/></radialGradient>)"
                      R"(</defs>)";
    for (int i = 0; i < count; ++i) {
        const double x = random(380), y = random(480), size = 4 + random(28);
        const std::string fill =
            i % 17 == 0   ? "url(#g)"
            : i % 23 == 0 ? "url(#r)"
                          : fmt::format("rgb({},{},{})", int(random(255)), int(random(255)), int(random(255)));
        const std::string opacity = i % 5 == 0 ? R"( fill-opacity="0.6")" : "";
        if (i % 3 == 0) {
            svg += fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="{:.1f}" fill="{}"{} stroke="#000" )"
                               R"(stroke-width="0.3"/>)",
                               x, y, size / 2, fill, opacity);
        } else if (i % 3 == 1) {
            svg += fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" rx="2" fill="{}"{}/>)", x,
                               y, size, size * 0.7, fill, opacity);
        } else {
            svg += fmt::format(R"(<path d="M{:.1f} {:.1f}C{:.1f} {:.1f} {:.1f} {:.1f} {:.1f} {:.1f}z" fill="{}"{} )"
                               R"(stroke="#333"/>)",
                               x, y, x + size, y - size, x + size, y + size, x, y + size, fill, opacity);
        }
        if (i % 60 == 0) {
            svg += fmt::format(
                R"(<text x="{:.1f}" y="{:.1f}" font-family="DejaVu Sans" font-size="11">Shape {}</text>)", x, y, i);
        }
    }
    return svg + "</svg>";
}

/// A surface of tiny quads filled row by row, as a plotting program draws one, whose shared edges need their seams
/// covered: many small marks that follow one another, side by side and over the rows before them.
std::string QuadSurfaceEPS(int columns, int rows)
{
    std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 612 792\n%%EndComments\n"
                      "/q { setrgbcolor moveto lineto lineto lineto closepath fill } bind def\n0.2 setlinewidth\n";
    const auto corner = [&](int column, int row) {
        const double u = double(column) / columns, v = double(row) / rows;
        const double height = std::sin(u * 9) * std::cos(v * 7) * 40;
        return std::pair{60 + u * 420 + v * 70, 200 + v * 330 + u * 90 + height};
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const auto [x0, y0] = corner(column, row);
            const auto [x1, y1] = corner(column + 1, row);
            const auto [x2, y2] = corner(column + 1, row + 1);
            const auto [x3, y3] = corner(column, row + 1);
            const double shade = 0.5 + (y2 - y0) / 20;
            eps += fmt::format("{:.2f} {:.2f} {:.2f} {:.2f} {:.2f} {:.2f} {:.2f} {:.2f} {:.3f} {:.3f} {:.3f} q\n", x3,
                               y3, x2, y2, x1, y1, x0, y0, std::clamp(shade, 0.0, 1.0), 0.3, double(column % 7) / 7);
            if ((row * columns + column) % 97 == 0)
                eps += fmt::format("{:.2f} {:.2f} moveto {:.2f} {:.2f} lineto stroke\n", x0, y0, x2, y2);
        }
    }
    return eps + "%%EOF\n";
}

/// Rows of low zigzags stroked with a pen much wider than they are high, under a skewing matrix, and small squares in
/// bands above and below each: those lie beyond the path's own bounds but under its pen, so they must wait for it.
constexpr char kWidePens[] = R"(%!PS-Adobe-3.0 EPSF-3.0
%%BoundingBox: 0 0 612 792
%%EndComments
/zigzag { newpath 0 0 moveto 1 1 15 { dup 30 mul exch 2 mod 10 mul lineto } for stroke } bind def
/square { moveto 4 0 rlineto 0 4 rlineto -4 0 rlineto closepath fill } bind def
0 setlinejoin 10 setmiterlimit
0 1 18 { /row exch def
  gsave 40 row 40 mul 30 add translate [1 0 0.3 0.5 0 0] concat 50 setlinewidth
  row 19 div 0.2 0.8 setrgbcolor zigzag grestore
  [6 -9] { /above exch def 0 1 29 { /k exch def k 7 mod 7 div 0.9 row 20 div sub 0.3 setrgbcolor
    40 k 15 mul add row 40 mul 30 add above add square } for } forall
} for
%%EOF
)";

class RasterThreads : public HostTest {
protected:
    static Picture RenderOn(const Pagewell& document, const std::string& threads, const Pagewell::Words& options)
    {
        setenv("PAGEWELL_RASTER_THREADS", threads.c_str(), 1);
        Picture page = document.Render(options);
        unsetenv("PAGEWELL_RASTER_THREADS");
        return page;
    }
};

TEST_F(RasterThreads, ManyThreadsDrawThePixelsOfOne)
{
    const Pagewell document({"--size", "612x792"});
    document.Run({"place", document.folder.Write("busy.svg", BusySVG(1500)), "--at", "10,10"});
    // The drawings whose edges meet, off the pixel grid or not, with every other kind of artwork beside them.
    int index = 0;
    for (const SampleEPS& sample : SampleDrawings()) {
        const std::string eps = document.folder.Write(sample.name + ".eps", sample.make());
        document.Run({"place", eps, "--at", fmt::format("{},{}", 300 + index % 3 * 100, 20 + index / 3 * 120)});
        ++index;
    }
    document.Run({"qr", "text", "threads", "--at", "420.3,600.7"});

    for (const Pagewell::Words& options : {Pagewell::Words{"--dpi", "150"}, {"--dpi", "113", "--quality", "typical"}}) {
        const Picture expected = RenderOn(document, "1", options);
        for (const std::string threads : {"3", "8"}) {
            const Picture page = RenderOn(document, threads, options);
            EXPECT_EQ(page.width, expected.width);
            EXPECT_TRUE(page.rgb == expected.rgb) << threads << " threads, " << options.back();
        }
    }
}

TEST_F(RasterThreads, ManyThreadsWaitForAllThatAPenReaches)
{
    const Pagewell document({"--size", "612x792"});
    document.Run({"place", document.folder.Write("pens.eps", kWidePens), "--at", "0,0"});
    const Picture expected = RenderOn(document, "1", {"--dpi", "150"});
    for (const std::string threads : {"3", "8"}) {
        const Picture page = RenderOn(document, threads, {"--dpi", "150"});
        EXPECT_EQ(page.width, expected.width);
        EXPECT_TRUE(page.rgb == expected.rgb) << threads << " threads";
    }
}

TEST_F(RasterThreads, ManyThreadsDrawManyTinyMarksAsOne)
{
    const Pagewell document({"--size", "612x792"});
    document.Run({"place", document.folder.Write("surface.eps", QuadSurfaceEPS(90, 70)), "--at", "0,0"});
    for (const std::string dpi : {"150", "97"}) {
        const Picture expected = RenderOn(document, "1", {"--dpi", dpi});
        for (const std::string threads : {"3", "8"}) {
            const Picture page = RenderOn(document, threads, {"--dpi", dpi});
            EXPECT_EQ(page.width, expected.width);
            EXPECT_TRUE(page.rgb == expected.rgb) << threads << " threads at " << dpi << " dpi";
        }
    }
}

} // namespace
