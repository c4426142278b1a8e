// The road of an EPS through the command: placed, saved, opened again and drawn.
#include "tests/support/Pagewell.h"
#include "tests/support/RastronixFile.h"
#include "tests/support/SampleEPS.h"
#include "tests/support/SampleTIFF.h"

#include <cstdio>
#include <fmt/format.h>

using JSON = nlohmann::json;
using namespace std::string_literals;
using testing::Contains;
using testing::HasSubstr;

namespace {

constexpr Pixel kRed{255, 0, 0};
constexpr Pixel kGreen{0, 255, 0};
constexpr Pixel kBlue{0, 0, 255};
/// Black as a rendered proxy keeps it, in process inks.
constexpr int kInkTolerance = 40;

// Each line ends in a newline, so the string can follow or be followed by other header comments,
// as where the font comments are put in front of it.
const std::string kGold = "%%DocumentCustomColors: (Gold)\n%%CMYKCustomColor: 0 0.2 1 0.1 (Gold)\n";

/// A box that is filled with one colour.
std::string Solid(const std::string& rgb, const std::string& box = "0 0 100 100", const std::string& comments = {})
{
    // The rectangle runs from -5000 to 5000 on both axes, so it covers a box such as "300 300 320
    // 310" wherever it lies in that range. A box that sits away from the origin is filled like one
    // that starts there.
    return MakeEPS(rgb + " setrgbcolor -5000 -5000 10000 10000 rectfill", box, comments);
}

// The two halves of the file differ in colour on purpose: black at a pixel means that the
// PostScript was drawn, green that the embedded preview was.
std::string BlackWithGreenPreview()
{
    return WithDOSHeader(Solid("0 0 0"), SampleTIFF{.width = 50, .height = 50, .solid = {0, 255, 0}}.Bytes());
}

// The tests work through the command line and read back what it printed, the saved document or a
// rendered picture. GoogleTest builds the fixture anew for each test, so each starts from its own
// document of one 200 by 200 page. At the default resolution a pixel is a point, which lets the
// tests use item bounds as pixel positions.
class PlaceEPS : public testing::Test {
protected:
    /// Answers the new item's ID.
    std::string Place(const std::string& eps, Pagewell::Words options = {}, const std::string& name = "art.eps")
    {
        // The file is written before the command runs and replaces one of the same name. A test
        // that places two different drawings and needs both must therefore pass a second name, or
        // the first item's link would point at changed bytes.
        fApp.folder.Write(name, eps);
        options.insert(options.begin(), {"place", name});
        return fApp.Run(options);
    }

    // This answers an assertion result and does not assert itself, so the caller can stream the
    // case that failed. In these tests status 2 goes with a question that was not agreed to, and
    // status 1 with an error.
    testing::AssertionResult RefusesToPlace(const std::string& eps, Pagewell::Words options, int status,
                                            const std::string& message)
    {
        fApp.folder.Write("art.eps", eps);
        options.insert(options.begin(), {"place", "art.eps"});
        return fApp.Refuses(options, status, message);
    }

    Picture Render(const std::string& quality) const { return fApp.Render({"--quality", quality}); }

    // The preview is made from the EPS alone, with no document involved. Each call overwrites
    // art.eps and out.png, so the picture is read before it is returned.
    Picture Preview(const std::string& eps, const std::string& size) const
    {
        fApp.folder.Write("art.eps", eps);
        // The check is an EXPECT because ASSERT returns without a value, which a function that
        // answers a Picture cannot do.
        const ProgramResult result = fApp.TryBare({"preview", "art.eps", "-o", "out.png", "--size", size});
        EXPECT_EQ(result.status, 0) << result.err;
        return Picture::FromPNG(fApp.folder.Path("out.png"));
    }

    const Pagewell fApp{{"--size", "200x200"}};
};

// This has no shared application object, since the size of the page depends on the sample that is
// drawn.
class PlaceSample : public testing::TestWithParam<SampleEPS> {};

TEST_P(PlaceSample, LooksAsGhostscriptDrawsIt)
{
    const std::string eps = GetParam().make();
    // At 144 dpi there are two pixels to the point, so half the picture's size is the page size in
    // points: 300 pixels across ask for a page of 150 points. The drawing then fills the page and
    // the two pictures can be compared whole.
    const Picture expected = DrawEPSWithGhostscript(eps, 144);
    const Pagewell app({"--size", fmt::format("{}x{}", expected.width / 2, expected.height / 2)});
    app.folder.Write("art.eps", eps);
    // Placing and rendering in one batch captures the drawing before the document is opened again.
    // The render after it is a separate run that has just the saved document to go by.
    app.Run({"batch"}, "place art.eps\nrender -o captured.png --dpi 144\n");

    const Picture reopened = app.Render({"--dpi", "144"});
    // Ghostscript's picture may differ slightly from the application's own, but the two renders by
    // the application must agree exactly, hence the tolerance of 0 further down.
    EXPECT_TRUE(LooksLike(reopened, expected, 0.02));
    // The batch drew the display list that the import had recorded.
    EXPECT_TRUE(LooksLike(Picture::FromPNG(app.folder.Path("captured.png")), reopened, 0));
}

INSTANTIATE_TEST_SUITE_P(Drawings, PlaceSample, testing::ValuesIn(SampleDrawings()), testing::PrintToStringParamName());

TEST_F(PlaceEPS, GoesWhereItIsAskedAtEveryQuality)
{
    // The box is 80 by 40 and starts at -20,30, while the rectangle covers its left half and lower
    // half. Placed at 100,50 the item spans 100,50 to 180,90 and the black part 140 - 100 by 90 -
    // 70. A wrong origin or a flipped y axis would move the black elsewhere. The header defers the
    // box to the trailer that is written here.
    const std::string lowerLeftQuarter = "-20 30 40 20 rectfill\n%%Trailer\n%%BoundingBox: -20 30 60 70";
    const JSON item = fApp.Item(Place(MakeEPS(lowerLeftQuarter, "(atend)"), {"--at", "100,50"}));
    EXPECT_EQ(item["kind"], "eps");
    EXPECT_EQ(item["bounds"], JSON({100, 50, 180, 90}));
    EXPECT_EQ(item["link"], JSON({{"path", "art.eps"}, {"state", "ok"}}));
    // The ID is a JSON number, and dump() turns it into the text that the command line takes.
    EXPECT_EQ(fApp.Item(item["parent"].dump())["kind"], "frame");

    for (const char* quality : {"fast", "typical", "high"}) {
        SCOPED_TRACE(quality);
        const Picture page = Render(quality);
        // The black points lie two pixels inside opposite corners of the rectangle, and the white
        // ones three pixels outside each of its four sides. Together they pin down its place and
        // size to within a few pixels.
        EXPECT_TRUE(IsNear(page.At(102, 88), kBlackPixel, kInkTolerance));
        EXPECT_TRUE(IsNear(page.At(138, 72), kBlackPixel, kInkTolerance));
        for (const auto& [x, y] : {std::pair(120, 67), {143, 80}, {97, 80}, {120, 93}})
            EXPECT_TRUE(IsNear(page.At(x, y), kWhitePixel));
    }
}

TEST_F(PlaceEPS, BringsItsFontsAndColorsAndUndoTakesThemAway)
{
    // The whole description of the document is compared, so a font, swatch or item that undo left
    // behind would show.
    const JSON before = fApp.Info();
    fApp.folder.Write("art.eps", Solid("0 0 0", "0 0 10 10", "%%DocumentNeededResources: font Helvetica\n" + kGold));
    fApp.Run({"batch"}, "place art.eps\nundo\n");
    EXPECT_EQ(fApp.Info(), before);

    // Undo and redo add nothing to the output, so what the batch prints is the ID from the place
    // and can be looked up directly. The link, inks and swatch must come back with the item.
    const JSON item = fApp.Item(fApp.Run({"batch"}, "place art.eps\nundo\nredo\n"));
    EXPECT_EQ(item["fonts"], JSON({"Helvetica"}));
    EXPECT_EQ(item["inks"], JSON({"Gold"}));
    EXPECT_EQ(item["link"]["state"], "ok");
    EXPECT_THAT(fApp.Info()["swatches"],
                Contains(JSON{{"name", "Gold"}, {"space", "cmyk"}, {"values", {0, 0.2, 1, 0.1}}, {"spot", true}}));
}

TEST_F(PlaceEPS, ADeferredBoxThatNeverComesIsTheFirstPagesAndAnEmptyPagesBoxIsNone)
{
    // The header promises a box at the end, but the trailer holds just the page count. The first
    // page's box, 10 10 110 60, then counts and gives an item of 100 by 50. The second page's box
    // has its corners the wrong way round, so it is empty and must not stretch the result towards
    // 999999.
    const std::string eps = "%!PS-Kelvo-3.0\n%%BoundingBox: (atend)\n%%Pages: (atend)\n%%EndComments\n%%Page: 1 1\n"
                            "0 0 1 setrgbcolor 10 10 100 50 rectfill\nshowpage\n%%BoundingBox: 10 10 110 60\n"
                            "%%Page: 2 2\n%%BoundingBox: 999999 999999 0 0\n%%Trailer\n%%Pages: 2\n%%EOF\n";
    EXPECT_EQ(fApp.Item(Place(eps))["bounds"], JSON({0, 0, 100, 50}));
    // The proxy has been through process inks, so only the drawing keeps the blue exactly.
    for (const std::string quality : {"typical", "high"}) {
        // The points inside lie two or three pixels from the edges and at the centre. At typical
        // quality it is enough that they are not white, at high quality they must be blue.
        const Picture page = Render(quality);
        for (const auto& [x, y] : {std::pair(2, 2), {50, 25}, {97, 47}}) {
            EXPECT_NE(page.At(x, y), kWhitePixel) << quality << " at " << x << "," << y;
            EXPECT_TRUE(quality != "high" || IsNear(page.At(x, y), kBlue)) << x << "," << y;
        }
        // These points are three pixels beyond the right and bottom edges of the 100 by 50 item.
        for (const auto& [x, y] : {std::pair(103, 25), {50, 53}})
            EXPECT_EQ(page.At(x, y), kWhitePixel) << quality << " at " << x << "," << y;
    }
}

TEST_F(PlaceEPS, EachFontNamedInParenthesesIsOneFont)
{
    // Parentheses hold a name with spaces together, and a bare word is a name by itself, so the
    // line gives three fonts and not five. Being quiet keeps missing fonts from raising a
    // question.
    const std::string eps = Solid("0 0 0", "0 0 10 10", "%%DocumentNeededFonts: (Times Roman) Helvetica (X Y)\n");
    EXPECT_EQ(fApp.Item(Place(eps, {"--quiet"}))["fonts"], JSON({"Times Roman", "Helvetica", "X Y"}));
}

TEST_F(PlaceEPS, ColorValuesSaturateAndAColorThatIsNoNumberMakesNoSwatch)
{
    // Gold's 2 -0.5 1e999 -1e999 becomes 1 0 1 0: values beyond either end stop there, including
    // those too large for a double. Rust has "nan" and Sky has "inf", which are not taken as
    // numbers, so neither gets a swatch. Sea is limited in the same way as Gold, from 1.5 -1 0.5
    // to 1 0 0.5. The "%%+" lines continue the comment above them.
    const std::string comments = "%%DocumentCustomColors: (Rust) (Gold)\n%%CMYKCustomColor: nan 0 0 1 (Rust)\n"
                                 "%%+ 2 -0.5 1e999 -1e999 (Gold)\n%%RGBCustomColor: 1.5 inf 0.5 (Sky)\n"
                                 "%%+ 1.5 -1 0.5 (Sea)\n";
    // The drawing itself defines Gold as pure black, 0 0 0 1, unlike the 1 0 1 0 of the header
    // comment.
    Place(MakeEPS("0 0 0 1 (Gold) findcmykcustomcolor 1 setcustomcolor 0 0 100 100 rectfill", "0 0 100 100", comments));
    EXPECT_EQ(fApp.Info()["swatches"],
              JSON({{{"name", "Gold"}, {"space", "cmyk"}, {"values", {1, 0, 1, 0}}, {"spot", true}},
                    {{"name", "Sea"}, {"space", "rgb"}, {"values", {1, 0, 0.5}}, {"spot", true}}}));

    // The empty word list prints the composite and the other the Gold plate alone. Both must be
    // black at the centre: the composite follows the drawing's own definition, as the swatch's
    // values would give green, and the plate carries Gold at full strength.
    for (const Pagewell::Words& plate : {Pagewell::Words{}, Pagewell::Words{"--plate", "Gold"}}) {
        Pagewell::Words words{"print", "-o", "job.ps"};
        words.insert(words.end(), plate.begin(), plate.end());
        fApp.Run(words);
        EXPECT_TRUE(IsNear(DrawWithGhostscript(fApp.folder.Path("job.ps")).At(50, 50), kBlackPixel, kInkTolerance));
    }
}

TEST_F(PlaceEPS, AsksAboutMissingFontsUnlessItMustBeQuiet)
{
    const std::string needs = "%%DocumentNeededResources: font Nowhere-Bold\n";
    const std::string eps = Solid("0 0 0", "0 0 10 10", needs + kGold);
    // With no answer given the file is placed all the same, so the question must be answered with
    // cancel to see a refusal.
    EXPECT_TRUE(RefusesToPlace(eps, {"--answer", "cancel"}, 2, "fonts which are unavailable on this machine"));
    EXPECT_EQ(fApp.Item(Place(eps))["fonts"], JSON({"Nowhere-Bold"}));
    // The answer is still cancel, but a quiet run puts no question, so there is nothing for it to
    // cancel and nothing is reported.
    EXPECT_EQ(fApp.Try({"place", "art.eps", "--quiet", "--answer", "cancel"}).err, "");

    // A font that the file supplies itself is not missing. If it were asked about, the cancel
    // would refuse the file.
    Place(Solid("0 0 0", "0 0 10 10", needs + "%%DocumentSuppliedResources: font Nowhere-Bold\n"),
          {"--answer", "cancel"});
}

TEST_F(PlaceEPS, TheProxyOptionChoosesWhatTypicalQualityShowsForOneCall)
{
    fApp.folder.Write("art.eps", BlackWithGreenPreview());
    // The second item is placed with no proxy option right after one that had it, in the same run.
    // If the option outlasted its call, that item would show black instead of the green preview.
    fApp.Run({"batch"},
             "place art.eps --proxy always\nplace art.eps --at 100,0\nplace art.eps --at 0,100 --proxy never");

    const Picture typical = Render("typical");
    EXPECT_TRUE(IsNear(typical.At(50, 50), kBlackPixel, kInkTolerance));
    EXPECT_TRUE(IsNear(typical.At(150, 50), kGreen));
    // Equal channels between 101 and 239 mean a neutral gray, which is neither the black drawing,
    // the green preview nor the white page.
    const Pixel grayBox = typical.At(20, 150);
    EXPECT_TRUE(grayBox.red == grayBox.green && grayBox.red > 100 && grayBox.red < 240) << grayBox;

    // High quality draws the PostScript, so the choice of proxy makes no difference to any of the
    // three items.
    const Picture high = Render("high");
    for (const auto& [x, y] : {std::pair(50, 50), {150, 50}, {20, 150}})
        EXPECT_TRUE(IsNear(high.At(x, y), kBlackPixel));
}

// The PostScript below has the interpreter's page call a form that the page then lacks: the black square is drawn and
// the form is left out. A drawing known to fall short gives way to the preview, as one that draws nothing does.
TEST_F(PlaceEPS, PostScriptThatCannotBeDrawnInFullGivesWayToItsPreview)
{
    // The body fills the square once directly and once inside the form "art", and then calls the
    // form. The second file adds an entry that empties the page's resources, which is what takes
    // the form away from it.
    const std::string body = "0 0 0 setrgbcolor 0 0 100 100 rectfill /pdfmark systemdict /pdfmark get def "
                             "[/_objdef {art} /BBox [0 0 100 100] /BP pdfmark 0 0 100 100 rectfill [/EP pdfmark "
                             "[{art} /SP pdfmark";
    const std::string preview = SampleTIFF{.width = 50, .height = 50, .solid = {0, 255, 0}}.Bytes();
    Place(WithDOSHeader(MakeEPS(body), preview));
    // The second drawing needs a file name of its own, as writing it to art.eps would change the
    // file that the first item links to.
    Place(WithDOSHeader(MakeEPS(body + " [{ThisPage} << /Resources << >> >> /PUT pdfmark"), preview), {"--at", "100,0"},
          "short.eps");

    const Picture high = Render("high");
    // Both files carry the same green preview, so black proves that the complete drawing was
    // preferred to it and green that the incomplete one was not.
    EXPECT_TRUE(IsNear(high.At(50, 50), kBlackPixel));
    EXPECT_TRUE(IsNear(high.At(150, 50), kGreen));
}

TEST_F(PlaceEPS, EachRunInterpretsTheFileAtMostOnceAndTypicalQualityNever)
{
    // An interpreter on PATH that notes each job that it is given before it hands over to the real one. Interpreters
    // are started ahead of need, so one may wait for a job that never comes.
    const std::string log = fApp.folder.Path("starts.log");
    // The script reads its whole input first. An empty job ends it without a trace; otherwise it
    // adds one newline to the log and passes the job on to the real interpreter. The number of
    // newlines is therefore the number of jobs.
    const std::string gs =
        fApp.folder.Write("bin/gs", "#!/bin/sh\njob=$(cat)\n[ -z \"$job\" ] && exit 0\necho >>'" + log +
                                        "'\nprintf '%s\\n' \"$job\" | exec /usr/bin/gs \"$@\"\n");
    RunProgram({"chmod", "+x", gs});
    // This runs one command with the script's folder ahead of the rest of PATH and answers how
    // many jobs were interpreted. The words must not be empty: the first is the verb, and the
    // document's path goes between it and the others.
    const auto startsOf = [&](const Pagewell::Words& words, std::string_view input = {}) {
        // The log of the previous run is removed so that the count is for this run alone. If no
        // job came there is no log afterwards, which counts as 0.
        std::remove(log.c_str());
        Pagewell::Words command{"env", "PATH=" + fApp.folder.Path("bin") + ":" + getenv("PATH"),
                                BuiltFile("bin/pagewell"), words.front(), fApp.DocumentPath()};
        command.insert(command.end(), words.begin() + 1, words.end());
        const ProgramResult result = RunProgram(command, input, fApp.folder.Path());
        EXPECT_EQ(result.status, 0) << result.err;
        return FileExists(log) ? std::ranges::count(ReadFile(log), '\n') : 0;
    };
    fApp.folder.Write("art.eps", Solid("1 0 0"));
    EXPECT_EQ(startsOf({"place", "art.eps", "--at", "10,10"}), 1);
    const std::string id = fApp.Info()["items"].back()["id"].dump();
    EXPECT_EQ(startsOf({"render", "-o", "typical.png", "--quality", "typical"}), 0);
    // Two renders at different resolutions and a duplicate in between share a single
    // interpretation within the run.
    EXPECT_EQ(startsOf({"batch"}, "render -o a.png\nduplicate " + id + " --at 100,100\nrender -o b.png --dpi 144\n"),
              1);
    // At 144 dpi the pixel 250,250 is the point 125,125. That is inside the duplicate, which
    // starts at 100,100, and outside the first item, which ends at 110,110.
    EXPECT_TRUE(IsNear(Picture::FromPNG(fApp.folder.Path("b.png")).At(250, 250), kRed));
}

TEST_F(PlaceEPS, TheProxyStillDrawsWhenTheFileIsGone)
{
    const std::string id = Place(Solid("0 0 0"));
    std::remove(fApp.folder.Path("art.eps").c_str());
    // Updating with the file gone is not an error; it leaves the link marked as missing. High
    // quality then has the proxy to fall back on, hence the wider colour tolerance.
    fApp.Run({"update"});
    EXPECT_EQ(fApp.Item(id)["link"]["state"], "missing");
    EXPECT_TRUE(IsNear(Render("high").At(50, 50), kBlackPixel, kInkTolerance));
}

TEST_F(PlaceEPS, AnUpdatedItemKeepsItsIDSizeAndPlace)
{
    const std::string id = Place(Solid("1 0 0"), {"--at", "10,20"});
    fApp.Run({"resize", id, "50x80"});
    const std::string twin = fApp.Run({"duplicate", id, "--at", "100,100"});
    // This is taken after the resize and before the file changes, so it holds the ID, the bounds
    // 10,20 to 60,100 and the link state that the update has to preserve.
    JSON expected = fApp.Item(id);

    fApp.folder.Write("art.eps", MakeEPS("nonsense"));
    // An update that fails must leave the item as it was, which the comparison after the
    // successful update confirms.
    EXPECT_TRUE(fApp.Refuses({"update", "--quiet"}, 1, "art.eps: EPS Import: Undefined error"));

    // The new drawing has another colour, another box of 20 by 10 away from the origin, and an
    // ink. Of these the ink is the one difference that the item's description may show.
    fApp.folder.Write("art.eps", Solid("0 0 1", "300 300 320 310", kGold));
    EXPECT_EQ(fApp.Item(id)["link"]["state"], "modified");
    // Undoing the update also takes back what the item remembers of the file, so the link counts
    // as modified again.
    fApp.Run({"batch"}, "update\nundo\n");
    EXPECT_EQ(fApp.Item(id)["link"]["state"], "modified");

    fApp.Run({"update"});
    expected["inks"] = {"Gold"};
    EXPECT_EQ(fApp.Item(id), expected);
    EXPECT_EQ(fApp.Item(twin)["link"]["state"], "ok");
    // The four items are the two pictures and their two frames; the update added none.
    EXPECT_EQ(fApp.Info()["items"].size(), 4u);
    const Picture page = Render("high");
    // These points are two pixels inside the lower right corners of the item, at 60,100, and of
    // its twin, at 150,180. The new drawing is thus stretched to the size that the old one had
    // been given.
    EXPECT_TRUE(IsNear(page.At(58, 98), kBlue));
    EXPECT_TRUE(IsNear(page.At(148, 178), kBlue));
}

TEST_F(PlaceEPS, AReplacementTakesTheFrameAndThePlace)
{
    const std::string old = Place(Solid("1 0 0"), {"--at", "10,20"});
    const JSON frame = fApp.Item(fApp.Item(old)["parent"].dump());
    // A replacement that fails must not disturb the old item or its frame, which is compared again
    // at the end.
    EXPECT_TRUE(RefusesToPlace(MakeEPS("nonsense"), {"--replace", old, "--quiet"}, 1, "Undefined error"));

    // The new picture takes the old position but keeps its own size of 150 by 40, so it spans
    // 10,20 to 160,60. The frame still ends at 110,120.
    const JSON item = fApp.Item(Place(Solid("0 0 1", "7 7 157 47"), {"--replace", old}, "other.eps"));
    EXPECT_EQ(item["bounds"], JSON({10, 20, 160, 60}));
    EXPECT_EQ(item["link"]["path"], "other.eps");
    EXPECT_EQ(fApp.Info()["items"], JSON({frame, item}));
    const Picture page = Render("high");
    // The first point is inside both frame and picture. The second is inside the picture but past
    // the frame's right edge at 110, so it is cut off. The third is in the frame below the
    // picture, where the old red must be gone.
    EXPECT_TRUE(IsNear(page.At(105, 55), kBlue));
    EXPECT_TRUE(IsNear(page.At(115, 55), kWhitePixel));
    EXPECT_TRUE(IsNear(page.At(50, 100), kWhitePixel));
}

TEST_F(PlaceEPS, TheEmbeddedClippingPathBecomesTheItemsOwnWhenAsked)
{
    // Only the resources hold this path: the PostScript does not clip. Its hole runs the same way as its outline.
    const std::string path =
        RastronixFile::PathRecords({{{{0, 0}, {1, 0}, {0, 1}}}, {{{0.4, 0.05}, {0.8, 0.05}, {0.4, 0.45}}}});
    // The picture is black all over, so white inside its bounds can come from the clipping path
    // alone.
    const std::string eps =
        RastronixFile{.columns = 40,
                      .rows = 40,
                      .pixels = std::string(40 * 40 * 3, '\0'),
                      .resources = RastronixFile::Resource(2000, path, "A") + RastronixFile::Resource(2999, "\1A")}
            .Bytes();
    Place(eps, {"--clip-path"});
    for (const char* quality : {"fast", "typical", "high"}) {
        const Picture page = Render(quality);
        // As fractions of the 40 by 40 picture, 8,8 is at 0.2,0.2 within the outline and 30,30
        // lies beyond its slanted side. The point 20,6 is at 0.5,0.15, inside the hole. Since both
        // paths run the same way, a nonzero winding rule would fill the hole; white there requires
        // the even-odd rule.
        EXPECT_TRUE(IsNear(page.At(8, 8), kBlackPixel, kInkTolerance)) << quality;
        EXPECT_TRUE(IsNear(page.At(30, 30), kWhitePixel)) << quality;
        EXPECT_TRUE(IsNear(page.At(20, 6), kWhitePixel)) << quality;
    }
}

TEST_F(PlaceEPS, BadFilesAreRefusedWithAReason)
{
    // The widths 2147483648 and 32768 are each one past the largest signed integer of 32 and 16
    // bits, and they fail with different messages. Plain text and an empty file are not recognised
    // as EPS at all, so their message does not name the importer.
    const std::pair<std::string, std::string> cases[] = {
        {MakeEPS("nonsense", "0 0 9 9", kGold), "art.eps: EPS Import: Undefined error"},
        {Solid("0 0 0", "0 0 2147483648 10"), "EPS Import: Bounding box is out of range"},
        {Solid("0 0 0", "0 0 32768 1"), "EPS Import: Invalid File"},
        {"plain text", "not in a format that can be placed"},
        {"", "not in a format that can be placed"},
    };
    for (const auto& [eps, message] : cases)
        EXPECT_TRUE(RefusesToPlace(eps, {"--quiet"}, 1, message)) << eps;
    EXPECT_TRUE(fApp.Refuses({"place", "absent.eps"}, 1, "absent.eps"));
}

TEST_F(PlaceEPS, TheHelpIsThePlaceDialogsMenuOfWhatTheLoadedProvidersRead)
{
    const ProgramResult help = fApp.TryBare({"place", "--help"});
    ASSERT_EQ(help.status, 0) << help.err;
    // If the heading is absent, find answers npos and substr throws, which fails the test.
    const std::string menu = help.out.substr(help.out.find("\nFormats that can be placed:\n"));
    const std::pair<const char*, const char*> formats[] = {
        {"EPS", ".EPS .LX .TRP .DCS .XoG"},
        {"Macintosh PICT Format", ".PCT .PIC"},
        {"Windows Meta Files", ".WMF"},
        {"Windows Enhanced Meta Files", ".EMF"},
        {"SVG", ".SVG .SVGZ"},
        {"Pagewell", ".pwd"},
    };
    for (const auto& [format, extensions] : formats)
        EXPECT_THAT(menu, testing::ContainsRegex(fmt::format("\n  {} +{}\n", format, extensions)));
    // The heading begins and ends with a newline, which makes 2, and each of the six formats adds
    // one. A total of 8 shows that the menu lists no format besides these.
    EXPECT_EQ(std::count(menu.begin(), menu.end(), '\n'), 2 + std::ssize(formats)) << menu;
}

TEST_F(PlaceEPS, BrokenPostScriptIsPlacedAsAGrayBoxOnlyIfTheUserAgrees)
{
    // The rectangle is filled before the error, so a partial drawing would leave black at 20,50. A
    // red value above 100 shows the gray box instead.
    const std::string eps = MakeEPS("0 0 100 100 rectfill nonsense");
    EXPECT_TRUE(RefusesToPlace(eps, {}, 2, "undefined: nonsense"));
    Place(eps, {"--answer", "ok"});
    EXPECT_GT(Render("high").At(20, 50).red, 100);
}

TEST_F(PlaceEPS, TheQuestionAboutBrokenPostScriptNamesTheFileAndTheInterpretersError)
{
    // The reported error is made fit to show: a name of 100 letters is cut to 80 and given dots,
    // and a control character becomes a question mark. In the last case the program prints a line
    // that looks like a report, and the real division error must still be the one that is named.
    const std::pair<std::string, std::string> cases[] = {
        {"0 0 9 9 rectfill nonsense", "undefined: nonsense"},
        {"(a) 1 add", "typecheck: add"},
        {"[1] 5 get", "rangecheck: get"},
        {std::string(100, 'x'), "undefined: " + std::string(80, 'x') + "..."},
        {"(\\001x) cvn cvx exec", "undefined: ?x"},
        {"(\\nPagewell error: ioerror readstring\\n) print flush 1 0 div", "undefinedresult: div"},
    };
    const std::string name = "broken art.eps";
    for (const auto& [program, error] : cases) {
        const std::string question =
            fmt::format("The PostScript of the file \"{}\" cannot be shown on screen: {}. Do you still want to place "
                        "this file?",
                        name, error);
        fApp.folder.Write(name, MakeEPS(program));
        // The same file is tried in three ways. Without an answer the question is put and
        // declined, with status 2. A quiet run asks nothing and fails with status 1. Agreeing
        // places the file, and the answer that was taken is shown after the question.
        EXPECT_TRUE(fApp.Refuses({"place", name}, 2, question + " [No]")) << program;
        EXPECT_TRUE(fApp.Refuses({"place", name, "--quiet"}, 1, name + ": EPS Import: ")) << program;

        const ProgramResult placed = fApp.Try({"place", name, "--answer", "ok"});
        EXPECT_EQ(placed.status, 0) << program;
        EXPECT_THAT(placed.err, HasSubstr(question + " [Yes]"));
        EXPECT_EQ(fApp.Item(placed.out.substr(0, placed.out.find('\n')))["kind"], "eps") << program;
    }

    // What the PostScript prints cannot pass for the interpreter's report of an error.
    const ProgramResult forged = fApp.Try(
        {"place", fApp.folder.Write("forged.eps", MakeEPS("(\\nPagewell error: ioerror readstring\\n) print flush"))});
    EXPECT_EQ(forged.status, 0) << forged.err;
    EXPECT_EQ(forged.err, "");
}

TEST_F(PlaceEPS, HostilePostScriptEndsWithAnErrorAndTouchesNothing)
{
    // The content is a valid drawing, so if the interpreter could run this file the place would
    // succeed and the expected refusal would not come.
    const std::string secret = fApp.folder.Write("secret", "0 0 9 9 rectfill"), loot = fApp.folder.Path("loot");
    for (const std::string& program :
         {"[ { 16000000 string } loop"s, "(" + secret + ") run", "(" + secret + ") deletefile",
          "(" + loot + ") (w) file", "(%pipe%touch " + loot + ") (w) file"})
        EXPECT_TRUE(RefusesToPlace(MakeEPS(program), {"--quiet"}, 1, "EPS Import: ")) << program;
    EXPECT_TRUE(FileExists(secret));
    EXPECT_FALSE(FileExists(loot));

    // The limit of one second comes through the environment, so this runs the program directly. A
    // loop without end would otherwise hold up the test for as long as the interpreter is allowed.
    const ProgramResult endless =
        RunProgram({"env", "PAGEWELL_INTERPRETER_SECONDS=1", BuiltFile("bin/pagewell"), "place", fApp.DocumentPath(),
                    fApp.folder.Write("loop.eps", MakeEPS("{} loop")), "--quiet"});
    EXPECT_EQ(endless.status, 1);
    EXPECT_THAT(endless.err, HasSubstr("EPS Import: "));
}

TEST_F(PlaceEPS, CtrlCCancelsAPlaceWhileItIsInterpretedAndLeavesTheDocumentAlone)
{
    const std::string before = ReadFile(fApp.DocumentPath());
    // The loop has to last longer than the three seconds before the interrupt. If it finished
    // sooner, the place would succeed and the test would fail.
    const std::string slow = fApp.folder.Write("slow.eps", MakeEPS("0 1 400000000 { pop } for 0 0 9 9 rectfill"));
    // The timeout command reports 124 by default when it had to send its signal. Preserving the
    // status lets the program's own 2 through, the one that a declined question also gives.
    const ProgramResult result = RunProgram({"timeout", "--preserve-status", "-s", "INT", "3",
                                             BuiltFile("bin/pagewell"), "place", fApp.DocumentPath(), slow});
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(ReadFile(fApp.DocumentPath()), before);
}

TEST_F(PlaceEPS, ThePreviewFitsThePostScriptIntoItsPicture)
{
    // The box of 400 by 200 is reduced to a quarter, 100 by 50, and centred between y 25 and 75.
    // Red fills the upper half, so it runs from 25 to 50, and the points lie two pixels to either
    // side of those edges. Testing at x 98 shows that the full width is used.
    const std::string topHalf = MakeEPS("1 0 0 setrgbcolor 100 200 400 100 rectfill", "100 100 500 300");
    const Picture centred = Preview(topHalf, "100x100");
    for (const auto& [y, color] : {std::pair(23, kWhitePixel), {27, kRed}, {48, kRed}, {52, kWhitePixel}})
        EXPECT_TRUE(IsNear(centred.At(98, y), color)) << y;
    // An empty box leaves nothing to scale, and the result is a white picture and not an error.
    EXPECT_EQ(Preview(Solid("1 0 0", "5 5 5 5"), "8x8").At(4, 4), kWhitePixel);

    // A failed preview must not leave a picture behind, whether the PostScript or the box is at
    // fault.
    for (const std::string& bad : {MakeEPS("nonsense"), Solid("0 0 0", "0 0 3e9 10")}) {
        fApp.folder.Write("bad.eps", bad);
        EXPECT_EQ(fApp.TryBare({"preview", "bad.eps", "-o", "bad.png"}).status, 1);
        EXPECT_FALSE(FileExists(fApp.folder.Path("bad.png")));
    }
}

TEST_F(PlaceEPS, ThePreviewPrefersWhatTheFileCarries)
{
    EXPECT_TRUE(IsNear(Preview(BlackWithGreenPreview(), "50x50").At(25, 25), kGreen));
    // A preview section that holds no readable picture is passed over, and the PostScript is
    // drawn.
    EXPECT_TRUE(IsNear(Preview(WithDOSHeader(Solid("0 0 1"), "no TIFF"), "50x50").At(25, 25), kBlue));

    // The length is passed to append because the bytes include zeros, at which a plain C string
    // would end.
    std::string red;
    while (red.size() < 32 * 16 * 3)
        red.append("\xFF\0\0", 3);
    const auto blackWith = [](const std::string& resources) {
        return RastronixFile{.pixels = std::string(12 * 8 * 3, '\0'), .resources = resources}.Bytes();
    };
    const std::string raw = RastronixFile::Thumbnail(32, 16, red, false);
    // A raw thumbnail is not enlarged. Its 32 by 16 pixels are centred in 64 by 64, so they cover
    // x 16 to 47 and y 24 to 39, and the points test both sides of those limits.
    const Picture unscaled = Preview(blackWith(raw), "64x64");
    EXPECT_EQ(unscaled.At(16, 24), kRed);
    EXPECT_EQ(unscaled.At(47, 39), kRed);
    EXPECT_EQ(unscaled.At(15, 24), kWhitePixel);
    EXPECT_EQ(unscaled.At(47, 40), kWhitePixel);

    // This kind of thumbnail can be reduced: 32 by 16 becomes 16 by 8 and, centred in 16 by 16,
    // starts at y 4.
    const Picture reduced = Preview(blackWith(RastronixFile::Thumbnail(32, 16, red, true)), "16x16");
    EXPECT_TRUE(IsNear(reduced.At(15, 4), kRed));
    EXPECT_EQ(reduced.At(15, 3), kWhitePixel);

    // Cutting off the first 12 bytes leaves the thumbnail's data without its resource header, to
    // be wrapped again under another number. Under 1033 the same bytes come out blue, because the
    // channels are read in the opposite order.
    const std::string data = raw.substr(12);
    EXPECT_EQ(Preview(blackWith(RastronixFile::Resource(1033, data)), "64x64").At(32, 32), kBlue);
    // A raw thumbnail that is too large, or that lacks rows, gives way to the picture itself.
    EXPECT_TRUE(IsNear(Preview(blackWith(raw), "12x8").At(6, 4), kBlackPixel));
    // The 900 bytes cannot hold the 1536 that 32 by 16 pixels of three channels need.
    EXPECT_TRUE(IsNear(Preview(blackWith(RastronixFile::Resource(1036, data.substr(0, 900))), "48x32").At(24, 12),
                       kBlackPixel));
}

} // namespace
