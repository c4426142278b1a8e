/*
 * Supplies EPS drawings for the tests and draws EPS files with Ghostscript for comparison. Some
 * samples come from installed programs, run through OutputOf, which throws if one fails; the
 * others are PostScript written here and wrapped by MakeEPS. SampleDrawings lists the functions by
 * name. DrawEPSWithGhostscript relies on the bounding box comment to place a drawing on its page,
 * so the boxes given here must enclose what is drawn.
 */
#include "tests/support/SampleEPS.h"

#include "sdk/support/DOSEPSBinaryHeader.h"
#include "tests/support/Files.h"
#include "tests/support/Programs.h"

#include <cstdio>
#include <fmt/format.h>

namespace {

std::string Gnuplot()
{
    return OutputOf({"gnuplot"}, R"(set terminal postscript eps color enhanced
set title "Waves x^2"; set ylabel "height"; set grid
plot sin(x) with filledcurves y=0 fs pattern 4, cos(x) with linespoints dt 2
)");
}

std::string GnuplotImage()
{
    return OutputOf({"gnuplot"}, R"(set terminal postscript eps color
set view map; set isosamples 12; set samples 12
splot '++' using 1:2:($1*$2) with image
)");
}

std::string Graphviz()
{
    return OutputOf({"dot", "-Teps"}, R"(digraph { a [style=filled, fillcolor=gold]; b [shape=box, color=blue];
a -> b [label="one", style=dashed]; a -> c; c -> b [color=red] })");
}

std::string Groff()
{
    std::string page = OutputOf({"groff", "-Tps", "-e", "-p"}, R"(.ps 18
.vs 22
A \fBbold\fP and an \fIoffice\fP word
.EQ
sum from i=0 to n sqrt {x sub i} over alpha
.EN
.PS
box "in"; arrow; circle "out" fill 0.2
.PE
)");
    // Puts an EPS header in place of the first line, whose line break stays. The new box then
    // stands before any other in the file and is the one that DrawEPSWithGhostscript finds.
    return page.replace(0, page.find('\n'), "%!PS-Kelvo-3.0 EPSF-3.0\n%%BoundingBox: 60 640 400 842");
}

std::string Cairo()
{
    // The raw string needs a delimiter of its own, because `url(#l)"` contains the characters that
    // would end a plain one.
    return OutputOf({"rsvg-convert", "-f", "eps"},
                    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="160">
<linearGradient id="l"><stop stop-color="red"/><stop offset=".5" stop-color="gold"/><stop offset="1" stop-color="blue"/></linearGradient>
<radialGradient id="r"><stop stop-color="white"/><stop offset="1" stop-color="green"/></radialGradient>
<clipPath id="c"><circle cx="180" cy="50" r="40"/></clipPath>
<rect width="120" height="80" fill="url(#l)"/><rect x="130" width="110" height="80" fill="url(#r)" clip-path="url(#c)"/>
<circle cx="40" cy="80" r="30" fill="teal" opacity=".5"/>
<path d="M10 150 Q120 60 230 150" fill="none" stroke="purple" stroke-width="5" stroke-dasharray="12 6"/>
<text x="80" y="150" font-size="24" font-family="serif">Cairo</text></svg>)svg");
}

/// A huge prolog, compressed binary data and glyphs that are drawn by procedures.
std::string Rewritten()
{
    // The last "-" reads the program from standard input, the one after "-o" writes to standard
    // output, and "-q" keeps messages out of the result. The glyphs are bars whose height comes
    // from the character code: "a" is (97 - 96) / 4 = 0.25 high and "d" is 1.
    return OutputOf({"gs", "-q", "-sDEVICE=eps2write", "-o", "-", "-"}, R"(/Blocks << /FontType 3 /FontBBox [0 0 1 1]
/FontMatrix [1 0 0 1 0 0] /Encoding StandardEncoding
/BuildChar { 1 0 0 0 1 1 setcachedevice exch pop 96 sub 4 div 0 0 0.8 4 -1 roll rectfill } >> definefont
30 scalefont setfont 0 0 1 setrgbcolor 20 20 moveto (abcd) show /Times-Italic 30 selectfont 20 60 moveto (Words) show
110 60 translate 30 30 scale 2 2 8 [2 0 0 2 0 0] <004080c0> image showpage)");
}

std::string Inks()
{
    // Four squares fill the box, which starts below zero on both axes. The tint procedures turn
    // 0.8 of Gold into CMYK 0 0.16 0.8 0, and 0.2 Red with 0.9 Sea into RGB 0.1 0.8 0.5.
    return MakeEPS(R"(1 0 0 0 setcmykcolor -50 -20 50 50 rectfill 0.5 setgray 0 -20 50 50 rectfill
[/Separation (Gold) /DeviceCMYK {0 exch dup 0.2 mul exch 0}] setcolorspace 0.8 setcolor -50 30 50 50 rectfill
[/DeviceN [(Red) (Sea)] /DeviceRGB {1 exch sub exch 1 exch sub 0.5}] setcolorspace 0.2 0.9 setcolor 0 30 50 50 rectfill)",
                   "-50 -20 50 80");
}

std::string Images()
{
    // `tile` uses up the position on top of the stack and then runs the procedure below it, so
    // each image fills a square of 40. Rows start on a new byte: in the indexed image <10b0> holds
    // the indices 0 and 1, then 2 and 3. The colour mask of the last image leaves out its green
    // pixel, where the gray background shows.
    return MakeEPS(R"(/tile { gsave translate 40 40 scale exec grestore } def
/head { /ImageMatrix [2 0 0 -2 0 2] /Width 2 /Height 2 } def
0.8 setgray 0 0 120 80 rectfill 1 0 0 setrgbcolor
{ 2 2 true [2 0 0 2 0 0] <8040> imagemask } 0 0 tile
{ 2 2 false [2 0 0 2 0 0] <8000> imagemask } 0 40 tile
{ 2 2 8 [2 0 0 -2 0 2] <ff0000 00ff00 0000ff ffff00> false 3 colorimage } 40 0 tile
{ [/Indexed /DeviceCMYK 3 <ff000000 00ff0000 0000ff00 00000080>] setcolorspace
  << /ImageType 1 head /BitsPerComponent 2 /Decode [0 3] /DataSource <10b0> >> image } 40 40 tile
{ /DeviceGray setcolorspace << /ImageType 1 head /BitsPerComponent 4 /Decode [1 0] /DataSource <05af> >> image } 80 0 tile
{ /DeviceRGB setcolorspace << /ImageType 4 head /BitsPerComponent 8 /Decode [0 1 0 1 0 1] /MaskColor [0 255 0]
  /DataSource <ff0000 00ff00 0000ff ffff00> >> image } 80 40 tile)",
                   "0 0 120 80");
}

std::string Patterns()
{
    // The text becomes a clip path for the blend, and `grestore` lifts it again before the
    // triangle is painted.
    return MakeEPS(R"(<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 20 /YStep 20
/PaintProc { pop 0 0.5 0 setrgbcolor 0 0 10 10 rectfill } >> matrix makepattern setpattern 105 205 70 70 rectfill
gsave /Helvetica-Bold 60 selectfont 180 210 moveto (Ab) true charpath clip
<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [180 0 260 0]
   /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> shfill grestore
<< /ShadingType 4 /ColorSpace /DeviceRGB /DataSource [0 110 280 1 0 0  0 250 280 0 1 0  0 180 330 0 0 1] >> shfill)",
                   "100 200 270 340");
}

/// Dark cells that abut off the pixel grid: upright, slanted, and slanted with a hairline around each.
std::string Mesh()
{
    // Cell 37 stands at 7 * 3.25 = 22.75 and 3 * 6.25 = 18.75, with red at 0.1. `cells` takes the
    // painting procedure as its argument, so the three groups share one geometry.
    return MakeEPS(R"(/cells { /paint exch def 0 1 99 { dup 3 mod 10 div 0 0.3 setrgbcolor
  dup 10 mod 3.25 mul exch 10 idiv 6.25 mul moveto 3.25 0 rlineto 0 6.25 rlineto -3.25 0 rlineto closepath paint } for } def
5 5 translate {fill} cells [1 0.25 0.25 1 35 0] concat {fill} cells
40 0 translate 0.05 setlinewidth {gsave fill grestore stroke} cells)",
                   "0 0 135 95");
}

/// Rings that abut along curves, as a converter writes a radial blend, and lines of no height filled as one shape, as
/// an office suite writes a region.
std::string Slivers()
{
    // Each ring reaches from r to r + 0.2, where the next begins. Its two circles run in opposite
    // directions, which keeps the inside open when it is filled. The lines go out and back at the
    // same height, and one `fill` paints them together.
    return MakeEPS(R"(0 0.2 20 { /r exch def 1 r 20 div sub 0 0.5 setrgbcolor
  newpath 25 25 r 0 360 arc closepath 25 25 r 0.2 add 360 0 arcn closepath fill } for
0 0 1 setrgbcolor newpath 5.05 0.1 45 { /y exch def 55 y moveto 95 y lineto 95 y lineto 55 y lineto closepath } for fill)",
                   "0 0 100 50");
}

} // namespace

// `comments` must be whole lines with their line breaks, since the end of the comments follows
// directly. The body is passed as an argument, so its braces mean nothing to fmt. No `showpage` is
// added.
std::string MakeEPS(std::string_view body, std::string_view box, std::string_view comments)
{
    return fmt::format("%!PS-Kelvo-3.0 EPSF-3.0\n%%BoundingBox: {}\n{}%%EndComments\n{}\n%%EOF\n", box, comments, body);
}

// Writes six 32-bit numbers, low byte first: start and length of the PostScript, two zeros, then
// start and length of the TIFF. The TIFF lies behind the PostScript, and without one its start is
// 0 as well.
std::string WithDOSHeader(std::string_view postScript, std::string_view tiff)
{
    constexpr size_t kStart = DOSEPSBinaryHeader::kSize;
    std::string file(AsText(DOSEPSBinaryHeader::kMagic));
    const size_t tiffStart = tiff.empty() ? 0 : kStart + postScript.size();
    for (const size_t field : {kStart, postScript.size(), size_t{0}, size_t{0}, tiffStart, tiff.size()}) {
        for (int shift = 0; shift < 32; shift += 8)
            file += static_cast<char>(field >> shift);
    }
    return file.append("\xFF\xFF").append(postScript).append(tiff);
}

Picture DrawEPSWithGhostscript(const std::string& eps, int dpi)
{
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Goes from one box comment to the next until one has four numbers, which passes over a box
    // that is put off to the end. If none has, `at` becomes npos and eps.at throws.
    for (size_t at = 0; std::sscanf(&eps.at(at), "%%%%BoundingBox: %f %f %f %f", &x0, &y0, &x1, &y1) != 4;)
        at = eps.find("%%BoundingBox:", at + 1);
    // Drawn so many times as fine, a line thinner than a pixel of `dpi` would come out paler than the device at `dpi`
    // draws it, a pixel wide at full ink; so no stroke is thinner than that many of the fine pixels.
    constexpr int kFineness = 4;
    // Measures the line width in fine pixels and widens it to 4 if it is less: a width of 0.5 that
    // measures 1 becomes 2. Width 0 cannot be scaled, so 4 pixels are converted back to user units
    // instead. `//stroke` is resolved while the procedure is read, which keeps it from calling
    // itself.
    const std::string thinnestStroke = fmt::format(
        "/stroke {{ gsave currentlinewidth 0 dtransform dup mul exch dup mul add sqrt dup {0} lt {{\n"
        "  dup 0 eq {{ pop {0} 0 idtransform dup mul exch dup mul add sqrt }} {{ currentlinewidth exch div {0} mul }}\n"
        "  ifelse setlinewidth }} {{ pop }} ifelse //stroke grestore newpath }} bind def\n",
        kFineness);
    // Moves the lower left corner of the box to the origin: for the box -50 -20 50 80 the shift is
    // 50 20 and the page is 100 by 100.
    const std::string page = fmt::format("%!\n<< /Install {{ {} {} translate }} >> setpagedevice\n{}{}\nshowpage\n",
                                         -x0, -y0, thinnestStroke, eps);
    // The temporary folder lives until the whole expression ends, so after Ghostscript has drawn.
    return DrawWithGhostscript(ScratchFolder().Write("page.ps", page), dpi, kFineness,
                               {"-dFIXEDMEDIA", fmt::format("-dDEVICEWIDTHPOINTS={}", x1 - x0),
                                fmt::format("-dDEVICEHEIGHTPOINTS={}", y1 - y0)});
}

const std::vector<SampleEPS>& SampleDrawings()
{
    // Holds the functions, not their output, so listing the samples runs no program.
    static const std::vector<SampleEPS> samples{{"Gnuplot", Gnuplot},   {"GnuplotImage", GnuplotImage},
                                                {"Graphviz", Graphviz}, {"Groff", Groff},
                                                {"Cairo", Cairo},       {"Rewritten", Rewritten},
                                                {"Inks", Inks},         {"Images", Images},
                                                {"Patterns", Patterns}, {"Mesh", Mesh},
                                                {"Slivers", Slivers}};
    return samples;
}
