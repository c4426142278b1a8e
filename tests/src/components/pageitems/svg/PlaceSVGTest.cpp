/*
 * These tests run Pagewell commands from outside. A test writes SVG text into the document's
 * folder, places it, then looks at rendered pixels, the item's reported data or the refusal.
 * Detailed drawings are compared with what rsvg-convert makes of the same text at the same pixel
 * size, plain ones by a pixel or two. The helpers that compress and nest text also build the
 * inputs that must be refused.
 */
#include "tests/src/components/pageitems/svg/Documents.h"
#include "tests/support/Pagewell.h"

#include <filesystem>
#include <fmt/format.h>

namespace {

// The two circles in the half-opaque group overlap between x 80 and 100. Opacity applies to the
// group as a whole, so the overlap must show orange alone and not a blend with the green. The text
// is also cut to 500 characters for the broken case below, so it must stay longer than that.
const std::string kArtwork = SVG(R"svg(
<style>.pen { fill: none; stroke: #036; stroke-width: 5; stroke-dasharray: 12 4 }</style>
<defs>
  <linearGradient id='fade'><stop stop-color='red'/><stop offset='1' stop-color='blue' stop-opacity='.3'/></linearGradient>
  <radialGradient id='glow'><stop stop-color='white'/><stop offset='1' stop-color='black'/></radialGradient>
  <pattern id='dots' width='8' height='8' patternUnits='userSpaceOnUse'><circle cx='4' cy='4' r='3' fill='teal'/></pattern>
  <clipPath id='disc'><circle cx='30' cy='30' r='25'/></clipPath>
  <path id='flag' d='M0 0h20l-8 8 8 8H0z'/>
</defs>
<rect width='70' height='60' fill='url(#fade)' clip-path='url(#disc)'/>
<g opacity='.5'><circle cx='80' cy='25' r='20' fill='green'/><circle cx='100' cy='25' r='20' fill='orange'/></g>
<circle cx='160' cy='30' r='25' fill='url(#glow)'/>
<use xlink:href='#flag' x='5' y='65' fill='purple'/><use href='#flag' transform='translate(45 62) rotate(30)'/>
<path class='pen' d='M70 80c20-40 40 30 70-10'/>
<rect x='152' y='64' width='40' height='48' fill='url(#dots)'/>
<text x='5' y='112' font-family='sans-serif' font-size='24'>Pagewell</text>)svg");

// The mask's circle has no fill and is therefore black, which cuts a hole of radius 22 in the navy
// rectangle. The gold rectangle overlaps both the navy one (x 70 to 90) and the blurred circle, so
// multiply has something to blend with in both places.
const std::string kEffects = SVG(R"svg(
<mask id='hole'><rect width='200' height='120' fill='white'/><circle cx='50' cy='40' r='22'/></mask>
<filter id='soft'><feGaussianBlur stdDeviation='3'/></filter>
<rect x='10' y='10' width='80' height='100' fill='navy' mask='url(#hole)'/>
<circle cx='140' cy='45' r='30' fill='crimson' filter='url(#soft)'/>
<rect x='70' y='60' width='90' height='40' fill='gold' style='mix-blend-mode: multiply'/>)svg");

std::string Gzip(const std::string& text)
{
    // The text goes in through standard input, so the gzip header carries no file name. The gzip
    // in gzip case below depends on a name being there and calls gzip itself.
    return OutputOf({"gzip", "-c"}, text);
}

// Answers what the command prints, which the tests use as the item's id. The name is the same each
// time, so a second call on one document overwrites the file that the first item was placed from.
std::string Place(const Pagewell& document, const std::string& bytes)
{
    return document.Run({"place", document.folder.Write("art.svg", bytes)});
}

// Takes the size in pixels from the picture to be compared, since the two must match pixel for
// pixel. The white background stands for the paper, because rsvg-convert would otherwise leave it
// transparent.
Picture DrawWithRSVG(const Pagewell& document, const std::string& svg, const Picture& sizeOf)
{
    const std::string png = OutputOf(
        {"rsvg-convert", "-b", "white", "-w", std::to_string(sizeOf.width), "-h", std::to_string(sizeOf.height)}, svg);
    return Picture::FromPNG(document.folder.Write("oracle.png", png));
}

/// Ten times ten times ... as many elements as the text has.
std::string Nested(const char* levelFormat, const char* referenceFormat)
{
    // The caller defines level 0 itself. Levels 1 to 9 each hold ten references to the level
    // below, so 90 references make n9 stand for 10^9 copies of n0, and n4 for 10,000.
    std::string text;
    for (int level = 1; level < 10; ++level) {
        std::string references;
        for (int i = 0; i < 10; ++i)
            references += fmt::format(fmt::runtime(referenceFormat), level - 1);
        text += fmt::format(fmt::runtime(levelFormat), level, references);
    }
    return text;
}

TEST(PlaceSVG, DrawsAsRSVGConvertDoes)
{
    // The first of each pair is placed and the second goes to rsvg-convert, so the compressed
    // artwork has to look just like the plain text.
    for (const auto& [file, svg] : {std::pair(kArtwork, kArtwork), {Gzip(kArtwork), kArtwork}, {kEffects, kEffects}}) {
        const Pagewell document({"--size", "150x90"});
        EXPECT_EQ(document.Item(Place(document, file))["kind"], "svg");
        // At 96 dpi one SVG unit is one pixel, 150 points making 200 pixels. At 600 dpi a drawing
        // enlarged from a coarse picture would show.
        for (const char* dpi : {"96", "600"}) {
            const Picture picture = document.Render({"--dpi", dpi});
            EXPECT_TRUE(LooksLike(picture, DrawWithRSVG(document, svg, picture))) << dpi;
        }
    }
}

TEST(PlaceSVG, SetsTextUnderAnyTransformAsRSVGConvertDoesOnScreenAndInPrint)
{
    // The shift of 60 in the matrix keeps the text on the page: its start (10, 40) lands at x = 4
    // - 36 + 60 = 28, y = 3 + 48 = 51.
    const char* const transforms[] = {"scale(0.5,1.5)", "scale(1.6,0.6)", "matrix(0.4,0.3,-0.9,1.2,60,0)",
                                      "rotate(20)",     "skewX(-30)",     "scale(1.3)"};
    for (const char* transform : transforms) {
        const Pagewell document({"--size", "150x90"});
        const std::string svg = SVG(fmt::format("<text x='10' y='40' transform='{}' font-family='DejaVu Sans' "
                                                "font-size='24'>Hello wide world</text>",
                                                transform));
        Place(document, svg);
        const Picture onScreen = document.Render({"--dpi", "96"});
        // This picture serves for the screen and for the print, so Ghostscript below has to draw
        // at the same 96 dpi to give the same size.
        const Picture expected = DrawWithRSVG(document, svg, onScreen);
        EXPECT_TRUE(LooksLike(onScreen, expected, 0.002)) << transform;
        // Text set wrongly differs in some 900 pixels or more; Ghostscript covers the edges of glyphs a little apart.
        document.Run({"print", "-o", document.folder.Path("job.ps")});
        EXPECT_TRUE(LooksLike(DrawWithGhostscript(document.folder.Path("job.ps"), 96), expected, 0.005)) << transform;
    }
}

TEST(PlaceSVG, AStrokeOfNextToNoWidthIsNoHairline)
{
    const Pagewell document({"--size", "150x90"});
    // The line runs along the middle of pixel row 10, so a renderer that widens thin strokes to
    // one pixel would blacken the pixel tested.
    Place(document, SVG("<path d='M0 10.5H90' stroke='black' stroke-width='1e-30'/>"));
    EXPECT_EQ(document.Render({"--dpi", "96"}).At(5, 10), kWhitePixel);
}

TEST(PlaceSVG, TakesItsSizeFromTheRootElement)
{
    // Byte order mark, declaration and comment take 3 + 21 + 907 = 931 bytes, which leaves the
    // root tag just near enough to the start to be recognised.
    const std::string preamble = "\xEF\xBB\xBF<?xml version='1.0'?><!--" + std::string(900, 'x') + "-->";
    // Sizes are expected in points, with 96 SVG units to 72 points. A view box of 24 by 16 gives
    // 18 by 12, and percentages fall back on the view box. A height of 30pt alone takes its width
    // from the 2 to 1 proportions, so 60. With nothing given, 100 by 100 units are assumed, so 75.
    const std::tuple<const char*, double, double> cases[] = {
        {"width='2in' height='25.4mm'", 144, 72},
        {"viewBox='4 4 24 16'", 18, 12},
        {"width='100%' height='100%' viewBox='0 0 40 20'", 30, 15},
        {"height='30pt' viewBox='0 0 40 20'", 60, 30},
        {"", 75, 75},
        {"width='32768pt' height='32768pt' viewBox='0 0 100 100'", 32768, 32768},
    };
    for (const auto& [attributes, width, height] : cases) {
        const Pagewell document({"--size", "20x20"});
        const std::string id = Place(document, Gzip(preamble + SVG(Square(""), attributes)));
        EXPECT_EQ(document.Item(id)["bounds"], nlohmann::json({0, 0, width, height})) << attributes;
        EXPECT_EQ(document.Render().At(8, 8), kBlackPixel) << attributes;
    }
}

TEST(PlaceSVG, TakesTheFormsOfXMLThatEditorsWrite)
{
    const Pagewell document({"--size", "20x20"});
    // The first file needs its own entity expanded to get the namespace, and names a DTD that is
    // not in the folder. The byte E9 in the second is not UTF-8, so the declared encoding must be
    // heeded. The third puts a prefix on each element.
    const char* const files[] = {
        "<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' 'svg11.dtd' [<!ENTITY ns 'http://www.w3.org/2000/svg'>]>"
        "<svg xmlns='&ns;'><rect width='20' height='20'/></svg>",
        "<?xml version='1.0' encoding='ISO-8859-1'?><!-- \xE9 --><svg><rect width='20' height='20'/></svg>",
        "<svg:svg xmlns:svg='http://www.w3.org/2000/svg'><svg:rect width='20' height='20'/></svg:svg>",
    };
    for (const char* file : files) {
        const std::string id = Place(document, file);
        EXPECT_EQ(document.Render().At(8, 8), kBlackPixel) << file;
        // Without this the square of the file before would still blacken the pixel, and the next
        // file would pass undrawn.
        document.Run({"delete", id});
    }
    // The comment takes 1107 bytes, so the tag comes too late, although the artwork behind it is
    // good.
    const std::string lateTag = document.folder.Write("late.svg", "<!--" + std::string(1100, 'x') + "-->" + kArtwork);
    EXPECT_TRUE(document.Refuses({"place", lateTag}, 1, "does not begin as a .svg file"));
}

TEST(PlaceSVG, IsPlacedButNeverPastedSinceItsProviderReadsNoClipboardFlavor)
{
    const Pagewell document({"--size", "20x20"});
    const std::string file = document.folder.Write("art.svg", SVG("<rect width='20' height='20'/>"));
    // The same file is placed two lines on, so the refusal is due to pasting and not to the file.
    EXPECT_TRUE(document.Refuses({"paste", file}, 1, "art.svg: The data is not in a format that can be pasted."));
    document.Run({"place", file});
    EXPECT_EQ(document.Render().At(8, 8), kBlackPixel);
}

TEST(PlaceSVG, ShowsItsProxyUntilAChangedFileIsUpdated)
{
    const Pagewell document({"--size", "150x90"});
    Place(document, SVG("<rect width='100' height='40' fill='red'/>"));
    const Picture placed = document.Render();
    EXPECT_TRUE(LooksLike(document.Render({"--quality", "typical"}), placed));

    // Place wrote its file under this name, so this changes the file behind the item. The page
    // must keep the old picture until the update command runs.
    document.folder.Write("art.svg", SVG(Square("fill='blue'")));
    EXPECT_TRUE(LooksLike(document.Render(), placed));
    document.Run({"update"});
    EXPECT_EQ(document.Render().At(10, 60), (Pixel{0, 0, 255}));

    std::filesystem::remove(document.folder.Path("art.svg"));
    // With its file gone the item still shows the updated picture, but here the colour need only
    // be near to blue, not equal to it.
    EXPECT_TRUE(IsNear(document.Render().At(10, 60), {0, 0, 255}));
}

TEST(PlaceSVG, AsksAboutFontsThatAreUnavailable)
{
    const Pagewell document;
    const std::string file = document.folder.Write("text.svg", SVG(Text("font-family='No Such Font'")));
    // Cancelling the question ends the command with status 2. With --quiet the same answer has no
    // effect, and without an answer the file is placed all the same.
    EXPECT_TRUE(document.Refuses({"place", file, "--answer", "cancel"}, 2, "fonts which are unavailable"));
    EXPECT_EQ(document.Try({"place", file, "--answer", "cancel", "--quiet"}).status, 0);
    EXPECT_EQ(document.Try({"place", file}).status, 0);
}

TEST(PlaceSVG, RefusesDamagedAndHostileFiles)
{
    const Pagewell document;
    std::string badChecksum = Gzip(kArtwork), gzipBomb = Gzip(SVG(Square("")));
    // A gzip file ends in four bytes of checksum and four of length. The sixth byte from the end
    // belongs to the checksum, so data and length stay right and only a comparison of checksums
    // finds the damage.
    badChecksum[badChecksum.size() - 6] ^= 1;
    // Gzip files may be strung together and unpack as one. A megabyte of spaces shrinks to about a
    // kilobyte, so 256 of them follow the picture with 256 megabytes of blanks, which are legal
    // XML there.
    const std::string megabyte = Gzip(std::string(1 << 20, ' '));
    for (int i = 0; i < 256; ++i)
        gzipBomb += megabyte;
    const std::string secret = document.folder.Write("secret.txt", "secret");

    // The inner file of the gzip in gzip case is named <svg>, and gzip puts that name into its
    // header, so a search for the tag finds one in the unpacked bytes. The use bomb draws nothing,
    // as n0 is empty, but has 10^9 references to follow. Overdraw asks for only 2 x 10,000
    // squares, yet each is translucent and has to be painted. The entity bomb would unfold to two
    // billion letters.
    const std::pair<const char*, std::string> cases[] = {
        {"broken", kArtwork.substr(0, 500)},
        {"checksum", badChecksum},
        {"gzip bomb", gzipBomb},
        {"gzip in gzip", Gzip(OutputOf({"gzip", "-c", document.folder.Write("<svg>", kArtwork)}))},
        {"use bomb",
         SVG("<defs><g id='n0'/>" + Nested("<g id='n{}'>{}</g>", "<use href='#n{}'/>") + "</defs><use href='#n9'/>")},
        {"overdraw",
         SVG("<defs>" + Square("id='n0' fill-opacity='.1'") + Nested("<g id='n{}'>{}</g>", "<use href='#n{}'/>") +
                 "</defs><use href='#n4'/><use href='#n4'/>",
             "width='100' height='100'")},
        {"entity bomb",
         "<!DOCTYPE svg [<!ENTITY n0 'ha'>" + Nested("<!ENTITY n{} '{}'>", "&n{};") + "]>" + SVG("<text>&n9;</text>")},
        {"external entity", "<!DOCTYPE svg [<!ENTITY e SYSTEM 'file://" + secret + "'>]>" + SVG("<text>&e;</text>")},
        {"no size", SVG(Square(""), "width='0' height='10'")},
        {"too large", SVG(Square(""), "width='1e9' height='1e9'")},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_TRUE(document.Refuses({"place", document.folder.Write("bad.svg", bytes)}, 1, "SVG Import")) << name;
}

TEST(PlaceSVG, DrawsEmbeddedImagesButOpensNoFile)
{
    const Pagewell document({"--size", "150x90"});
    const std::string png = document.folder.Path("black.png");
    Picture{1, 1, {0, 0, 0}}.WritePNG(png);
    const auto image = [](int x, const std::string& address) {
        return fmt::format("<image x='{}' width='60' height='60' xlink:href='{}'/>", x, address);
    };
    // One black pixel is addressed in three ways: within the text, by full path and by a name
    // beside art.svg. Both files exist, so white at their places means that they were not opened
    // and not that they were missing.
    Place(document, SVG(image(0, "data:image/png;base64," + OutputOf({"base64", "-w0", png})) +
                        image(60, "file://" + png) + image(120, "black.png")));

    const Picture picture = document.Render({"--dpi", "96"});
    EXPECT_EQ(picture.At(30, 30), kBlackPixel);
    EXPECT_EQ(picture.At(90, 30), kWhitePixel);
    EXPECT_EQ(picture.At(150, 30), kWhitePixel);
}

} // namespace
