/*
 * Runs the pagewell program on documents of its own and tests its math items from outside. MathML
 * comes from a file, a paste or a script; Node.js runs MathJax to typeset it, and the resulting
 * item is measured, drawn, printed, edited and undone. Results are judged by item bounds in
 * points, by script properties and by pictures, some drawn by another renderer. Tests about a
 * missing or misbehaving engine change PATH for the length of a scope.
 */
#include "tests/support/Pagewell.h"

#include <filesystem>
#include <fmt/core.h>
#include <sqlite3.h>

using nlohmann::json;
using testing::HasSubstr;

namespace {

constexpr double kPointsPerEx = 7.155;
// The named reference is there on purpose: reading the markup back shows whether it was kept or
// replaced by its letter.
const std::string kFraction = "<math><mfrac><mi>&alpha;</mi><mn>2</mn></mfrac><mo>+</mo><mi>x</mi></math>";

/// MathJax by itself, set up as its manual has it. It reads MathML and writes SVG.
constexpr const char* kPlainMathJax = R"(
    const js = name => require(`mathjax-full/js/${name}.js`);
    js('util/entities/all');
    const adaptor = js('adaptors/liteAdaptor').liteAdaptor();
    js('handlers/html').RegisterHTMLHandler(adaptor);
    const page = js('mathjax').mathjax.document('', {
        InputJax: new (js('input/mathml').MathML)(), OutputJax: new (js('output/svg').SVG)({fontCache: 'none'})});
    console.log(adaptor.innerHTML(page.convert(require('fs').readFileSync(0, 'utf8'))));)";

// The space in front keeps "width" from matching the end of a longer name such as stroke-width.
// The 3 counts that space, the equals sign and the quote, and std::stod stops at the unit:
// width="2.5ex" gives 2.5 * 7.155 = 17.8875.
double SizeInPoints(const std::string& svg, const std::string& attribute)
{
    return std::stod(svg.substr(svg.find(" " + attribute + "=\"") + attribute.size() + 3)) * kPointsPerEx;
}

/// Sets a variable for the programs that a test runs.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : fName(name), fOld(getenv(name) ? getenv(name) : "")
    {
        setenv(fName, value.c_str(), 1);
    }
    // Runs when the scope ends, also when a failed assertion leaves the test early, so later tests
    // find the old value.
    ~ScopedEnvironment() { setenv(fName, fOld.c_str(), 1); }

private:
    // Only the pointer is kept, so the name has to outlive the object; the callers pass literals.
    const char* fName;
    std::string fOld;
};

class MathCommand : public testing::Test {
protected:
    // Overwrites the same file on each call and returns the ID that the command prints.
    std::string Add(const std::string& mathML, const std::string& at = "0,0")
    {
        return fApp.Run({"math", fApp.folder.Write("in.mml", mathML), "--at", at});
    }

    json Get(const std::string& target, const std::string& property)
    {
        return json::parse(fApp.Run({"get", target, property}));
    }

    // Bounds are left, top, right and bottom. The frame is looked up and compared on each call, so
    // every test that measures a width also checks that item and frame agree.
    double WidthOf(const std::string& id)
    {
        const json item = fApp.Item(id), bounds = item["bounds"];
        EXPECT_EQ(fApp.Item(item["parent"].dump())["bounds"], bounds) << "the item does not fill its frame";
        return bounds[2].get<double>() - bounds[0].get<double>();
    }

    /// Puts a shell script in the place of Node.js.
    ScopedEnvironment WithNode(const std::string& script)
    {
        // The script is started as a program, so it needs the right to be executed.
        std::filesystem::permissions(fApp.folder.Write("fake/node", "#!/bin/sh\n" + script),
                                     std::filesystem::perms::owner_all);
        // The folder goes in front of the old path: the fake is found before the real Node.js,
        // while tools such as sleep are still found. The guard is built directly in the caller's
        // variable, so PATH is restored once, when the caller's scope ends.
        return {"PATH", fApp.folder.Path("fake") + ":" + getenv("PATH")};
    }

    Pagewell fApp{{"--size", "200x100"}};
};

int CountPixels(const Picture& picture, Pixel color)
{
    int count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            count += IsNear(picture.At(x, y), color) ? 1 : 0;
    return count;
}

TEST_F(MathCommand, TypesetsAsMathJaxDoes)
{
    for (const std::string content :
         {"<mfrac><mrow><mi>a</mi><mo>+</mo><mn>1</mn></mrow><msqrt><mi>b</mi></msqrt></mfrac>",
          "<mroot><mi>&Afr;</mi><mn>3</mn></mroot><mo>&lt;</mo><msubsup><mi>&pi;</mi><mi>i</mi><mn>2</mn></msubsup>",
          "<munderover><mo>&sum;</mo><mi>i</mi><mi>&infin;</mi></munderover><mi mathcolor='red'>x</mi>",
          "<mo>(</mo><mtable><mtr><mtd><mn>1</mn></mtd><mtd><mn>0</mn></mtd></mtr>"
          "<mtr><mtd><mn>0</mn></mtd><mtd><mn>1</mn></mtd></mtr></mtable><mo>)</mo>"}) {
        const std::string mathML = "<math display='block'>" + content + "</math>";
        // The reference comes from MathJax run without pagewell, so the test compares two
        // independent routes from the same MathML.
        const std::string svg = OutputOf({"node", "-e", kPlainMathJax}, mathML, BuiltFile("lib/Resources"));
        const double width = SizeInPoints(svg, "width"), height = SizeInPoints(svg, "height");

        // The page is exactly as large as the expression, so the picture shows nothing else.
        const Pagewell app({"--size", std::to_string(width) + "x" + std::to_string(height)});
        const json item = app.Item(app.Run({"math", app.folder.Write("in.mml", "<?xml version='1.0'?>\n" + mathML)}));
        EXPECT_EQ(item["kind"], "math");
        EXPECT_NEAR(app.Item(item["parent"].dump())["bounds"][2], width, 1e-3);
        EXPECT_NEAR(app.Item(item["parent"].dump())["bounds"][3], height, 1e-3);

        // 288 dots per inch are four pixels to a point, hence the factor 4 below.
        const Picture drawn = app.Render({"--dpi", "288"});
        // The outer element has the whole pixels of the drawn page and the inner one the exact
        // size, so rounding does not shift the drawing. The reference is taken over from its
        // viewBox on, which leaves its own size in ex behind; the end tag added here closes the
        // outer element.
        const std::string page = fmt::format(
            "<svg xmlns='http://www.w3.org/2000/svg' width='{}' height='{}'><svg width='{}' height='{}' {}</svg>",
            drawn.width, drawn.height, 4 * width, 4 * height, svg.substr(svg.find("viewBox")));
        OutputOf({"rsvg-convert", "-b", "white", "-o", app.folder.Path("expected.png")}, page);
        EXPECT_TRUE(LooksLike(drawn, Picture::FromPNG(app.folder.Path("expected.png")), 0.002)) << content;
    }
}

TEST_F(MathCommand, ASavedItemDrawsAtEveryQualityWithoutNode)
{
    const std::string id = Add(kFraction, "20,30");
    EXPECT_EQ(fApp.Item(id)["bounds"][0], 20);
    EXPECT_EQ(fApp.Item(id)["bounds"][1], 30);
    const Picture drawn = fApp.Render({"--dpi", "288"});
    EXPECT_GT(CountPixels(drawn, kBlackPixel), 500);

    // From here PATH names only the test's folder, where there is no Node.js, so the programs are
    // started by their full paths. A drawing can then come only from what the document stores.
    const ScopedEnvironment noNode("PATH", fApp.folder.Path());
    OutputOf({BuiltFile("bin/pagewell"), "render", fApp.DocumentPath(), "--dpi", "288", "--quality", "fast", "-o",
              fApp.folder.Path("fast.png")});
    // No difference is allowed: fast quality must give the same pixels as the default.
    EXPECT_TRUE(LooksLike(Picture::FromPNG(fApp.folder.Path("fast.png")), drawn, 0));
    // A new size needs typesetting, so this fails and names Node.js, which also shows that the
    // engine was really out of reach above.
    EXPECT_THAT(RunProgram({BuiltFile("bin/pagewell"), "set", fApp.DocumentPath(), id, "aMfS", "20"}).err,
                HasSubstr("Node.js"));
}

TEST_F(MathCommand, PrintsAsItIsDrawn)
{
    // Enlarged before printing, so that the two renderers are compared on larger shapes.
    fApp.Run({"set", Add(kFraction, "20,10"), "aMfS", "40"});
    fApp.Run({"print", "-o", "job.ps"});
    const Picture printed = DrawWithGhostscript(fApp.folder.Path("job.ps"), 144);
    EXPECT_TRUE(LooksLike(printed, fApp.Render({"--dpi", "144"}), 0.003));
}

// Drawn from a stored SVG that cannot be read, an item would print as nothing: the print asks whether to go on
// without it or, where nobody can be asked, fails and names it.
TEST_F(MathCommand, AnItemThatCannotBeDrawnIsNotLeftOutOfAPrintInSilence)
{
    const std::string id = Add(kFraction, "20,10");
    sqlite3* file = nullptr;
    // A document is an SQLite database, so the stored stream can be changed without the program's
    // help.
    ASSERT_EQ(sqlite3_open(fApp.DocumentPath().c_str(), &file), SQLITE_OK);
    // The SVG's count of bytes stays, and what it counts becomes as many letters x.
    const std::string damage = "UPDATE streams SET bytes = substr(bytes, 1, 4) || "
                               "CAST(replace(hex(zeroblob(length(bytes) - 4)), '00', 'x') AS BLOB) WHERE uid = " +
                               id + " AND instr(bytes, CAST('<svg ' AS BLOB)) > 0";
    // In hex each zero byte is two digits, and each pair becomes one x. A stream of 10 bytes keeps
    // 4 and gets 6 zero bytes, 12 digits and so 6 letters: the length stays right while the SVG is
    // gone.
    EXPECT_EQ(sqlite3_exec(file, damage.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Exactly one stream must have matched. With none, the prints below would meet an undamaged
    // item.
    EXPECT_EQ(sqlite3_changes(file), 1);
    // Closed before the program opens the same document again.
    sqlite3_close(file);
    // Stands where the print would write, so a print that is refused or cancelled can be seen to
    // leave it alone.
    fApp.folder.Write("job.ps", "the earlier job");

    const std::string message = "EPS Print: math item " + id + ": Its SVG is damaged and cannot be drawn.";
    // With --quiet nobody can be asked, so the print fails with status 1. Cancelling gives status
    // 2, and without either option the print goes on and gives the message as a warning.
    EXPECT_TRUE(fApp.Refuses({"print", "-o", "job.ps", "--quiet"}, 1, message));
    EXPECT_TRUE(ReadFile(fApp.folder.Path("job.ps")) == "the earlier job");
    EXPECT_EQ(fApp.Try({"print", "-o", "job.ps", "--answer", "cancel"}).status, 2);
    EXPECT_TRUE(ReadFile(fApp.folder.Path("job.ps")) == "the earlier job");
    const ProgramResult shown = fApp.Try({"print", "-o", "job.ps"});
    EXPECT_EQ(shown.status, 0);
    EXPECT_THAT(shown.err, HasSubstr(message));
}

TEST_F(MathCommand, EachEditIsOneUndoStep)
{
    fApp.folder.Write("in.mml", kFraction);
    // One undo follows each command, and no item may be left. A command that recorded its frame
    // and its content as two steps would leave something behind.
    fApp.Run({"batch"}, "math in.mml\nundo\npaste in.mml\nundo\n");
    EXPECT_EQ(fApp.Info()["items"].size(), 0u);

    // The ID printed before the undo has to name the item again after the redo, since the commands
    // below use it.
    const std::string id = fApp.Run({"batch"}, "math in.mml\nundo\nredo\n");
    const Picture before = fApp.Render();
    // Two edits take two undos. The render between them must not count as a step, or the second
    // undo would not reach the first edit.
    fApp.Run({"batch"}, "set " + id + " aMfS 30\nresize " + id + " 50x50\nrender -o x.png\nundo\nundo\n");
    EXPECT_EQ(Get(id, "pMLp"), kFraction);
    EXPECT_TRUE(LooksLike(fApp.Render(), before, 0));
}

TEST_F(MathCommand, ScriptsChangeSizeColourAndText)
{
    const std::string id = Add(kFraction, "10,10");
    const double width = WidthOf(id);
    EXPECT_EQ(Get(id, "pMLp"), kFraction);
    // Markup without a size or colour of its own reads as 10 points and black.
    EXPECT_EQ(Get(id, "aMfS"), 10);
    EXPECT_EQ(Get(id, "aMLc"), json({0, 0, 0}));

    fApp.Run({"set", id, "aMfS", "20"});
    fApp.Run({"set", id, "aMLc", "[255,128,0]"});
    // Both values are written on the root, and the reference inside must survive the two rewrites.
    EXPECT_THAT(Get(id, "pMLp").get<std::string>(),
                testing::AllOf(HasSubstr(R"(mathsize="20pt" mathcolor="#ff8000")"), HasSubstr(">&alpha;<")));
    // Twice the font size gives twice the width, while the left edge stays where it was.
    EXPECT_NEAR(WidthOf(id), 2 * width, 0.05);
    EXPECT_EQ(fApp.Item(id)["bounds"][0], 10);
    // The property answers to its name as well as to its four letters.
    EXPECT_EQ(Get(id, "font size"), 20);
    EXPECT_NEAR(Get(id, "aMLc")[1], 128, 1e-4);
    const Picture drawn = fApp.Render({"--dpi", "144"});
    EXPECT_GT(CountPixels(drawn, {255, 128, 0}), 500);
    // The fraction bar and every letter must have changed, not only some of them.
    EXPECT_EQ(CountPixels(drawn, kBlackPixel), 0);

    fApp.Run({"set", id, "pMLp", R"("<math><mi>x</mi></math>")"});
    // The new text has no mathsize, so the 20 points set before are gone with the old markup: an x
    // at the default size is 1.294 ex wide.
    EXPECT_NEAR(WidthOf(id), 1.294 * kPointsPerEx, 1e-3);

    EXPECT_TRUE(fApp.Refuses({"set", id, "aMfS", "0"}, 1, ""));
    EXPECT_TRUE(fApp.Refuses({"set", id, "aMfS", "1e6"}, 1, "larger than"));
    EXPECT_TRUE(fApp.Refuses({"resize", id, "40000x10"}, 1, "larger than"));
    EXPECT_TRUE(fApp.Refuses({"set", id, "aMLc", "[1,2]"}, 1, ""));
    EXPECT_TRUE(fApp.Refuses({"get", id, "mIFd"}, 1, ""));
}

TEST_F(MathCommand, SwatchesAndTintsColourItemsAndDefaults)
{
    fApp.Run({"batch"}, "swatch Sky --cmyk 1,0,0,0\nswatch Gold --cmyk 0,0.2,1,0 --spot\n");
    const std::string id = Add(kFraction);
    EXPECT_EQ(Get(id, "aMLs"), "nada");
    // Gold is a spot colour and is refused; Sky, a process colour, is taken.
    EXPECT_TRUE(fApp.Refuses({"set", id, "aMLs", R"("Gold")"}, 1, "aMLs"));
    fApp.Run({"set", id, "aMLs", R"("Sky")"});
    EXPECT_GT(CountPixels(fApp.Render({"--dpi", "288"}), {0, 174, 239}), 500);
    fApp.Run({"set", id, "tntv", "50"});
    // A tint of 50 lies halfway to white: 0, 174 and 239 become 127, 214 and 247.
    EXPECT_GT(CountPixels(fApp.Render({"--dpi", "288"}), {127, 214, 247}), 500);

    // Set on the document, these values are defaults for items made later.
    fApp.Run({"batch"}, "set document aMfS 30\nset document tntv 40\nset document aMLs '\"Sky\"'\n");
    const std::string later = Add(kFraction);
    EXPECT_EQ(Get(later, "aMLs"), "Sky");
    EXPECT_EQ(Get(later, "tntv"), 40);
    // The swatch and tint are kept beside the markup, which reads back as it was given.
    EXPECT_EQ(Get(later, "pMLp"), kFraction);

    fApp.Run({"set", "document", "aMLc", "[255,127.5,0]"});
    EXPECT_EQ(Get("document", "aMLc"), json({255, 127.5, 0}));
    // A plain colour takes the place of the swatch, while the default size of 30 is not touched.
    EXPECT_EQ(Get("document", "aMLs"), "nada");
    EXPECT_EQ(Get("document", "aMfS"), 30);
}

TEST_F(MathCommand, ResizingTheFrameScalesTheFontAndTypesetsAgain)
{
    // The letter and the space both follow the font size, so the width shows it directly: 100
    // points at 12pt and 150 at 18pt.
    const auto atSize = [](const std::string& size) {
        return "<math mathsize='" + size + "'><mi>&alpha;</mi><mspace width='4.5078em'/></math>";
    };
    const std::string id = Add(atSize("12pt"));
    const json bounds = fApp.Item(id)["bounds"];
    // One and a half times both sides, which should turn 12pt into 18pt.
    const std::string larger =
        std::to_string(bounds[2].get<double>() * 1.5) + "x" + std::to_string(bounds[3].get<double>() * 1.5);
    ASSERT_NEAR(WidthOf(id), 100, 0.01);
    {
        // Resizing has to typeset again, so it fails with a dead engine. The same resize succeeds
        // once the guard is gone and still gives 18pt, so the failure left nothing half changed.
        const ScopedEnvironment dead = WithNode("exit 1");
        EXPECT_TRUE(fApp.Refuses({"resize", id, larger}, 1, "script engine"));
    }
    fApp.Run({"resize", id, larger});
    EXPECT_THAT(Get(id, "pMLp").get<std::string>(), HasSubstr("mathsize=\"18pt\""));
    EXPECT_NEAR(WidthOf(id), 150, 0.01);

    const Picture resized = fApp.Render({"--dpi", "288"});
    const std::string copy = fApp.Run({"duplicate", id, "--at", "0,50"});
    fApp.Run({"resize", copy, "75x10"});
    // Half of the width of 150 halves the font size too, from 18 to 9.
    EXPECT_NEAR(Get(copy, "aMfS"), 9, 0.01);
    // Both items go, so the page holds only the fresh one typeset at 18pt. The resized item must
    // look like it, which a stretched drawing would not.
    fApp.Run({"batch"}, "delete " + id + "\ndelete " + copy + "\n");
    Add(atSize("18pt"));
    EXPECT_TRUE(LooksLike(resized, fApp.Render({"--dpi", "288"}), 0.0001));
}

TEST_F(MathCommand, PastedMathMLLooksLikeTypesetMathML)
{
    const std::string id = fApp.Run({"paste", fApp.folder.Write("clip", kFraction), "--at", "20,30"});
    EXPECT_EQ(fApp.Item(id)["kind"], "math");
    // Pasted markup is stored with ids added, so it differs from the text that was given; the
    // drawings are what must agree exactly.
    EXPECT_THAT(Get(id, "pMLp").get<std::string>(), HasSubstr("<mi id=\"mml-3\">&alpha;</mi>"));
    const Picture pasted = fApp.Render({"--dpi", "144"});
    fApp.Run({"delete", id});
    Add(kFraction, "20,30");
    EXPECT_TRUE(LooksLike(pasted, fApp.Render({"--dpi", "144"}), 0));
}

TEST_F(MathCommand, TakesMathMLAsOtherProgramsWriteIt)
{
    const double width = WidthOf(Add("<math><mi>&le;</mi></math>"));
    // The same sign arrives after a byte order mark and a document type, with a namespace prefix,
    // beside an annotation, and as the second choice of an maction. Each way has to give the width
    // of the plain form, through both commands.
    for (const char* mathML :
         {"\uFEFF<?xml version='1.0'?><!DOCTYPE math SYSTEM 'mathml2.dtd'><!-- note --><math><mi>≤</mi></math>",
          "<m:math xmlns:m='http://www.w3.org/1998/Math/MathML'><m:mi>&#x2264;</m:mi></m:math>",
          "<math><semantics><mi>≤</mi><annotation>\\le</annotation></semantics></math>",
          "<math><maction actiontype='toggle' selection='2'><mi>x</mi><mi>≤</mi></maction></math>"})
        for (const char* verb : {"math", "paste"})
            EXPECT_NEAR(WidthOf(fApp.Run({verb, fApp.folder.Write("in.mml", mathML)})), width, 1e-3) << mathML;
}

TEST_F(MathCommand, APlacedSVGTakesNoMathML)
{
    const std::string file =
        fApp.folder.Write("a.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'/>");
    const std::string id = fApp.Run({"place", file});
    EXPECT_TRUE(fApp.Refuses({"set", id, "pMLp", json(kFraction).dump()}, 1, "MathML"));
    // The refusal must be the same once the placed file is gone, so it cannot depend on reading
    // that file.
    std::filesystem::remove(file);
    EXPECT_TRUE(fApp.Refuses({"set", id, "pMLp", json(kFraction).dump()}, 1, "MathML"));
}

TEST_F(MathCommand, MalformedMathMLIsRefusedOnEveryRoad)
{
    const std::string id = Add(kFraction);
    // A mismatched tag, an empty root, a fraction with one part, an unknown element, a character
    // that XML forbids and a text that breaks off. The commands that read a file name it in the
    // message; setting the property has no file to name.
    for (const char* mathML : {"<math><mi>x</math>", "<math/>", "<math><mfrac><mi>x</mi></mfrac></math>",
                               "<math><nothing/></math>", "<math><mi>&#1;</mi></math>", "<math><mi"}) {
        fApp.folder.Write("bad.mml", mathML);
        EXPECT_TRUE(fApp.Refuses({"math", "bad.mml"}, 1, "bad.mml: The MathML")) << mathML;
        EXPECT_TRUE(fApp.Refuses({"paste", "bad.mml"}, 1, "bad.mml: The MathML")) << mathML;
        EXPECT_TRUE(fApp.Refuses({"set", id, "pMLp", json(mathML).dump()}, 1, "The MathML")) << mathML;
    }
    EXPECT_TRUE(fApp.Refuses({"math", fApp.folder.Write("empty.mml", "")}, 1, "The MathML"));
    // An empty text set by a script is refused with words of its own, unlike an empty file.
    EXPECT_TRUE(fApp.Refuses({"set", id, "pMLp", "\"\""}, 1, "empty"));
}

TEST_F(MathCommand, AnnotationsAreNotDrawnAndFaultsAreOurOwnWords)
{
    const auto widthOf = [&](const std::string& content) { return WidthOf(Add("<math>" + content + "</math>")); };
    // The width of the bare letter, against which the annotations and the odd table below are
    // measured: none of them may add to it.
    const double x = widthOf("<mi>x</mi>");
    for (const char* annotation :
         {"<annotation> </annotation>", "<annotation encoding='TeX'>\\frac{a}{b}</annotation>",
          "<annotation-xml encoding='application/xhtml+xml'><input xmlns='http://www.w3.org/1999/xhtml'/>"
          "</annotation-xml>",
          "<annotation-xml encoding='MathML-Content'><ci>x</ci></annotation-xml>"}) {
        EXPECT_NEAR(widthOf(std::string("<semantics><mi>x</mi>") + annotation + "</semantics>"), x, 1e-3) << annotation;
        // Without a first child that can be drawn, nothing is left once the annotation is ignored,
        // so the expression counts as empty.
        EXPECT_TRUE(fApp.Refuses({"math", fApp.folder.Write("bare.mml", std::string("<math><semantics>") + annotation +
                                                                            "</semantics></math>")},
                                 1, "bare.mml: The MathML cannot be typeset: the expression is empty."))
            << annotation;
    }

    // The separators are the characters of the attribute, "true" as any other word.
    EXPECT_NEAR(widthOf("<mfenced separators='true'><mi>x</mi><mi>y</mi></mfenced>"),
                widthOf("<mfenced separators='t'><mi>x</mi><mi>y</mi></mfenced>"), 1e-3);
    // A glyph of a font that is chosen by its index is drawn as its text.
    EXPECT_NEAR(widthOf("<mi><mglyph fontfamily='braid' index='2' alt='23braid'></mglyph></mi>"),
                widthOf("<mi>23braid</mi>"), 1e-3);
    // There is no alt text to fall back on here, so the element cannot be drawn at all.
    EXPECT_TRUE(fApp.Refuses({"math", fApp.folder.Write("glyph.mml", "<math><mi><mglyph index='2'/></mi></math>")}, 1,
                             "an <mglyph> names neither an image nor the text"));

    // "true" is text, not a boolean, wherever MathML expects text: here a length and a list of alignments.
    EXPECT_NEAR(widthOf("<mtable columnalign='true'><mtr><mtd><mi>x</mi></mtd></mtr></mtable><mspace width='true'/>"),
                x, 1e-3);
    // A fault of MathJax's own is told by the element that it was laying out, not by its internals.
    EXPECT_TRUE(fApp.Refuses({"math", fApp.folder.Write("odd.mml", "<math><mi mathvariant='true'>x</mi></math>")}, 1,
                             "odd.mml: The MathML cannot be typeset: MathJax could not lay out its <mi> element."));
}

TEST_F(MathCommand, WhatCannotBeTypesetIsToldByItsElementInOurWords)
{
    // Each pair holds the content of a math element and the fault that must be told for it. Sizes
    // are checked under mathsize, fontsize and the font-size of a style attribute, and each
    // message quotes the value as it was written.
    const std::pair<const char*, const char*> cases[] = {
        {"<apply><plus/><ci>a</ci><ci>b</ci></apply>", "its <apply> element is not one of presentation MathML"},
        {"<mfrac><annotation>a</annotation></mfrac>", "its <mfrac> element must hold two elements, not none"},
        {"<mfrac><mi>x</mi></mfrac>", "its <mfrac> element must hold two elements, not one"},
        {"<mi>x</mi> text", R"(its <math> element holds the text "text", which only a token element may)"},
        {"<mspace>t</mspace>", R"(its <mspace> element holds the text "t", which only a token element may)"},
        {"<mmultiscripts><mi>x</mi><mprescripts/><mprescripts/></mmultiscripts>",
         "its <mmultiscripts> element holds more than one <mprescripts>"},
        {"<mprescripts/>", "its <mprescripts> element stands outside an <mmultiscripts> element"},
        {"<mtr><mtd><mi>x</mi></mtd></mtr>", "its <mtr> element stands outside an <mtable> element"},
        {"<mtd><mi>x</mi></mtd>", "its <mtd> element stands outside an <mtr> or <mlabeledtr> element"},
        {"<mstyle mathsize='0'><mi>x</mi></mstyle>",
         R"(the mathsize "0" of its <mstyle> element is not larger than zero)"},
        {"<mi mathsize='-2em'>x</mi>", R"(the mathsize "-2em" of its <mi> element is not larger than zero)"},
        {"<mstyle scriptlevel='abc'><mi>x</mi></mstyle>",
         R"(the scriptlevel "abc" of its <mstyle> element is not a whole number)"},
        {"<mstyle fontsize='0'><mi>x</mi></mstyle>",
         R"(the fontsize "0" of its <mstyle> element is not larger than zero)"},
        {"<mi style='color: red; font-size : 0pt'>x</mi>",
         R"(the font-size "0pt" of its <mi> element is not larger than zero)"},
        {"<mstyle scriptsizemultiplier='abc' scriptlevel='1'><mi>x</mi></mstyle>",
         R"(the scriptsizemultiplier "abc" of its <mstyle> element is not a number larger than zero)"},
        {"<mi><mglyph src='x.png'/></mi>",
         "an <mglyph> has no alt text to draw in place of its image, which is never fetched"},
    };
    for (const auto& [content, words] : cases) {
        fApp.folder.Write("bad.mml", std::string("<math>") + content + "</math>");
        // The full stop and line break are part of the expected text, so nothing from the engine
        // may follow the sentence directly.
        EXPECT_TRUE(fApp.Refuses({"math", "bad.mml"}, 1,
                                 std::string("bad.mml: The MathML cannot be typeset: ") + words + ".\n"))
            << content;
    }
    // A script level with a sign is a whole number too.
    EXPECT_GT(WidthOf(Add("<math><mstyle scriptlevel='+1'><mi>x</mi></mstyle></math>")), 0);
}

TEST_F(MathCommand, AGlyphIsDrawnAsItsTextAndNoImageIsFetched)
{
    const double text = WidthOf(Add("<math><mi>X</mi></math>"));
    // A file of that name exists but holds no image, so the first source could be found if
    // anything looked for it. All three sources must give the width of the alt text alone.
    fApp.folder.Write("x.png", "not read");
    for (const char* source : {"x.png", "data:image/png;base64,iVBORw0KGgo=", "http://example.invalid/x.png"})
        EXPECT_NEAR(WidthOf(Add(std::string("<math><mi><mglyph src='") + source + "' alt='X'/></mi></math>")), text,
                    1e-3)
            << source;
}

TEST_F(MathCommand, AProcessingInstructionIsPassedOverOnEveryRoad)
{
    const double x = WidthOf(Add("<math><mi>x</mi></math>"));
    const std::string id = Add(kFraction);
    // The instructions stand inside the root, inside a token, after the root and before it. The
    // last case has "?>" in an attribute as well, which must stay part of the title and not be
    // taken for the end of an instruction.
    for (const char* mathML :
         {"<math><?pi data?><mi>x</mi></math>", "<math><mi>x<?p?></mi></math><?after all?>",
          "<?xml version='1.0'?><!-- a --><?xml-stylesheet href='a.css'?><math><mi title='?>'>x</mi></math>"}) {
        SCOPED_TRACE(mathML);
        EXPECT_NEAR(WidthOf(Add(mathML)), x, 1e-3);
        // One item is set again in each round and begins as a fraction, so reaching the width of x
        // shows that its content was replaced.
        fApp.Run({"set", id, "pMLp", json(mathML).dump()});
        EXPECT_NEAR(WidthOf(id), x, 1e-3);
        fApp.folder.Write("pasted.mml", mathML);
        EXPECT_NEAR(WidthOf(fApp.Run({"paste", "pasted.mml"})), x, 1e-3);
    }
    // A declaration of XML stands only at the start.
    fApp.folder.Write("late.mml", "<math><?xml version='1.0'?><mi>x</mi></math>");
    EXPECT_TRUE(fApp.Refuses({"math", "late.mml"}, 1, "late.mml: The MathML is not well-formed XML."));
}

TEST_F(MathCommand, MathMLNestedBeyondTheParserIsSaidToBe)
{
    std::string deep = "<mi>x</mi>";
    // With the root and the token this makes 122 levels.
    for (int level = 0; level < 120; ++level)
        deep = "<mrow>" + deep + "</mrow>";
    deep = "<math>" + deep + "</math>";
    EXPECT_TRUE(fApp.Refuses({"math", fApp.folder.Write("deep.mml", deep)}, 1, "deep.mml: The MathML nests"));
    // MathJax takes it, so an item can hold it; what edits its markup then says why it cannot.
    const std::string id = Add(kFraction);
    fApp.Run({"set", id, "pMLp", json(deep).dump()});
    for (const auto& [property, value] : {std::pair{"aMfS", "20"}, {"aMLc", "[255,0,0]"}})
        EXPECT_TRUE(fApp.Refuses({"set", id, property, value}, 1, "nests its elements too deeply")) << property;
    // Reading the size is refused too, and not only the edits.
    EXPECT_TRUE(fApp.Refuses({"get", id, "aMfS"}, 1, "nests its elements too deeply"));
}

TEST_F(MathCommand, HostileAttributesStillGiveADrawing)
{
    // The text would end a JavaScript string and stop Node.js if it were put into a script
    // unescaped. A drawing shows that it travelled as data.
    Add(R"(<math xmlns:a="b"><mi a:c="1" title='"/>&lt;&amp;'>x</mi><mtext>'); process.exit(); ('</mtext></math>)");
    EXPECT_GT(CountPixels(fApp.Render({"--dpi", "288"}), kBlackPixel), 500);
}

TEST_F(MathCommand, AnEngineThatDiesHangsOrBabblesIsReported)
{
    fApp.folder.Write("in.mml", kFraction);
    // Shortens the wait for the engine to a second, so the scripts that sleep do not hold up the
    // test.
    const ScopedEnvironment impatient("PAGEWELL_SCRIPT_SECONDS", "1");
    // One script stops at once, one says nothing, one answers with something that is not JSON, and
    // one gives JSON without a result. The sleep after an echo keeps the engine alive, so its
    // answer is judged and not its end.
    for (const auto& [script, message] : {std::pair{"exit 1", "stopped"},
                                          {"sleep 100", "in time"},
                                          {"echo hello; sleep 100", "cannot be read"},
                                          {"echo '{\"result\":null}'; sleep 100", "in.mml"}}) {
        // Made anew in each round, so PATH is back to its old value before the next script takes
        // its place.
        const ScopedEnvironment node = WithNode(script);
        EXPECT_TRUE(fApp.Refuses({"math", "in.mml"}, 1, message)) << script;
    }
}

TEST_F(MathCommand, OneEngineServesABatch)
{
    // The fake adds an empty line to a file on each start, then hands over to the real Node.js. It
    // does so with the old PATH, or it would find and start itself again.
    const ScopedEnvironment counting =
        WithNode("echo >>" + fApp.folder.Path("starts") + "\nPATH='" + getenv("PATH") + "' exec node \"$@\"");
    fApp.folder.Write("in.mml", kFraction);
    fApp.Run({"batch"}, "math in.mml\npaste in.mml\nmath in.mml\n");
    // One line break for three commands that typeset: the engine was started once and kept for the
    // whole batch.
    EXPECT_EQ(ReadFile(fApp.folder.Path("starts")), "\n");
}

} // namespace
