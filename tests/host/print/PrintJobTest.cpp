/*
 * Prints small documents and judges the jobs by their text, by how Ghostscript draws them, and by
 * proofs of single plates. A job is made in two ways: through the document's own print, which
 * passes an EPS through unchanged, or by WrittenAnew, which prints in this process for a printer
 * without PostScript. Both leave their job at the document's JobPath, so a job has to be drawn or
 * read before the next one takes its place. On a plate 255 is bare paper and 0 is full ink, so a
 * tint t comes out near 255 * (1 - t).
 */
#include "host/print/PrintJob.h"
#include "host/core/RunningHost.h"
#include "host/document/Document.h"
#include "sdk/support/DOSEPSBinaryHeader.h"
#include "tests/support/Barcode.h"
#include "tests/support/PrintedDocument.h"
#include "tests/support/SampleEPS.h"

#include <fmt/format.h>

using testing::HasSubstr;

namespace {

// Overprinted relies on this order: the first three inks darken the red, green and blue channel,
// and black darkens all three.
const std::string kProcessPlates[] = {"Process Cyan", "Process Magenta", "Process Yellow", "Process Black"};

/// The job, where `print` writes it, of a printer that takes no PostScript: the port writes each EPS anew as it draws
/// it. The composite, or one plate.
std::string WrittenAnew(const PrintedDocument& document, const std::string& plate = {})
{
    // Opening and printing happen in this process, so the host has to live until the job is
    // written.
    const RunningHost host;
    PrintSettings settings{.takesPostScript = false, .hexData = false};
    settings.fontDownload = PrintSettings::FontDownload::kComplete;
    // Without a plate the separation keeps its default, which gives the composite.
    if (!plate.empty()) {
        settings.separation = PrintSettings::Separation::kPlates;
        settings.plateName = XoString::Plain(plate);
    }
    PrintDocument(*Document::Open(PWFile(document.DocumentPath())), settings, PWFile(document.JobPath()));
    return ReadFile(document.JobPath());
}

/// The process plates printed over each other, as a device without colour management does it.
Picture Overprinted(const PrintedDocument& document)
{
    // Black is the base of all channels. Each other plate is gray, so its red sample at `at -
    // channel` stands for the whole pixel. The inks add up and stop at 0: black 204 and cyan 102
    // leave 204 + 102 - 255 = 51 in red. The sum is an int, so it can go below 0 before std::max
    // clamps it.
    Picture sheet = document.Proof({"--plate", "Process Black"}, 2);
    for (size_t channel = 0; channel < 3; ++channel) {
        const Picture plate = document.Proof({"--plate", kProcessPlates[channel]}, 2);
        for (size_t at = channel; at < sheet.rgb.size(); at += 3)
            sheet.rgb[at] = uint8_t(std::max(0, sheet.rgb[at] + plate.rgb[at - channel] - 255));
    }
    return sheet;
}

Picture Printed(const PrintedDocument& document)
{
    // Called for the file that it leaves at JobPath, which the next line draws.
    document.Job();
    return DrawWithGhostscript(document.JobPath());
}

bool IsFlattened(const std::string& job)
{
    // One masked image is enough. The "> " before the name is part of the search, so the bare name
    // elsewhere in the job does not count.
    return CountOf(job, "> PWmaskedimage") > 0;
}

bool IsFlattened(const PrintedDocument& document)
{
    // Prints the document again, which replaces the job at JobPath.
    return IsFlattened(document.Job());
}

std::string SVG(std::string_view content)
{
    // The view box has as many units as the size has points, so one SVG unit is one point, with y
    // running down.
    return fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100pt" height="100pt" viewBox="0 0 100 100">{}</svg>)",
        content);
}

// Runs each test below once per sample drawing. The tests pick their exceptions by the sample's
// name, so renaming "Images" or "Inks" changes what they expect.
class PrintedDrawings : public testing::TestWithParam<SampleEPS> {};

TEST_P(PrintedDrawings, LookAsTheyAreRenderedWhetherPassedThroughOrWrittenAnew)
{
    const std::string eps = GetParam().make();
    for (const bool passesThrough : {true, false}) {
        const PrintedDocument document("400x300");
        document.Place("art.eps", eps, {"--at", "10,20"});
        const std::string job = passesThrough ? document.Job() : WrittenAnew(document);
        // The EPS stands in the job byte for byte if it was passed through, and must not if it was
        // written anew.
        EXPECT_EQ(job.find(eps) != std::string::npos, passesThrough);
        EXPECT_TRUE(LooksLike(DrawWithGhostscript(document.JobPath()), document.Render(), 0.03)) << passesThrough;
        // Only the sample with images may need a masked image, and only when the port writes it
        // itself.
        const bool hasColorKey = !passesThrough && GetParam().name == "Images";
        EXPECT_EQ(IsFlattened(job), hasColorKey);
    }
}

TEST_P(PrintedDrawings, AreTheSumOfTheProcessPlatesUnlessTheyHaveSpotInks)
{
    const PrintedDocument document("400x300");
    document.Place("art.eps", GetParam().make());
    // This demands a difference as well: a spot ink shows in the composite but is on none of the
    // four process plates, so for "Inks" the two pictures must not match.
    EXPECT_EQ(bool(LooksLike(Overprinted(document), document.Proof({}, 2), 0.002)), GetParam().name != "Inks");
}

// The printed form of a sample becomes part of the test's name, so it must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Samples, PrintedDrawings, testing::ValuesIn(SampleDrawings()),
                         testing::PrintToStringParamName());

TEST(PrintJob, APlateShowsItsInkAloneAndHonoursOverprinting)
{
    // Draws eight squares, 10 wide, from left to right: cyan alone; gold that knocks out the cyan;
    // 0.6 gold that overprints it; 0.2 black; the colour All; 0.4 magenta with 0.2 gold; a CMYK
    // image of one pixel; a magenta shading clipped to its square.
    const std::string eps = MakeEPS(R"(/gold {[/Separation (Gold) /DeviceCMYK {0 exch 0 0}] setcolorspace setcolor} def
/square {0 10 10 rectfill} def
1 0 0 0 setcmykcolor 0 0 30 10 rectfill 1 gold 10 square
true setoverprint 0.6 gold 20 square false setoverprint
0 0 0 0.2 setcmykcolor 30 square
[/Separation /All /DeviceGray {1 exch sub}] setcolorspace 1 setcolor 40 square
[/DeviceN [/Magenta /Gold] /DeviceCMYK {0 0}] setcolorspace 0.4 0.2 setcolor 50 square
/DeviceCMYK setcolorspace gsave 60 0 translate 10 10 scale 1 1 8 [1 0 0 1 0 0] <ff330000> false 4 colorimage grestore
gsave 70 0 10 10 rectclip << /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 100 0]
  /Function << /FunctionType 2 /Domain [0 1] /C0 [0 1 0 0] /C1 [0 1 0 0] /N 1 >> >> shfill grestore)",
                                    "0 0 80 10");
    // One gray per square. In the third, overprinting keeps cyan at 0 while gold is 255 * 0.4 =
    // 102; in the second, cyan is back at 255. The image's bytes ff and 33 give cyan 0 and magenta
    // 255 - 51 = 204.
    const std::pair<std::string, std::vector<int>> plates[] = {
        {"Process Cyan", {0, 255, 0, 255, 0, 255, 0, 255}},
        {"Process Magenta", {255, 255, 255, 255, 0, 153, 204, 0}},
        {"Process Black", {255, 255, 255, 204, 0, 255, 255, 255}},
        {"Gold", {255, 0, 102, 255, 0, 204, 255, 255}}};
    const PrintedDocument document("80x10");
    document.Run({"swatch", "Gold", "--cmyk", "0,0.2,1,0", "--spot"});
    document.Place("inks.eps", eps);
    for (const bool passesThrough : {true, false}) {
        for (const auto& [plate, grays] : plates) {
            const Picture proof =
                passesThrough ? document.Proof({"--plate", plate}) : document.ProofOf(WrittenAnew(document, plate));
            // Samples the middle of each square, at x = 5, 15 and so on. The index has already
            // moved on when the message is built, so the message counts squares from 1.
            for (int square = 0; const int gray : grays)
                EXPECT_TRUE(IsNear(proof.At(square++ * 10 + 5, 5), {gray, gray, gray}, 2))
                    << plate << ", square " << square << (passesThrough ? "" : ", written anew");
        }
    }
}

TEST(PrintJob, AProcessInkReachesItsPlateUnderTheDocumentsNameToo)
{
    // This is how a QR code in a mixed ink names them.
    const std::string eps = MakeEPS("[/DeviceN [(Plum) (Process Cyan)] /DeviceCMYK {exch 0 0}] setcolorspace "
                                    "1 0.4 setcolor 0 0 100 100 rectfill");
    const PrintedDocument document;
    document.Place("mix.eps", eps);
    document.Run({"swatch", "Plum", "--cmyk", "0.4,0.8,0,0", "--spot"});
    // The tint 0.4 leaves 255 * 0.6 = 153, though the EPS says "Process Cyan" and not PostScript's
    // own name, Cyan.
    EXPECT_NEAR(document.Gray("Process Cyan", 50, 50), 153, 1);
    EXPECT_EQ(document.Gray("Plum", 50, 50), 0);
    EXPECT_NEAR(document.ProofOf(WrittenAnew(document, "Process Cyan")).At(50, 50).red, 153, 1);
    EXPECT_EQ(document.ProofOf(WrittenAnew(document, "Plum")).At(50, 50).red, 0);
    // In the composite that is written anew the process ink gets the name Cyan, while the spot ink
    // keeps its own.
    EXPECT_THAT(WrittenAnew(document), HasSubstr("/DeviceN [(Plum) cvn (Cyan) cvn ]"));
}

TEST(PrintJob, ADOSEPSWhosePreviewIsDamagedPrintsAsItsPostScriptAlone)
{
    const std::string eps =
        MakeEPS("0 0.2 1 0 (Gold) findcmykcustomcolor 0.5 setcustomcolor 10 10 50 50 rectfill\n"
                "1 0 0 0 setcmykcolor 70 10 20 80 rectfill",
                "0 0 100 100", "%%DocumentCustomColors: (Gold)\n%%CMYKCustomColor: 0 0.2 1 0 (Gold)\n");
    const PrintedDocument plain;
    plain.Place("art.eps", eps);
    const Picture printed = Printed(plain);
    const std::string plainJob = plain.Job();
    // The length is given because the text holds zero bytes; without it the string would end after
    // "II*".
    const std::string tiffHeader("II*\0\x08\0\0\0", 8);
    // The second file is cut right after the EPS, so the header points to a preview that is not
    // there. In the third, the TIFF puts its directory at offset 8, but a single byte follows
    // where the two-byte count of entries should be.
    const std::pair<const char*, std::string> previews[] = {
        {"no TIFF at all", WithDOSHeader(eps, "no TIFF")},
        {"a section beyond the end", WithDOSHeader(eps, tiffHeader).substr(0, DOSEPSBinaryHeader::kSize + eps.size())},
        {"a TIFF cut short", WithDOSHeader(eps, tiffHeader + "\x0A")},
    };
    for (const auto& [damage, file] : previews) {
        const PrintedDocument document;
        document.Place("art.eps", file);
        const std::string job = document.Job();
        EXPECT_THAT(job, HasSubstr(eps)) << damage;
        // The last %%Trailer is the job's own, as an EPS inside may have one too. From there on
        // the damaged file must give the same text as the plain EPS.
        EXPECT_EQ(job.substr(job.rfind("%%Trailer")), plainJob.substr(plainJob.rfind("%%Trailer"))) << damage;
        EXPECT_TRUE(LooksLike(Printed(document), printed, 0)) << damage;
        for (const std::string plate : {"Gold", "Process Cyan", "Process Yellow"})
            EXPECT_TRUE(LooksLike(document.Proof({"--plate", plate}), plain.Proof({"--plate", plate}), 0))
                << damage << ", " << plate;
        // Half a tint of gold gives about 128. Here y counts from the top: 70 down is 30 up,
        // inside the square that spans 10 to 60.
        EXPECT_NEAR(document.Gray("Gold", 30, 70), 128, 2) << damage;
    }
}

TEST(PrintJob, CustomColoursAndColoursThatAreReadBackSeparate)
{
    const PrintedDocument document("40x10");
    document.Run({"swatch", "Mud", "--cmyk", "0.6,0,0,0"});
    document.Run({"swatch", "Red", "--cmyk", "0,1,1,0", "--spot"});
    // The four squares are a spot colour, a custom colour that the document knows as a process
    // colour, an RGB colour that is read back and set again after a gray, and a separation gray.
    document.Place("a.eps", MakeEPS(R"(0 1 1 0 (Red) findcmykcustomcolor 0.8 setcustomcolor 0 0 10 10 rectfill
0.6 0 0 0 (Mud) findcmykcustomcolor 1 setcustomcolor 10 0 10 10 rectfill
0 1 1 setrgbcolor currentrgbcolor 0 setgray setrgbcolor 20 0 10 10 rectfill
0.2 setseparationgray 30 0 10 10 rectfill)",
                                    "0 0 40 10"));
    // 0.8 of the spot leaves 255 * 0.2 = 51 on its own plate, and the next line shows that none of
    // its magenta reaches the process plate.
    EXPECT_NEAR(document.Gray("Red", 5, 5), 51, 1);
    EXPECT_EQ(document.Gray("Process Magenta", 5, 5), 255);
    EXPECT_NEAR(document.Gray("Process Cyan", 15, 5), 102, 1) << "the document makes it a process colour";
    EXPECT_EQ(document.Gray("Process Cyan", 25, 5), 0);
    // A separation gray of 0.2 is the plate's own gray, so it prints as 51 and not as a tint of
    // 0.2.
    EXPECT_NEAR(document.Gray("Red", 35, 5), 51, 1);
}

TEST(PrintJob, AnEPSCannotDisturbThePageAroundIt)
{
    // Between them these leave things on the stacks, redefine operators, reset the page, clip or
    // matrix, and end the program or its input early.
    constexpr const char* kRudeDeeds[] = {
        "1 2 mark 5 dict begin gsave save /m {stop} def showpage",
        "clear cleardictstack /restore {} def /get {} def /PagewellJob 1 def",
        "<< /PageSize [9 9] >> setpagedevice erasepage",
        "9 9 translate 0 0 1 1 rectclip initgraphics",
        "9 9 translate initmatrix 0 0 1 1 rectclip initclip",
        "9 9 translate matrix defaultmatrix setmatrix",
        "grestore grestoreall",
        "quit",
        "stop",
        "currentfile closefile",
        "currentfile flushfile",
        "\x04",
    };
    const PrintedDocument document("400x40", "2");
    for (int x = 0; const char* deed : kRudeDeeds) {
        // The deed runs between a small black square and a huge red fill. The fill must stay
        // inside the box from 10 to 30 even if the deed has reset the clip or the matrix.
        const std::string art = fmt::format("10 10 10 10 rectfill {}\n1 0 0 setrgbcolor 20 -99 999 999 rectfill", deed);
        // Boxes are 20 wide and 30 apart, so a spill would show in the gaps. The twelfth is at 360
        // and ends at 380, still on the page 400 wide.
        document.Place(fmt::format("{}.eps", x), MakeEPS(art, "10 10 30 30"), {"--at", fmt::format("{},10", x + 30)});
        x += 30;
    }
    // Placed after all the deeds, so it comes out right only if the state of the page was
    // restored.
    document.Place("next.svg", SVG(R"(<path d="M0 0H20V20H0z" fill="blue"/>)"));

    EXPECT_TRUE(LooksLike(document.Proof(), document.Render(), 0));
    EXPECT_THAT(document.Job(), testing::StartsWith("%!PS-Kelvo-3.0\n"));
    // The bbox device reports one box per page on the error stream. Two pages mean that neither
    // the stray showpage added one nor quit lost one.
    EXPECT_EQ(CountOf(RunProgram({"gs", "-q", "-o", "-", "-sDEVICE=bbox", document.JobPath()}).err, "%%BoundingBox"),
              2u);
}

TEST(PrintJob, AJobCanBePlacedAndPrintedAgain)
{
    const PrintedDocument inner, outer;
    inner.Place("art.eps", MakeEPS("0 0 50 50 rectfill"));
    inner.Place("more.eps", MakeEPS("50 50 50 50 rectfill"));
    // The inner job, with two graphics and its own definitions, becomes a single graphic of the
    // outer one.
    outer.Place("first.ps", inner.Job());
    EXPECT_TRUE(LooksLike(outer.Proof(), inner.Proof(), 0));
}

TEST(PrintJob, AChangedFileIsPrintedAsItNowIsAndItsErrorsAreThePrintersToReport)
{
    const PrintedDocument document;
    document.Place("art.eps", MakeEPS("0 0 50 50 rectfill"));
    // The file changes after placing and is not placed again, so the job must take it from disk as
    // it is now.
    document.folder.Write("art.eps", MakeEPS("nonsense"));
    document.Job();
    const ProgramResult printer = RunProgram({"gs", "-q", "-o", "-", "-sDEVICE=bbox", document.JobPath()});
    // Printing itself succeeds; the bad operator only fails once Ghostscript runs the job.
    EXPECT_EQ(printer.status, 1);
    EXPECT_THAT(printer.out, HasSubstr("/undefined in nonsense"));
}

TEST(PrintJob, PastedItemsAndMathPrintAsVectors)
{
    const PrintedDocument document("200x100");
    document.folder.Write("art.eps", MakeEPS("0 1 0 0 setcmykcolor 0 0 40 40 rectfill [9 4] 0 setdash 4 setlinewidth "
                                             "50 5 moveto 90 40 lineto stroke /Times-Bold 40 selectfont 5 55 moveto "
                                             "(Ink) show"));
    document.folder.Write("sum.mml", R"(<math xmlns="http://www.w3.org/1998/Math/MathML"><mn>12</mn></math>)");
    document.Run({"paste", "art.eps"});
    // The inner command runs first and answers the ID of the formula, which the outer one resizes.
    document.Run({"resize", document.Run({"math", "sum.mml", "--at", "110,20"}), "80x60"});
    EXPECT_TRUE(LooksLike(Printed(document), document.Render(), 0.02));
    // No plain image in the job, and no masked one below, means that nothing was turned into
    // pixels.
    EXPECT_EQ(CountOf(document.Job(), "PWimage\n"), 0u);
    EXPECT_FALSE(IsFlattened(document));
}

TEST(PrintJob, VectorsOfSVGStayVectors)
{
    const PrintedDocument document;
    document.Place("art.svg",
                   SVG(R"svg(<radialGradient id="g"><stop stop-color="red"/><stop offset="1" stop-color="blue"/>
</radialGradient><pattern id="p" width="10" height="10" patternUnits="userSpaceOnUse"><circle cx="5" cy="5" r="4"/></pattern>
<rect width="50" height="50" fill="url(#g)"/><rect x="50" width="50" height="50" fill="url(#p)"/>
<path d="M10 60H90V90" fill="none" stroke="url(#g)" stroke-width="6" stroke-dasharray="12 8" stroke-linecap="round"/>
<text x="5" y="95" font-size="24" fill="green">Text</text>)svg"));
    EXPECT_TRUE(LooksLike(Printed(document), document.Render(), 0.03));
    EXPECT_FALSE(IsFlattened(document));
    EXPECT_TRUE(LooksLike(Overprinted(document), document.Proof({}, 2)));
    // The pattern repeats every 10 units, so 55,5 is the centre of a black dot.
    EXPECT_EQ(document.Gray("Process Cyan", 55, 5), 255) << "black is on its own plate only";
}

TEST(PrintJob, TransparencyIsFlattenedOverWhatLiesBelowAndUnderWhatLiesAbove)
{
    const PrintedDocument document;
    // Placed first, so the glass lies over it and has to be mixed with its cyan.
    document.Place("below.eps", MakeEPS("1 0 0 0 setcmykcolor 0 0 50 100 rectfill"));
    document.Place("glass.svg", SVG(R"(<rect y="20" width="100" height="60" fill="white" opacity="0.5"/>
<circle cx="75" cy="30" r="20" fill="red" fill-opacity="0.5"/><rect x="20" y="60" width="60" height="30" fill="blue"/>)"));
    EXPECT_TRUE(LooksLike(Printed(document), document.Render()));
    EXPECT_EQ(document.Gray("Process Cyan", 10, 10), 0);
    // The white at half opacity covers y from 20 to 80. At 10,10 the cyan is still full; at 10,40
    // half of it is left, about 128, and white adds no magenta.
    EXPECT_NEAR(document.Gray("Process Cyan", 10, 40), 128, 3);
    EXPECT_EQ(document.Gray("Process Magenta", 10, 40), 255);
}

TEST(PrintJob, ASpotPlateHasNoInkWhereOnlyATranslucentItemOfAnotherColourLies)
{
    const PrintedDocument document;
    document.Run({"swatch", "Gold", "--cmyk", "0,0.2,1,0", "--spot"});
    // The procedure turns a tint t into 0, 0.2t, t, 0, which at full tint is the CMYK of the
    // swatch.
    document.Place("gold.eps", MakeEPS("[/Separation (Gold) /DeviceCMYK {0 exch dup 0.2 mul exch 0}] setcolorspace "
                                       "1 setcolor 0 0 50 100 rectfill"));
    document.Place("glass.svg", SVG(R"(<rect width="100" height="100" fill="#9e2a2b" fill-opacity="0.85"/>)"));
    ASSERT_TRUE(IsFlattened(document));

    const Picture gold = document.Proof({"--plate", "Gold"});
    for (int y = 0; y < gold.height; ++y) {
        // The gold ends at x = 50; starting at 52 keeps its soft edge out. ASSERT stops at the
        // first wrong pixel.
        for (int x = 52; x < gold.width; ++x)
            ASSERT_EQ(gold.At(x, y), (Pixel{255, 255, 255})) << "at " << x << ", " << y;
    }
    // The red covers 0.85 of the gold, so 0.15 is left: 255 * 0.85 is about 217.
    EXPECT_NEAR(gold.At(25, 50).red, 217, 3) << "the gold shows through the red";
}

TEST(PrintJob, AQRCodeScansFromThePlateOfItsSwatch)
{
    const PrintedDocument document("200x200");
    document.Run({"swatch", "Gold", "--cmyk", "0,0.2,1,0.5", "--spot"});
    document.Run({"qr", "text", "hello", "--at", "20,20", "--swatch", "Gold"});
    EXPECT_EQ(ScanBarcode(document.Proof({"--plate", "Gold"})), "hello");
    const Picture yellow = document.Proof({"--plate", "Process Yellow"});
    // The swatch has full yellow in its CMYK, but as a spot ink it must leave the yellow plate
    // bare.
    EXPECT_THAT(yellow.rgb, testing::Each(255));
    EXPECT_TRUE(LooksLike(Printed(document), document.Render(), 0.03));
    EXPECT_THAT(document.Job(), HasSubstr("%%DocumentCustomColors: (Gold)\n"));
}

TEST(PrintJob, AFullDiskIsAFailure)
{
    const PrintedDocument document;
    // Each write to /dev/full fails for lack of space. The three jobs are a bare page, one with
    // 200000 line ends and one that needs a font, so the failure is tried with different content.
    EXPECT_TRUE(document.Refuses({"print", "-o", "/dev/full"}, 1, "No space left"));
    document.Place("long.eps", MakeEPS(std::string(200000, '\n')));
    EXPECT_TRUE(document.Refuses({"print", "-o", "/dev/full"}, 1, "/dev/full"));

    const PrintedDocument withFont;
    withFont.Place("text.eps", MakeEPS("", "0 0 9 9", "%%DocumentNeededResources: font Courier\n"));
    EXPECT_TRUE(withFont.Refuses({"print", "-o", "/dev/full"}, 1, "No space left"));
}

} // namespace
