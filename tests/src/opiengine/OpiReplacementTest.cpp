/*
 * Links names to small files of known colours, filters OPI blocks that refer to them and checks
 * the drawn page quarter by quarter, as a composite or as one plate. On a plate, a share t of its
 * ink prints as 255 * (1 - t), so full ink is 0. White there means knocked out or no ink, and 51
 * means that the ground was left alone. Links, options and the plate have to be set before the
 * block is filtered.
 */
#include "opiengine/readers/EpsDcsReader.h"
#include "opiengine/readers/TiffReader.h"
#include "tests/src/opiengine/OpiFixtures.h"
#include "tests/support/SampleTIFF.h"

#include <fmt/core.h>

using testing::HasSubstr;

namespace {

constexpr Pixel kRed{255, 0, 0};
constexpr Pixel kGreen{0, 255, 0};
constexpr Pixel kBlue{0, 0, 255};
constexpr Pixel kCyan{0, 255, 255};
constexpr Pixel kMagenta{255, 0, 255};
constexpr Pixel kYellow{255, 255, 0};
constexpr Quarters kGrayImage = Grays(10, 255, 128, 0);

struct Plate {
    OpiPlate index;
    const char* name;
};

constexpr Plate kComposite{OpiPlate::kComposite, ""};
constexpr Plate kCyanPlate{OpiPlate::kCyan, "cyan"};
constexpr Plate kMagentaPlate{OpiPlate::kMagenta, "magenta"};
constexpr Plate kYellowPlate{OpiPlate::kYellow, "yellow"};
constexpr Plate kBlackPlate{OpiPlate::kBlack, "black"};
// The files and comments below spell this ink `Gold`, so the expected results need plate names to
// match without regard to case.
constexpr Plate kGoldPlate{OpiPlate::kOther, "GOLD"};

/// An EPS that runs each piece of code in the unit square of one quarter of its box, which is not at the origin.
std::string QuarteredEps(const std::array<std::string_view, 4>& pieces, std::string_view comments = {})
{
    // Pieces run in the order of Quarters: piece 0 lands at (5, 6), the top left, and piece 3 at
    // (6, 5), the bottom right. `comments` must end its own line, because the definition of F
    // follows directly.
    std::string eps = fmt::format("%!PS\n%%BoundingBox: 5 5 7 7\n{}/F {{0 0 1 1 rectfill}} def\n", comments);
    for (size_t i = 0; i < pieces.size(); ++i)
        eps += fmt::format("gsave {} {} translate {} grestore\n", 5 + i % 2, 6 - i / 2, pieces[i]);
    // Leaves a string, a mark and a dictionary on the stacks and calls showpage. Printed compares
    // the stacks before and after, so the code around the placed file has to undo all this.
    return eps + "(left behind) mark 3 dict begin showpage\n%%EOF";
}

class OpiReplacement : public OpiTest {
protected:
    OpiReplacement()
    {
        fHost.ReplaceEverything();
        // The gray image begins with a line feed, which must not be taken for a part of the line end before it.
        const std::string cmyk = Bytes({255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255});
        // `bits` has four bytes a row: 16 zero bits then 16 set bits above, the reverse below. The
        // last piece of `eps` is empty and lets the ground show through.
        fHost.files = {
            {"/links/gray", RasterEps{.data = Bytes({10, 255, 128, 0})}.Bytes()},
            {"/links/bits", RasterEps{.width = 32, .bits = 1, .data = Bytes({0, 0, 255, 255, 255, 255, 0, 0})}.Bytes()},
            {"/links/rgb", RasterEps{.mode = 3, .data = Bytes({255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0})}.Bytes()},
            {"/links/cmyk", RasterEps{.mode = 4, .data = cmyk}.Bytes()},
            {"/links/eps", QuarteredEps({"1 0 0 0 setcmykcolor F", "1 0 0 setrgbcolor F", "F", ""})},
        };
    }

    Picture PrintedOn(Plate plate, std::string_view input)
    {
        fHost.SelectPlate(plate.index, plate.name);
        return Printed(input);
    }
};

TEST_F(OpiReplacement, EveryKindOfFileTakesThePlaceOfItsProxy)
{
    // There is no link called `gone`, so its proxy must survive. The white bits of `bits` are
    // transparent by default and leave the ground at 51.
    const std::pair<const char*, Quarters> cases[] = {
        {"gray", kGrayImage},
        {"bits", {kBlackPixel, kGround, kGround, kBlackPixel}},
        {"rgb", {kRed, kGreen, kBlue, kBlackPixel}},
        {"cmyk", {kCyan, kMagenta, kYellow, kBlackPixel}},
        {"eps", {kCyan, kRed, kBlackPixel, kGround}},
        {"gone", AllOver(kProxy)},
    };
    for (const auto& [name, expected] : cases) {
        for (const bool hex : {false, true}) {
            fHost.options.hexImageData = hex;
            EXPECT_TRUE(Shows(Printed(Opi13Block(name)), expected)) << name << hex;
            EXPECT_TRUE(Shows(Printed(Opi20Block(name)), expected)) << name << hex;
        }
    }
    EXPECT_TRUE(Shows(Printed(Opi20Block("bits", "%%ImageInks: full_color\n")), Grays(0, 255, 255, 0)));
}

TEST_F(OpiReplacement, TheCropFillsThePosition)
{
    // The crop is left, top, right, bottom in units of the stated dimensions, not in pixels. On 2
    // by 2 pixels, 60 to 100 of 100 becomes 1.2 to 2 across and 0 to 4 of 10 becomes 0 to 0.8
    // down, all inside the top right pixel.
    const std::string topRight13 = "%QDZImageDimensions: 100 10\n%QDZImageCropRect: 60 0 100 4\n";
    const std::string topRight20 = "%%ImageDimensions: 100 10\n%%ImageCropRect: 60 0 100 4\n";
    // CropFixed counts pixels: 11 to 21 is centred on column 16, where `bits` changes. From -1 to
    // 1 reaches past the edge, so the first pixel, 10, fills the bottom right quarter and the rest
    // stays ground. Unusable dimensions with an empty crop give the whole image. The last position
    // names the corners lower left, upper left, upper right, lower right; it puts the image's top
    // left pixel at the page's bottom left.
    const std::pair<std::string, Quarters> cases[] = {
        {Opi13Block("cmyk", topRight13), AllOver(kMagenta)},
        {Opi20Block("cmyk", topRight20), AllOver(kMagenta)},
        {Opi13Block("eps", topRight13), AllOver(kRed)},
        {Opi20Block("eps", topRight20), AllOver(kRed)},
        {Opi13Block("bits", "%QDZImageCropFixed: 11 0 21 2\n%QDZImageTransparency: false\n"), Grays(0, 255, 255, 0)},
        {Opi13Block("gray", "%QDZImageCropFixed: -1 -1 1 1\n"), {kGround, kGround, kGround, Gray(10)}},
        {Opi13Block("gray", "%QDZImageCropFixed: 1 1 3 3\n"), {kBlackPixel, kGround, kGround, kGround}},
        {Opi13Block("gray", "%QDZImageDimensions: 0 inf\n%QDZImageCropRect: 1 0 1 2\n"), kGrayImage},
        {Opi13Block("gray", "%QDZImagePosition: 40 0 0 0 0 40 40 40\n"), Grays(255, 0, 10, 128)},
    };
    for (const auto& [block, expected] : cases)
        EXPECT_TRUE(Shows(Printed(block), expected)) << block;
}

TEST_F(OpiReplacement, ColorImagesAndEpsFilesAreSeparated)
{
    // RGB is converted with full black removal: red has no cyan and prints 255 on that plate,
    // green and blue print 0, and black goes to the black plate alone. The empty piece of `eps`
    // stays 51, because a file knocks out just where it paints.
    const std::tuple<const char*, Plate, Quarters> cases[] = {
        {"cmyk", kCyanPlate, Grays(0, 255, 255, 255)},   {"cmyk", kMagentaPlate, Grays(255, 0, 255, 255)},
        {"cmyk", kYellowPlate, Grays(255, 255, 0, 255)}, {"cmyk", kBlackPlate, Grays(255, 255, 255, 0)},
        {"cmyk", kGoldPlate, AllOver(kWhitePixel)},      {"rgb", kCyanPlate, Grays(255, 0, 0, 255)},
        {"rgb", kMagentaPlate, Grays(0, 255, 0, 255)},   {"rgb", kYellowPlate, Grays(0, 0, 255, 255)},
        {"rgb", kBlackPlate, Grays(255, 255, 255, 0)},   {"rgb", kGoldPlate, AllOver(kWhitePixel)},
        {"eps", kCyanPlate, Grays(0, 255, 255, 51)},     {"eps", kMagentaPlate, Grays(255, 0, 255, 51)},
        {"eps", kBlackPlate, Grays(255, 255, 0, 51)},    {"eps", kGoldPlate, Grays(255, 255, 255, 51)},
    };
    for (const auto& [name, plate, expected] : cases)
        EXPECT_TRUE(Shows(PrintedOn(plate, Opi13Block(name)), expected)) << name << " on " << plate.name;
    EXPECT_TRUE(Shows(PrintedOn(kMagentaPlate, Opi20Block("cmyk")), Grays(255, 0, 255, 255)));
    EXPECT_TRUE(Shows(PrintedOn(kGoldPlate, Opi20Block("cmyk")), AllOver(kWhitePixel)));
}

TEST_F(OpiReplacement, MonochromeImagesPrintInTheColorOfTheirComments)
{
    // Gold is a spot colour: its mix 0 0 1 0 colours the composite but must not reach the yellow
    // plate. A Process colour is split into inks instead: 0.5 magenta at tint 0.5 is 0.25, which
    // prints as 191.
    const std::string gold = "%QDZImageColor: 0 0 1 0 Gold\n%QDZImageTint: 0.5\n";
    const std::string process = "%QDZImageColorType: Process\n%QDZImageColor: 0 0.5 0 0 Pink\n%QDZImageTint: 0.5\n";
    const std::string all = "%QDZImageColorType: separation\n%QDZImageTint: 0.5\n";
    const std::string overprint = "%QDZImageOverprint: true\n";
    const std::string opaque = "%QDZImageTransparency: false\n";
    constexpr Pixel kHalfGold{255, 255, 128};
    // Gray 10 at tint 0.5 takes (255 - 10) / 255 * 0.5 = 0.48 of the ink and prints as 133. An
    // image without ink for the plate paints white, or nothing if it overprints. For `bits` the
    // white covers the black bits, and the opaque setting extends it to the others.
    const std::tuple<const char*, std::string, Plate, Quarters> cases[] = {
        {"gray", "", kBlackPlate, kGrayImage},
        {"gray", "", kMagentaPlate, AllOver(kWhitePixel)},
        {"gray", overprint, kMagentaPlate, AllOver(kGround)},
        {"gray", gold, kComposite, {Pixel{255, 255, 133}, kWhitePixel, Pixel{255, 255, 191}, kHalfGold}},
        {"gray", gold, kGoldPlate, Grays(133, 255, 191, 128)},
        {"gray", gold, kYellowPlate, AllOver(kWhitePixel)},
        {"gray", process, kMagentaPlate, Grays(194, 255, 223, 191)},
        {"gray", process + overprint, kGoldPlate, AllOver(kGround)},
        {"gray", all, kCyanPlate, Grays(133, 255, 191, 128)},
        {"gray", all, kComposite, Grays(133, 255, 191, 128)},
        {"bits", "", kCyanPlate, Grays(255, 51, 51, 255)},
        {"bits", opaque, kCyanPlate, AllOver(kWhitePixel)},
        {"bits", gold, kComposite, {kHalfGold, kGround, kGround, kHalfGold}},
        {"bits", gold + opaque, kComposite, {kHalfGold, kWhitePixel, kWhitePixel, kHalfGold}},
        {"bits", process, kMagentaPlate, Grays(191, 51, 51, 191)},
        {"bits", process + opaque, kMagentaPlate, Grays(191, 255, 255, 191)},
        {"bits", all, kComposite, Grays(128, 51, 51, 128)},
    };
    for (const auto& [name, comments, plate, expected] : cases)
        EXPECT_TRUE(Shows(PrintedOn(plate, Opi13Block(name, comments)), expected)) << name << plate.name << comments;
}

TEST_F(OpiReplacement, EveryWayOfPaintingGivesAPlateOnlyItsShare)
{
    // Hue 0.5 at brightness 0.8 is RGB 0 0.8 0.8. Taking out 0.2 as black leaves 0.8 cyan, hence
    // 51 on the cyan plate and 204 on the black one. setseparationgray acts on whichever plate is
    // printing, so 0.4 gives 102 on all three.
    const std::string operators =
        QuarteredEps({"0.5 1 0.8 sethsbcolor F", "0 1 0 0 (Gold) findcmykcustomcolor 0.6 setcustomcolor F",
                      "0.4 setseparationgray F", "1 1 8 [1 0 0 1 0 0] {<00>} [0 1 0 0 (Gold)] 0.2 tintedcolorimage"});
    // Sample 0x66 is gray 0.4, so 0.6 black, which prints as 102. In 33000099 the first byte is
    // 0.2 cyan, 204, and the last 0.6 black, 102.
    const std::string images =
        QuarteredEps({"1 1 8 [1 0 0 1 0 0] {<66>} image", "1 1 8 [1 0 0 1 0 0] {<33000099>} false 4 colorimage",
                      "/DeviceRGB setcolorspace <</ImageType 1/Width 1/Height 1/BitsPerComponent 8/Decode[0 1 0 1 0 1]"
                      "/ImageMatrix[1 0 0 1 0 0]/DataSource<00ffff>>> image",
                      "1 1 8 [1 0 0 1 0 0] {<ff>} {<00>} {<00>} {<33>} true 4 colorimage"});
    // The first piece sets no colour, since choosing DeviceCMYK resets it to black. The last one
    // sets the space that currentcolorspace returned, so what is handed back must be accepted
    // again.
    const std::string spaces =
        QuarteredEps({"/DeviceCMYK setcolorspace F", "[/Separation (Gold) /DeviceGray {}] setcolorspace 0.6 setcolor F",
                      "[/Indexed /DeviceCMYK 1 <00000000cc000000>] setcolorspace 1 setcolor F",
                      "[/DeviceN [/Gold /Cyan] /DeviceGray {pop}] setcolorspace currentcolorspace setcolorspace 0.2 "
                      "0.4 setcolor F"});
    // In the masked image 0x00 is the mask sample, which lets the pixel paint, and 0x66 is its
    // gray, 102 on the black plate.
    const std::string levelThree = QuarteredEps(
        {"[/ICCBased <</N 4/DataSource()>>] setcolorspace 0.6 0 0 0 setcolor F",
         "/Pixel {/ImageType 1/Width 1/Height 1/BitsPerComponent 8/ImageMatrix[1 0 0 1 0 0]} def 0 setgray "
         "<</ImageType 3/InterleaveType 1/DataDict<<Pixel/Decode[0 1]/DataSource<0066>>>/MaskDict<<Pixel/Decode[0 "
         "1]>>>>"
         " image",
         "", ""});
    const std::tuple<const std::string&, Plate, Quarters> cases[] = {
        {levelThree, kCyanPlate, Grays(102, 255, 51, 51)},  {levelThree, kBlackPlate, Grays(255, 102, 51, 51)},
        {operators, kCyanPlate, Grays(51, 255, 102, 255)},  {operators, kBlackPlate, Grays(204, 255, 102, 255)},
        {operators, kGoldPlate, Grays(255, 102, 102, 204)}, {images, kCyanPlate, Grays(255, 204, 0, 0)},
        {images, kBlackPlate, Grays(102, 102, 255, 204)},   {spaces, kCyanPlate, Grays(255, 255, 51, 153)},
        {spaces, kBlackPlate, Grays(0, 255, 255, 255)},     {spaces, kGoldPlate, Grays(255, 102, 255, 204)},
    };
    for (const auto& [eps, plate, expected] : cases) {
        fHost.files["/links/eps"] = eps;
        EXPECT_TRUE(Shows(PrintedOn(plate, Opi13Block("eps")), expected)) << plate.name << eps;
    }
}

TEST_F(OpiReplacement, WhatOverprintsLeavesOtherPlatesAlone)
{
    // The third piece turns overprint off after its colour is set. Its first fill has a path
    // without area, and F must then knock out: 255 on cyan and black, 0 on gold.
    const std::string fills = QuarteredEps(
        {"0 0 0 1 setcmykcolor true setoverprint F", "true setoverprint [0 1 0 0 (Gold)] 0.6 setcustomcolor F",
         "true setoverprint [/Separation /Gold /DeviceGray {}] setcolorspace 0 0 moveto fill false setoverprint F",
         "true setoverprint 0.4 0 0 0 setcmykcolor F"});
    // Operators keep their side effects on a plate that gets nothing: image has to read the inline
    // 66, which would otherwise run as program text, and show has to move the current point, or
    // `stuck` raises an error. The last piece is a four-channel image, which paints its zero cyan
    // as 255 despite the overprint.
    const std::string others =
        QuarteredEps({"true setoverprint 1 1 8 [1 0 0 1 0 0] {currentfile 1 string readhexstring pop} image 66",
                      "true setoverprint 1 1 8 [1 0 0 1 0 0] {<00>} [0 1 0 0 (Gold)] 0.2 tintedcolorimage",
                      "true setoverprint /Helvetica-Bold 3 selectfont 0 -0.3 moveto (-) show "
                      "currentpoint pop 0.9 lt {stuck} if 1 1 true [1 0 0 1 0 0] {<80>} imagemask",
                      "true setoverprint 1 1 8 [1 0 0 1 0 0] {<00000033>} false 4 colorimage"});
    const std::tuple<const std::string&, Plate, Quarters> cases[] = {
        {fills, kCyanPlate, Grays(51, 51, 255, 153)},  {fills, kBlackPlate, Grays(0, 51, 255, 51)},
        {fills, kGoldPlate, Grays(51, 102, 0, 51)},    {others, kCyanPlate, Grays(51, 51, 51, 255)},
        {others, kBlackPlate, Grays(102, 51, 0, 204)},
    };
    for (const auto& [eps, plate, expected] : cases) {
        fHost.files["/links/eps"] = eps;
        EXPECT_TRUE(Shows(PrintedOn(plate, Opi13Block("eps")), expected)) << plate.name << eps;
    }
}

TEST_F(OpiReplacement, ADcsFileGivesItsPlateOrKnocksOut)
{
    fHost.options.skipPostScriptReaders = true;
    // The composite draws this main file and the cyan plate draws `c` as it is, 0.4 gray as 102.
    // No black plate is listed, so what the main file paints turns white there, even its black
    // quarter.
    fHost.files["/links/dcs"] = QuarteredEps({"1 0 0 setrgbcolor F", "F", "", ""}, "%%CyanPlate: c\n");
    fHost.files["/links/c"] = QuarteredEps({"", "", "0.4 setgray F", ""});
    EXPECT_TRUE(Shows(PrintedOn(kComposite, Opi13Block("dcs")), {kRed, kBlackPixel, kGround, kGround}));
    EXPECT_TRUE(Shows(PrintedOn(kCyanPlate, Opi13Block("dcs")), Grays(51, 51, 102, 51)));
    EXPECT_TRUE(Shows(PrintedOn(kBlackPlate, Opi20Block("dcs")), Grays(255, 255, 51, 51)));
}

TEST_F(OpiReplacement, OtherConventionsDrawTheFileAtItsOwnSize)
{
    fHost.options.stripProxies = true;
    // The box covers the top right quarter of the page and the file is drawn right there,
    // unscaled.
    fHost.files["/links/eps"] = "%!PS\n%%BoundingBox: 20 20 40 40\n1 setgray 20 20 20 20 rectfill";
    const auto psImage = [](std::string_view version, std::string_view opening, std::string_view name = "(gray!TIFF!)",
                            std::string_view preambleEnd = "/SupportsPSImage? ") {
        // `proxy` is no PostScript operator, so a remnant of it in the output would raise an error
        // when drawn.
        return fmt::format("% Format: PSImage\n{} 9 dict begin\n/PSImageVersion {} def\n/HRFileNameType {} def\n"
                           "{}proxy\n%%EndDocument\n",
                           opening, version, name, preambleEnd);
    };
    const std::pair<std::string, Quarters> cases[] = {
        {"%%CompFileName: gray\r%%CompFileID: 7\rproxy\r%%EndBinary\rend\r", kGrayImage},
        {"%%HeliosRefID: \"{1:2}gray\"\nproxy\n%%EOF\n", kGrayImage},
        {"%%HeliosIncludeEPS: \"eps\"\nproxy\n%%EOF\n", Grays(51, 255, 51, 51)},
        {psImage("1.1", "save"), kGrayImage},
        {psImage("2.0", "gsave"), kGrayImage},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_TRUE(Shows(Printed(input), expected)) << input;
    for (const std::string& malformed : {psImage("1.0", "save"), psImage("one", "save"),
                                         psImage("1.1", "save", "gray!"), psImage("2.0", "gsave", "(gray!TIFF!)", "")})
        EXPECT_EQ(fHost.Filter(malformed), kOpiCorruptFileError) << malformed;
    const std::string cmyk = "%CompFileName: cmyk\n%%EndBinary\n";
    EXPECT_TRUE(Shows(PrintedOn(kYellowPlate, cmyk), Grays(255, 255, 0, 255)));
    EXPECT_TRUE(Shows(PrintedOn(kGoldPlate, cmyk), AllOver(kWhitePixel)));
}

TEST_F(OpiReplacement, AClippingPathOfTheFileClipsItsImage)
{
    // The path is in the unit square of the image, not in points of its 40 point box. It covers
    // the left half, so the right quarters keep the ground.
    const std::string path = "/m {moveto} def\n0 0 m 0 1 lineto 0.5 1 lineto 0.5 0 lineto\nclip\n";
    fHost.files["/links/gray"] = RasterEps{.data = Bytes({10, 255, 128, 0}), .prolog = path}.Bytes();
    fHost.options.downSampleResolution = 3;
    EXPECT_TRUE(Shows(Printed(Opi13Block("gray")), Grays(10, 51, 128, 51)));
    EXPECT_TRUE(Shows(Printed(Opi20Block("gray")), Grays(10, 51, 128, 51)));
}

TEST_F(OpiReplacement, LargeImagesStreamInSmallBuffersWithATrueByteCount)
{
    constexpr int kSide = 1001;
    std::string data;
    // Enlarges the four grays: rows and columns 0 to 500 form the first half, 501 to 1000 the
    // second. Column 501 of row 500 gets index 0 * 2 + 1, the top right 255.
    for (int i = 0; i < kSide * kSide; ++i)
        data += static_cast<char>(kGrayImage[i / kSide * 2 / kSide * 2 + i % kSide * 2 / kSide].red);
    fHost.files["/links/big"] = RasterEps{.width = kSide, .height = kSide, .data = data, .points = 240}.Bytes();
    fHost.largestBlock = 70000;
    for (const bool hex : {false, true}) {
        fHost.options.hexImageData = hex;
        EXPECT_TRUE(Shows(Printed(Opi13Block("big")), kGrayImage));
        const size_t header = fHost.output.find("%%BeginData: ");
        // Skips the 13 characters of the keyword, its colon and the space; stoul stops at the
        // first character that is no digit. The count must run from the operator's name to the end
        // of the data, in binary and in hex.
        EXPECT_EQ(std::stoul(fHost.output.substr(header + 13, 12)),
                  fHost.output.find("%%EndData") - fHost.output.find("ccimage", header));
    }
    EXPECT_THAT(fHost.output, HasSubstr("Dimensions: 1001 1001\r%%IncludedImageQuality: 3.0\r"));
    // 1001 pixels across 240 points are about 300 to the inch. At 72 there is one pixel for each
    // point, and the stated quality falls from 3.0 to 1.0.
    fHost.options.downSampleResolution = 72;
    EXPECT_TRUE(Shows(Printed(Opi13Block("big")), kGrayImage));
    EXPECT_THAT(fHost.output, HasSubstr("Dimensions: 240 240\r%%IncludedImageQuality: 1.0\r"));
}

TEST_F(OpiReplacement, ImagesThatCannotBeDrawnAreReported)
{
    // Static, so that the lambda below can use it without a capture; with one it would not convert
    // to the plain function pointer in the table.
    static void (*spoil)(ImageInfo&);
    ImageReaderProcs reader = *OpiGetEpsDcsReaderProcs();
    reader.getFileInfo = [](const OpiReaderFileProcs* procs, OpiStream stream, const char* path, uint32_t flags,
                            ImageInfo** info) {
        const ImageReaderCode code = OpiGetEpsDcsReaderProcs()->getFileInfo(procs, stream, path, flags, info);
        spoil(**info);
        return code;
    };
    // The host gets the address of this copy, so the change to `readRows` further down needs no
    // second registration.
    fHost.readers = {&reader};
    spoil = [](ImageInfo& info) { info.colorType = ImageColorType::kUnknown; };
    EXPECT_EQ(fHost.Filter(Opi13Block("gray")), kOpiReaderUnsupportedModeError);
    spoil = [](ImageInfo& info) { info.width = 0; };
    EXPECT_EQ(fHost.Filter(Opi20Block("gray")), kOpiReaderCorruptError);
    spoil = [](ImageInfo&) {};
    // The added 7 stands in the low bits of the code and must not hide the kind of failure.
    reader.readRows = [](void*, ChannelSelector, uint32_t, bool, bool, uint8_t*) { return kImageReaderReadFailed | 7; };
    EXPECT_EQ(fHost.Filter(Opi13Block("gray")), kOpiReaderDiskError);

    fHost.readers = {OpiGetTiffReaderProcs()};
    fHost.files["/links/jpeg"] = SampleTIFF{}.Bytes({"-c", "jpeg", "-r", "16"});
    EXPECT_EQ(fHost.Filter(Opi20Block("jpeg")), kOpiReaderUnsupportedError);
    EXPECT_EQ(fHost.output, "");
}

} // namespace
