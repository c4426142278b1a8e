/*
 * Runs PostScript through the parser of the VRN library and checks what comes out. Parse
 * recognises a stream, builds a parser for its format and lets it report to a Transcript, which
 * turns comments, groups and records into lines of text that the tests compare. Other tests look
 * at what the library reads from the comments of a stream without drawing it. Errors, limits and
 * cancelling are told by the status of Parse, and the number of interpreter runs by the parser
 * statistics.
 */
#include "host/graphics/FontSet.h"
#include "host/postscript/ParserStatistics.h"
#include "host/postscript/ServerStreams.h"
#include "sdk/postscript/IvrnFont.h"
#include "sdk/postscript/VRN.h"
#include "sdk/support/ScopeExit.h"
#include "tests/support/Files.h"
#include "tests/support/SampleEPS.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <thread>

using testing::Contains;
using testing::ElementsAre;
using testing::StartsWith;

namespace {

/// Writes down what it is told, a line for each comment and each record.
struct Transcript : qdf_BaseClass<IvrnServer_Display> {
    // Colorant names stand directly before the components, so a half tint of Gold in a space of
    // kind 8 becomes " kind8 Gold0.5".
    static std::string Describe(const VRNPaint& paint, bool overprint)
    {
        return fmt::format(" kind{} {}{:.2g}{}", static_cast<int>(paint.color->kind),
                           fmt::join(paint.color->colorants, ","), fmt::join(paint.components, " "),
                           overprint ? " overprint" : "");
    }

    VRNStatus Comment(IvrnServer_Stream* comment) override { return Add(ReadWholeStream(*comment).value()); }
    VRNStatus BeginGroup() override { return Add("{"); }
    VRNStatus EndGroup() override { return Add("}"); }

    VRNStatus BeginRecord(const VRNDisplayRecord& record) override
    {
        // The order matters: a clip is named as such whatever paint it has, and a record with both
        // stroke and fill is called a stroke.
        std::string line = record.IsClip()      ? "clip"
                           : record.HasStroke() ? "stroke"
                           : record.HasFill()   ? "fill"
                                                : "image";
        if (record.HasFill())
            line += Describe(record.fill, record.fillOverprint);
        if (const VRNStrokeStyle& pen = record.strokeStyle; record.HasStroke()) {
            line += Describe(record.stroke, record.strokeOverprint);
            // Only the first dashCount entries of the dash array are in use. A solid line has
            // none, which leaves two blanks after "dash" in the text.
            line += fmt::format(" width {:g} dash {:g}", pen.width,
                                fmt::join(std::span(pen.dashes).first(pen.dashCount), " "));
        }
        if (const VRNTextRun& text = record.text; record.Kind() == VRNRecordKind::kText) {
            // The absolute value makes text turned either way read "up 1", and keeps a negative
            // zero from being written as "-0".
            line += fmt::format(" '{}' {} {} at {:.0f},{:.0f} up {:.0f} spaced {}", text.bytes, text.fontName,
                                text.size, text.origin.x, text.origin.y, std::abs(text.matrix.b), text.charSpacing);
        }
        if (const VRNImage& image = record.image; record.Kind() == VRNRecordKind::kImage)
            line += fmt::format(" {}x{}x{} ", image.width, image.height, image.components);
        return Add(line);
    }

    VRNStatus MoveTo(VRNPoint point) override { return Extend(fmt::format(" M{:g},{:g}", point.x, point.y)); }
    VRNStatus LineTo(VRNPoint point) override { return Extend(fmt::format(" L{:g},{:g}", point.x, point.y)); }
    VRNStatus ImageData(uint32_t count, const uint8_t* bytes) override
    {
        return Extend(fmt::format("{:02x}", fmt::join(bytes, bytes + count, "")));
    }

    // The line is kept even when it is refused: with a capacity of 1, the first line is stored and
    // the parser gets kVRNBadParam for it.
    VRNStatus Add(std::string line)
    {
        lines.push_back(std::move(line));
        return lines.size() < capacity ? kVRNSuccess : kVRNBadParam;
    }
    // Path points and image data go to the line of the record they belong to, so a record must
    // have begun, or lines.back() has nothing to refer to.
    VRNStatus Extend(const std::string& text)
    {
        lines.back() += text;
        return kVRNSuccess;
    }

    std::vector<std::string> lines;
    size_t capacity = SIZE_MAX;
};

// Lets two turns pass and cancels from the third on, with both methods agreeing on it.
struct Impatient : qdf_BaseClass<IvrnServer_Idle> {
    VRNStatus Idle(float) override { return ++turns > 2 ? kVRNCancelled : kVRNSuccess; }
    bool WasCancelled() override { return turns > 2; }

    int turns = 0;
};

class ParsingLibrary : public testing::Test {
protected:
    // The dictionary filled by VRNGetStreamInfo goes on to the parser with further keys added. The
    // members fIdle, fServer, fMode and fComments are read on each call, so a test sets them
    // before it parses.
    VRNStatus Parse(const std::string& bytes)
    {
        const auto stream = MakeVRN<MemoryServerStream>(bytes);
        const auto params = VRNNewDictionary();
        VRNFormatID format;
        VRNPtr<IvrnParser> parser;
        EXPECT_EQ(VRNGetStreamInfo(*stream, format, *params), kVRNSuccess);
        const auto context = VRNNewContext(VRNNewFontServer(MakeRef<FontSet>(true).get()).get(), fMode);
        VRNNewParser(format, context.get(), fIdle.get(), VRNNewPage({0, 0, 1, 1}, 72).get(), fServer.get(), parser);
        // Blocks of 5 bytes are smaller than the 9 bytes of the image tested below, so its data
        // has to come out whole when it arrives in pieces.
        params->Set(vrnKeyCommonParserParams,
                    {.imageBlockSize = 5, .keepGlyphRuns = false, .reportComments = fComments});
        params->Set(vrnKeyPostScript3ParserParams, {.keepOverprint = true});
        // Leaves the lines of the latest run only, so a test can parse several times. The capacity
        // stays as it was set.
        fServer->lines.clear();
        return parser->Parse(*params, *stream);
    }

    std::vector<std::string> Lines(const std::string& bytes)
    {
        EXPECT_EQ(Parse(bytes), kVRNSuccess);
        return fServer->lines;
    }

    VRNPtr<Transcript> fServer = MakeVRN<Transcript>();
    VRNPtr<IvrnServer_Idle> fIdle = VRNNewIdleServer();
    VRNContextMode fMode = VRNContextMode::kParse;
    bool fComments = false;
};

// Blanks at both ends let this be joined to other code without running into its words.
const std::string kLine = " 0 setgray 1 2 moveto 3 4 lineto stroke ";
const std::string kLineRecord = "stroke kind0 0 width 1 dash  M1,2 L3,4";

// Gives the facts about a stream as one line, or just the status number if it is not recognised.
// Absent pages show as -1 and an absent creator as an empty name.
std::string Summary(const std::string& bytes)
{
    const auto stream = MakeVRN<MemoryServerStream>(bytes);
    const auto info = VRNNewDictionary();
    VRNFormatID format;
    if (const VRNStatus status = VRNRecognizeEx(*stream, format, *info, nullptr))
        return std::to_string(status);
    VRNGetStreamInfo(*stream, format, *info);
    const VRNBox box = info->Get(vrnKeyStreamBBox).value();
    // The creator is limited to 13 characters, which is why the long name ends in "A long name o"
    // while "Curvamentor 8" just fits.
    return fmt::format("{} '{}' pages {} flags {:x} box {:g} {:g} {:g} {:g}", info->Get(vrnKeyStreamKind, 19).value(),
                       info->Get(vrnKeyStreamCreator, 13).value_or(""), info->Get(vrnKeyStreamPages).value_or(-1),
                       info->Get(vrnKeyStreamPSFlags).value(), box.x0, box.y0, box.x1, box.y1);
}

TEST(StreamInformation, ComesFromTheComments)
{
    // Boxes inside an embedded document or in binary data don't count; the 23 bytes skipped are
    // exactly the comment with its line end. A box whose corners are the wrong way round is no box
    // either, so the box of the page is taken in its place.
    const std::pair<std::string, std::string> cases[] = {
        {MakeEPS("%%BoundingBox: 9 9 9 9", "-1 +2 3.5 4", "%%Creator: (A long name of a tool)\n"),
         "EPS 'A long name o' pages -1 flags 3 box -1 2 3.5 4"},
        {"%!PS\r%%BoundingBox:(atend)\r%%Pages: (atend)\rx\r%%Trailer\r%%BoundingBox: 1 2 3 4\r%%Pages: 2\r"
         "%%BeginDocument: a\r%%BoundingBox: 5 5 6 6\r%%EndDocument\r%%BeginBinary: 23\r%%BoundingBox: 7 7 8 8\r",
         "PostScript '' pages 2 flags 1 box 1 2 3 4"},
        {"%!PS\n%%BoundingBox: (atend)\n%%EndComments\n%%Page: 1 1\n%%BoundingBox: 10 10 110 60\n"
         "%%Page: 2 2\n%%PageBoundingBox: 0 0 500 500\n%%Trailer\n%%BoundingBox: 999999 999999 0 0\n",
         "PostScript '' pages -1 flags 1 box 10 10 110 60"},
        {"%!PS\n%%BoundingBox: 9 9 0 0\n%%Page: 1 1\n%%BoundingBox: 1 1 2 2\n",
         "PostScript '' pages -1 flags 1 box 1 1 2 2"},
        {"\x04\x1B%-12345X@PJL\n%!PS\r\n%%Creator: Curvamentor 8\r\n%%BoundingBox: none\r\n%%HiResBoundingBox: 0 0 .5 "
         "1",
         "Curvamentor 'Curvamentor 8' pages -1 flags 5 box 0 0 0.5 1"},
        {WithDOSHeader("%!PS\n%%CyanPlate: c.eps\n", "\n%%BoundingBox: 1 1 2 2\n"),
         "EPS '' pages -1 flags 10b box 0 0 0 0"},
        {WithDOSHeader("%!PS").substr(0, 20), "1030"},
        {"Prose that mentions %!PS", "1030"},
        {"", "1030"},
    };
    for (const auto& [bytes, summary] : cases)
        EXPECT_EQ(Summary(bytes), summary);
}

TEST(DerivedStreams, HoldTheCompositeAndNameTheNeededProcSets)
{
    const std::string composite =
        "%!PS\n%%PlateFile: (Cyan) EPS #159 9\n%%DocumentNeededResources: font A\n"
        "%%+ procset Core 1.5 2\n%%DocumentNeededProcSets: (Old) 3 0\n%%EndComments\n%%EOF 123456789\n";
    // The plate comment says that the plate starts at byte 159 and is 9 bytes long, the length of
    // "%!PS cyan". Any change to the text above must keep to these numbers.
    ASSERT_EQ(composite.size(), 159U);
    const auto file = MakeVRN<MemoryServerStream>(WithDOSHeader(composite + "%!PS cyan", "preview"));
    EXPECT_EQ(ReadWholeStream(*VRNFilterStream(*file)), composite);

    const auto procSets = VRNNewDictionary();
    EXPECT_EQ(ReadWholeStream(*VRNDeriveStreamEx(*VRNNewPlainContext(), *file, *procSets)), composite);
    std::vector<std::string> found;
    // The keys are numbered from 0, and found.size() is the next number, so the loop ends at the
    // first one that is absent.
    while (const auto procSet = procSets->Get(VRNKey<VRNProcSet>{"LXProcSet" + std::to_string(found.size())}))
        found.push_back(fmt::format("{} {} {}", procSet->name.data(), procSet->version, procSet->revision));
    EXPECT_THAT(found, ElementsAre("Core 1.5 2", "Old 3 0"));
}

TEST_F(ParsingLibrary, RecordsAreInPostScriptSpaceWithTheirInksAndPens)
{
    // The scale of 2 is worked into the results: width 3 becomes 6, dashes 1 2 become 2 4, and the
    // point 10,20 becomes 20,40. The box starts at 10 5, and that must not shift anything. What is
    // drawn under the clip stands in a group with it.
    EXPECT_THAT(
        Lines(
            MakeEPS(R"(2 2 scale [1 2] 0 setdash 3 setlinewidth 1 0 0.5 0 setcmykcolor 10 20 moveto 30 20 lineto stroke
[/Separation (Gold) /DeviceRGB {dup dup}] setcolorspace 0.5 setcolor true setoverprint
10 10 moveto 20 10 lineto 20 30 lineto clip newpath 5 5 moveto 40 10 lineto 20 40 lineto fill)",
                    "10 5 100 100")),
        ElementsAre("stroke kind2 1 0 0.5 0 width 6 dash 2 4 M20,40 L60,40", "{",
                    StartsWith("clip M20,20 L40,20 L40,60"), "fill kind8 Gold0.5 overprint M10,10 L80,20 L40,80", "}"));
}

TEST_F(ParsingLibrary, TextIsToldAsStringsThatSetItAgain)
{
    // The two strings shown one after the other come back as one. Spacing is in thousandths of the
    // font size, so 3 points at size 12 give 250.
    EXPECT_THAT(
        Lines(MakeEPS(R"(/Helvetica 12 selectfont 10 10 moveto (One) show ( run) show 10 30 moveto 3 0 (wide) ashow
90 10 moveto 90 rotate /Times-Bold 20 selectfont (Up) show)")),
        ElementsAre("fill kind0 0 'One run' Helvetica 12 at 10,10 up 0 spaced 0",
                    "fill kind0 0 'wide' Helvetica 12 at 10,30 up 0 spaced 250",
                    "fill kind0 0 'Up' Times-Bold 20 at 90,10 up 1 spaced 0"));
    // Without the font the text can't be set again by name, so it arrives as filled outlines.
    EXPECT_THAT(Lines(MakeEPS("/NotInstalled 12 selectfont 10 10 moveto (l) show")),
                ElementsAre(StartsWith("fill kind0 0 M")));
}

TEST_F(ParsingLibrary, ImageDataIsInADeviceSpace)
{
    // The byte a0 begins with the bits 1, 0, 1, so the pixels are the second, the first and again
    // the second palette entry, written out as three components each.
    EXPECT_THAT(Lines(MakeEPS(R"(50 50 scale [/Indexed /DeviceRGB 1 <102030 a0b0c0>] setcolorspace
<< /ImageType 1 /Width 3 /Height 1 /ImageMatrix [3 0 0 1 0 0] /BitsPerComponent 1 /Decode [0 1] /DataSource <a0> >> image)")),
                Contains("image 3x1x3 a0b0c0102030a0b0c0"));
}

TEST_F(ParsingLibrary, CommentsKeepTheirPlaceAndCannotBeForged)
{
    fComments = true;
    const std::string longComment = "%%Long: " + std::string(600, 'x');
    // The marks written by the program itself must not show up as comments. The string of 7 bytes
    // swallows "%%Data" and its line end, so that is data and no comment, and a remark with a
    // single percent sign is not reported. Whatever the line ending was, a reported comment ends
    // in a newline.
    const std::string eps = "%!PS\r\n%%First\r" + kLine + "% remark\n" + longComment +
                            "\nsystemdict begin [/4 /BMC pdfmark [/EMC pdfmark [/99999 /BMC pdfmark [/EMC pdfmark end\n"
                            "currentfile 7 string readstring\n%%Data\n" +
                            kLine + "\n%%Last";
    EXPECT_THAT(Lines(eps),
                ElementsAre("%!PS\n", "%%First\n", kLineRecord, longComment + "\n", kLineRecord, "%%Last\n"));
}

TEST_F(ParsingLibrary, CommentsAloneNeedNoInterpreter)
{
    fComments = true;
    fMode = VRNContextMode::kCommentsOnly;
    const uint64_t runs = GetParserStatistics().interpreterRuns;
    // Run as a program, "nonsense" would give an error, so success shows that it was passed over,
    // as the unchanged count of runs does below.
    EXPECT_THAT(Lines("%!PS\rnonsense\r%%BeginData: 1 Hex Lines\r%data\r%%EndData"),
                ElementsAre("%!PS\n", "%%BeginData: 1 Hex Lines\n", "%%EndData\n"));
    EXPECT_EQ(GetParserStatistics().interpreterRuns, runs);
}

TEST_F(ParsingLibrary, UntidyFilesDrawAllTheSame)
{
    // Each of these ends early, leaves something open, changes the device or prints, and still has
    // to give the one line and success. The box starts at negative coordinates, which must not
    // move the line either.
    for (const std::string& body : {
             kLine + "showpage \x04",
             kLine + "quit nonsense",
             kLine + "systemdict /quit get exec",
             kLine + "stop",
             kLine + "1 2 mark 5 dict begin gsave save nulldevice",
             kLine + "systemdict /showpage get exec",
             "showpage clear cleardictstack grestoreall initgraphics" + kLine + "erasepage",
             "a4 << /PageSize [1 1] >> setpagedevice (chatter) print" + kLine,
         })
        EXPECT_THAT(Lines(MakeEPS(body, "-10 -20 50 50")), ElementsAre(kLineRecord)) << body;
    // The rectangle after the first showpage belongs to a second page and is left out.
    EXPECT_THAT(Lines("%!\n" + kLine + "showpage 9 9 9 9 rectfill showpage"), ElementsAre(kLineRecord));
    EXPECT_THAT(Lines(MakeEPS(kLine, "0 0 2000000 2000000")), ElementsAre(kLineRecord));
}

TEST_F(ParsingLibrary, ErrorsGiveTheirStatusAfterWhatWasDrawn)
{
    const ScratchFolder outside;
    const std::pair<std::string, VRNStatus> cases[] = {
        {"nonsense", kVRNUndefined},
        {"pop", kVRNStackUnderflow},
        {"1 0 div", kVRNUndefinedResult},
        {"(unfinished", kVRNSyntaxError},
        {"/f { f 1 } def f", kVRNExecStackOverflow},
        {"(" + outside.Write("secret", "1") + ") run", kVRNInvalidFileAccess},
        {"(" + outside.Path("made") + ") (w) file", kVRNInvalidFileAccess},
        {"(%pipe%touch " + outside.Path("made") + ") (r) file", kVRNInvalidFileAccess},
    };
    // Each body comes after a complete line, which must have been delivered before the error ends
    // the run.
    for (const auto& [body, status] : cases) {
        EXPECT_EQ(Parse(MakeEPS(kLine + body)), status) << body;
        EXPECT_THAT(fServer->lines, ElementsAre(kLineRecord)) << body;
    }
    // The status alone would not show whether a file had been created before the failure.
    EXPECT_FALSE(FileExists(outside.Path("made")));
}

TEST_F(ParsingLibrary, WorkAndMemoryAreBounded)
{
    // The strings pile up on the stack, so none can be freed and memory has to run out.
    EXPECT_EQ(Parse(MakeEPS("[ { 16000000 string } loop")), kVRNVMError);
    // A short limit keeps the two endless loops quick. The second also prints without pause, and
    // that output must not keep the limit from taking effect. The variable is removed again on
    // leaving the test, so later ones run without it.
    setenv("PAGEWELL_INTERPRETER_SECONDS", "0.3", 1);
    const ScopeExit restore([] { unsetenv("PAGEWELL_INTERPRETER_SECONDS"); });
    EXPECT_EQ(Parse(MakeEPS("{} loop")), kVRNTimeOut);
    EXPECT_EQ(Parse(MakeEPS("{ (flood) print } loop")), kVRNTimeOut);
}

TEST_F(ParsingLibrary, TheInterpreterRunsOnceUnlessItWasCancelled)
{
    // The long loop after the two lines gives the idle server time for the third turn, at which it
    // cancels.
    const std::string eps = MakeEPS(kLine + kLine + "1 1 9000000 { pop } for");
    const uint64_t runs = GetParserStatistics().interpreterRuns;
    fIdle = MakeVRN<Impatient>();
    EXPECT_EQ(Parse(eps), kVRNCancelled);

    fIdle = VRNNewIdleServer();
    EXPECT_THAT(Lines(eps), ElementsAre(kLineRecord, kLineRecord));
    fServer->capacity = 1;
    // The same program inside a DOS header needs no further run: the cancelled run and the
    // complete one make the two counted below. This also shows that a refusal by the server ends
    // the parse after the first record.
    EXPECT_EQ(Parse(WithDOSHeader(eps)), kVRNBadParam);
    EXPECT_THAT(fServer->lines, ElementsAre(StartsWith("stroke")));
    EXPECT_EQ(GetParserStatistics().interpreterRuns, runs + 2);
}

TEST_F(ParsingLibrary, JobsRunAfterTheThreadOfAnEarlierOneHasEnded)
{
    // Interpreters are started ahead of need, and those started on a thread end with it.
    std::thread([&] { EXPECT_THAT(Lines(MakeEPS(kLine + "% on a thread")), ElementsAre(kLineRecord)); }).join();
    // The closing comments differ, so that each job has its own text and cannot be answered from
    // an earlier run.
    for (const char* comment : {"% after it", "% and once more"})
        EXPECT_THAT(Lines(MakeEPS(kLine + comment)), ElementsAre(kLineRecord));
}

} // namespace
