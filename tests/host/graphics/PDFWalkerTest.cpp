/*
 * Checks that PDF pages walked onto a port look as Ghostscript draws them, and that tags, inks,
 * cancelling and errors come through in good order. Each PostScript drawing takes two roads:
 * Ghostscript draws it directly, and it is also distilled to PDF, walked into a display list and
 * played on a sheet, after which the two pictures are compared with a small share of differing
 * pixels allowed. Other tests walk PDF written by hand, or collect what arrives in a Notebook. The
 * gs program has to be installed.
 */
#include "host/graphics/PDFWalker.h"

#include "host/graphics/DisplayListPort.h"
#include "host/graphics/MultiplexPort.h"
#include "tests/host/graphics/Sheet.h"
#include "tests/support/Files.h"
#include "tests/support/Programs.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

constexpr int kPageSize = 100;
constexpr int kZoom = 2;

// The page size is written out here and has to agree with kPageSize.
std::string PageOf(const std::string& drawing)
{
    return "%!PS\n<</PageSize [100 100]>> setpagedevice\n" + drawing + "\nshowpage\n";
}

std::string Distill(const std::string& drawing)
{
    const ScratchFolder folder;
    // The options keep the page as drawn: colours stay in their own spaces, the page is not
    // turned, and the empty NeverEmbed list has even the standard fonts embedded. That setting
    // must run before the page, hence -c ahead of -f.
    OutputOf({"gs", "-q", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pdfwrite", "-sColorConversionStrategy=LeaveColorUnchanged",
              "-dAutoRotatePages=/None", "-sOutputFile=" + folder.Path("page.pdf"), "-c",
              "<</NeverEmbed []>> setdistillerparams", "-f", folder.Write("page.ps", PageOf(drawing))});
    return ReadFile(folder.Path("page.pdf"));
}

/// The page goes through a display list that outlives the walker, as it does on its way to the screen.
Picture Draw(const std::string& pdf)
{
    DisplayListPort recorder;
    PDFWalker(pdf).Play(recorder);
    const Sheet sheet(ColorSpace::RGB(), kPageSize * kZoom, kPageSize * kZoom);
    // PDF's y runs upwards and the sheet's downwards: (x, y) goes to (2x, 200 - 2y), so the page's
    // top left corner (0, 100) lands on (0, 0).
    sheet.port->Concat({kZoom, 0, 0, -kZoom, 0, kPageSize * kZoom});
    recorder.GetDisplayList()->Play(*sheet.port);
    return sheet.ToPicture();
}

struct Drawing {
    const char* name;
    std::string postScript;
    // The share of pixels that may differ from Ghostscript's picture.
    double differingShare = 0.01;
};

// Runs from red to a blue with the square of its input: at 0.5 it has gone a quarter of the way,
// to 0.75, 0.125, 0.25.
const std::string kRamp = "<</FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0.5 1] /N 2>>";
// The procedure leaves four values from one tint t: 0, 0.2t, t and 0.1t. A tint of 0.7 gives CMYK
// 0, 0.14, 0.7, 0.07.
const std::string kGold = "[/Separation (Gold) /DeviceCMYK {dup 0 mul exch dup 0.2 mul exch dup 0.1 mul}]";

// Fills a circle with square cells: the left half red, then the lower half blue over it, the upper
// right quarter left blank. A cell that is flipped, shifted or painted in the wrong order
// therefore looks different. A small step makes many cells, about 24 across the circle at step 4.
std::string PatternOf(int step, const std::string& matrix)
{
    return "/s " + std::to_string(step) + R"( def <</PatternType 1 /PaintType 1 /TilingType 2 /BBox [0 0 s s] /XStep s
        /YStep s /PaintProc {pop 1 0 0 setrgbcolor 0 0 s 2 div s rectfill 0 0 1 setrgbcolor 0 0 s s 2 div rectfill}>> )" +
           matrix + " makepattern setpattern newpath 50 50 48 0 360 arc fill";
}

// The names become test names, so they must be unique and consist of letters and digits. Several
// entries are built from kRamp, kGold and kBase-free strings at start-up, in order of definition,
// so those two constants have to stay above.
const Drawing kDrawings[] = {
    {"Paths", R"(/star {moveto 4 {40 0 rlineto 144 rotate} repeat closepath} def
        gsave 1 0 0 setrgbcolor 5 80 star fill grestore gsave 0.4 setgray 55 80 star eofill grestore
        6 setlinewidth 1 setlinecap 1 setlinejoin [12 9] 3 setdash 10 10 moveto 30 60 60 0 90 40 curveto stroke
        [] 0 setdash 2 setlinecap 0 setlinejoin 1 2 scale 20 5 moveto 50 10 lineto 80 4 lineto stroke)"},
    {"Colours", R"(1 0 0 0 setcmykcolor 0 0 50 25 rectfill 0 0 0 1 setcmykcolor 50 0 50 25 rectfill
        0.2 0.9 0.6 0.1 setcmykcolor 0 25 50 25 rectfill 0 1 0 setrgbcolor 50 25 50 25 rectfill )" +
                    kGold + R"( setcolorspace 0.7 setcolor 0 50 50 25 rectfill
        [/DeviceN [(A) (B)] /DeviceRGB {2 copy mul}] setcolorspace 0.8 0.5 setcolor 50 50 50 25 rectfill
        [/Indexed /DeviceRGB 1 <ff8000 0080ff>] setcolorspace 1 setcolor 0 75 50 25 rectfill)"},
    {"Clips", R"(gsave 50 50 45 0 360 arc 70 50 moveto 50 50 20 0 360 arc eoclip 0 0 70 100 rectclip
        0 0.6 0 setrgbcolor 0 0 100 100 rectfill grestore
        /Helvetica-Bold 60 selectfont newpath 30 30 moveto (Ag) true charpath clip 0 0 100 60 rectfill)"},
    {"Text", R"(/Times-Roman 30 selectfont 4 70 moveto (Waffle) show 0 0 1 setrgbcolor
        /Symbol 30 selectfont 20 rotate 20 25 moveto (abg) show
        /Courier-Bold 40 selectfont 30 -8 moveto (ok) false charpath stroke)"},
    {"Type3Text", R"(/Own <</FontType 3 /FontMatrix [0.1 0 0 0.1 0 0] /FontBBox [0 0 10 10] /Encoding StandardEncoding
        /BuildChar {exch pop 97 eq {10 0 0 0 8 8 setcachedevice 0 0 moveto 8 0 lineto 4 8 lineto fill}
        {10 0 setcharwidth 0 1 0 setrgbcolor 0 0 8 8 rectfill} ifelse}>> definefont 30 scalefont setfont
        1 0 0 setrgbcolor 5 30 moveto (aba) show)"},
    {"Images", R"(/at {gsave translate 40 40 scale} def
        5 5 at 2 2 8 [2 0 0 -2 0 2] <ff0000 00ff00 0000ff ffff00> false 3 colorimage grestore
        55 5 at 2 1 8 [2 0 0 1 0 0] <ff000000 00ff8020> false 4 colorimage grestore
        5 55 at 4 2 2 [4 0 0 2 0 0] <1b e4> image grestore
        55 55 at 1 0 1 setrgbcolor 4 2 true [4 0 0 2 0 0] <a0 30> imagemask grestore)"},
    {"MaskedImages", R"(0 1 1 setrgbcolor 0 0 100 100 rectfill 100 50 scale /DeviceRGB setcolorspace
        /base {/Width 2 /Height 1 /BitsPerComponent 8 /Decode [0 1 0 1 0 1] /ImageMatrix [2 0 0 1 0 0]
            /DataSource <ff0000 0000ff>} def
        <</ImageType 4 /MaskColor [255 0 0] base>> image 0 1 translate
        <</ImageType 3 /InterleaveType 3 /DataDict <</ImageType 1 base>> /MaskDict <</ImageType 1 /Width 4 /Height 2
            /BitsPerComponent 1 /Decode [0 1] /ImageMatrix [4 0 0 2 0 0] /DataSource <a0 50>>> >> image)"},
    {"Gradients", "gsave 0 0 100 40 rectclip <</ShadingType 2 /ColorSpace /DeviceRGB /Coords [20 0 80 20] "
                  "/Extend [true false] /Function " +
                      kRamp + ">> shfill grestore <</ShadingType 3 /ColorSpace " + kGold +
                      " /Coords [50 70 0 55 70 28] /Function <</FunctionType 2 /Domain [0 1] /N 1>> >> shfill"},
    {"FunctionShading", R"(<</ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 2] /Matrix [80 0 0 40 10 10] /Function
        <</FunctionType 0 /Domain [0 1 0 2] /Range [0 1 0 1 0 1] /Size [2 2] /BitsPerSample 8
        /DataSource <ff0000 00ff00 0000ff ffffff>>> >> shfill)"},
    {"Meshes", R"(<</ShadingType 4 /ColorSpace /DeviceRGB /DataSource [0 5 5 1 0 0 0 45 5 0 1 0 0 25 45 0 0 1]>> shfill
        <</ShadingType 6 /ColorSpace /DeviceCMYK /DataSource [0 10 55 0 65 10 80 10 90 30 99 60 80 90 90 90 80 99 70
            90 55 60 45 30 60 0.5 0 0 0 0.3 0.2 0 0 0.3 0 0.2 0 0.3 0 0 0.1]>> shfill
        <</ShadingType 5 /ColorSpace /DeviceRGB /VerticesPerRow 2 /DataSource [55 5 0 95 5 0.5 55 45 0.5 95 45 1]
            /Function )" +
                   kRamp + ">> shfill"},
    {"FewPatternCells", PatternOf(20, "[1 0 0 1 3 7]")},
    {"ManyPatternCells", PatternOf(4, "[1 0 0 1 -201 300]")},
    // Anti-aliasing leaves a faint line where two cells meet inside a pixel.
    {"TurnedPattern", PatternOf(30, "30 matrix rotate"), 0.02},
};

class WalkedDrawings : public testing::TestWithParam<Drawing> {};

TEST_P(WalkedDrawings, LookAsGhostscriptDrawsThem)
{
    const ScratchFolder folder;
    // At 72 * kZoom dots per inch a point is two pixels, the same scale as the sheet in Draw.
    const Picture expected = DrawWithGhostscript(folder.Write("page.ps", PageOf(GetParam().postScript)), 72 * kZoom, 8);
    EXPECT_TRUE(LooksLike(Draw(Distill(GetParam().postScript)), expected, GetParam().differingShare));
}

INSTANTIATE_TEST_SUITE_P(PDFWalker, WalkedDrawings, testing::ValuesIn(kDrawings),
                         [](const auto& info) { return info.param.name; });

TEST(PDFWalker, GroupsBlendsAndSoftMasksLookAsGhostscriptDrawsThem)
{
    // One form, two overlapping squares, is used four ways: at half opacity, multiplied, and as a
    // luminosity and an alpha mask for a red square. At half opacity the squares must fade as one
    // group, with no cyan showing through the grey one. The alpha mask treats both squares alike,
    // while the luminosity mask lets more red through the brighter cyan. With no cross-reference
    // table, a reader must find the objects by scanning.
    const std::string groups = R"(%PDF-1.4
1 0 obj <</Type /Catalog /Pages 2 0 R>> endobj
2 0 obj <</Type /Pages /Kids [3 0 R] /Count 1>> endobj
3 0 obj <</Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R /Resources <</XObject <</Two 5 0 R>>
  /ExtGState <</Half <</ca 0.5>> /Multiply <</BM /Multiply>> /Light <</SMask <</S /Luminosity /G 5 0 R>>>>
  /Opaque <</SMask <</S /Alpha /G 5 0 R>>>> >> >> >> endobj
4 0 obj <</Length 226>> stream
1 1 0 rg 0 20 100 60 re f q /Half gs /Two Do Q q 1 0 0 1 50 0 cm /Multiply gs /Two Do Q
1 0 0 rg q 1 0 0 1 0 50 cm /Light gs 0 0 50 50 re f Q
q 1 0 0 1 50 50 cm /Opaque gs 0 0 50 50 re f Q                                        
endstream endobj
5 0 obj <</Subtype /Form /BBox [0 0 50 50] /Group <</S /Transparency /CS /DeviceRGB /I true>> /Length 50>> stream
0 1 1 rg 5 5 30 30 re f 0.4 g 15 15 30 30 re f    
endstream endobj
trailer <</Root 1 0 R>>
)";
    // An image's own soft mask, of another size than the image, as the bitmaps of SVG filters and of images with
    // transparency have them.
    const std::string maskedImage = R"(%PDF-1.4
1 0 obj <</Type /Catalog /Pages 2 0 R>> endobj
2 0 obj <</Type /Pages /Kids [3 0 R] /Count 1>> endobj
3 0 obj <</Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R /Resources <</XObject <</Im 5 0 R>>>>>>
endobj
4 0 obj <</Length 60>> stream
0 0 1 rg 0 40 100 20 re f q 80 0 0 80 10 10 cm /Im Do Q          
endstream endobj
5 0 obj <</Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceRGB /SMask 6 0 R
  /Filter /ASCIIHexDecode /Length 25>> stream
ff000000ff000000ffffff00>
endstream endobj
6 0 obj <</Subtype /Image /Width 4 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray
  /Filter /ASCIIHexDecode /Length 9>> stream
ffc04000>
endstream endobj
trailer <</Root 1 0 R>>
)";
    const ScratchFolder folder;
    // In the second page a mask of 4 by 1 covers an image of 2 by 2, so each image pixel spans two
    // mask columns: opacity falls from left to right through 1, 0.75, 0.25 and 0, over a blue
    // band.
    for (const std::string& pdf : {groups, maskedImage})
        EXPECT_TRUE(LooksLike(Draw(pdf), DrawWithGhostscript(folder.Write("page.pdf", pdf), 72 * kZoom)));
}

/// Notes the inks and text that reach it.
struct Notebook : MultiplexPort {
    // With no ports appended nothing is drawn. Text notes its font and first character before its
    // inks; plain black text adds no ink. The paint must be a solid colour and a run must hold a
    // glyph, since neither is tested for here.
    void PaintShape(const Shape& shape, const Brush& brush) override
    {
        if (const GlyphRun* run = shape.As<GlyphRun>())
            notes.push_back(run->GetFont()->Name() + " " + char(run->Glyphs().at(0).character));
        for (const std::string& ink : brush.paint->As<Color>()->space->Inks())
            notes.push_back(ink + (brush.compositing.overprint ? " overprints" : ""));
    }
    std::vector<std::string> notes;
};

TEST(PDFWalker, ReportsMarksInOrderWithInksAndFontNames)
{
    // The note procedure wraps an empty marked-content section around a tag, which places the tag
    // between the marks in the page's content.
    PDFWalker walker(Distill("/note {[ exch /BMC pdfmark [ /EMC pdfmark} def /one note "
                             "/Helvetica-Narrow-BoldOblique 9 selectfont 5 5 moveto (Q) show /two note " +
                             kGold + " setcolorspace true setoverprint 0 0 9 9 rectfill /three note"));
    Notebook port;
    // Tags go into the same list as the marks, so the list shows their order relative to each
    // other.
    EXPECT_TRUE(walker.Play(port, [&](std::string_view tag) { port.notes.emplace_back(tag); }));
    EXPECT_THAT(port.notes, ElementsAre("one", "Helvetica-Narrow-BoldOblique Q", "two", "Gold overprints", "three"));
}

TEST(PDFWalker, CancelAndFailureLeaveThePortAsItWas)
{
    PDFWalker walker(
        Distill("9 9 9 0 360 arc clip 0 0 9 9 rectfill [/stop /BMC pdfmark 1 1 3 3 rectfill [/EMC pdfmark"));
    Notebook port;
    // The page sets a clip before its first mark, so both the cancelled walk and the one stopped
    // by the callback's exception can end with saved states open. The exception must come out with
    // its own type.
    EXPECT_FALSE(walker.Play(port, {}, [](float) { return true; }));
    EXPECT_THROW(walker.Play(port, [](std::string_view) { throw std::domain_error("stop"); }), std::domain_error);
    // Checked after both broken walks: each must have undone its saves. The same walker then still
    // plays the page to its end.
    EXPECT_EQ(port.SaveDepth(), 0u);
    EXPECT_TRUE(walker.Play(port));
    EXPECT_THROW(PDFWalker("no PDF"), GraphicsError);
}

} // namespace
