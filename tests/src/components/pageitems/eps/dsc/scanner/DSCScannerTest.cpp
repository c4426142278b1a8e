/*
 * Runs DSC text from memory through a DSCScanner whose handler turns each call into one string,
 * and compares the list of strings with the expected one. Cases that need only a text and options
 * sit in a table, which is scanned with three kinds of line break and three read sizes. Separate
 * tests cover successive inputs, refused text, counted binary data, the jump to the last trailer
 * and very long values. The last test calls DecodeDSCValue without a scanner.
 */
#include "components/pageitems/eps/dsc/scanner/DSCScanner.h"
#include "components/pageitems/eps/dsc/scanner/DSCValue.h"
#include "tests/support/DSCTextInput.h"

#include <fmt/ranges.h>
#include <gmock/gmock.h>

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Findings = std::vector<std::string>;

using TextInput = DSCTextInput;

// Shows only the events overridden here; any other call of the scanner leaves no trace in
// findings, so a new kind of case may first need its override.
struct Recorder : DSCHandler {
    template <class... Values>
    void Note(const Values&... values)
    {
        // Values take their default format, so the double 5.0 is noted as "5" and expected strings
        // have to be written that way.
        findings.push_back(fmt::format("{}", fmt::join(std::tie(values...), " ")));
    }

    void OnBoundingBox(const DSCNumbers<4>& box) override { Note("box", box[0], box[1], box[2], box[3]); }
    void OnCreator(Text creator) override { Note("creator", creator); }
    void OnNeededFont(Text name) override { Note("needs", name); }
    void OnSuppliedFont(Text name) override { Note("has", name); }
    void OnNeededProcSet(Text name, double version, double revision) override { Note(name, version, revision); }
    void OnRGBCustomColor(const DSCNumbers<3>& rgb, Text name) override { Note(name, rgb[0], rgb[1], rgb[2]); }
    void OnMultiInkColor(const DSCNumbers<7>& values, Text name, const XoHIFICOLOR& color) override
    {
        // Notes just the last ink of the colour. This needs a count of at least 1, which the case
        // with impossible counts relies on: a count of 0 must be dropped before it gets here.
        Note(name, values[0], color.count, color.inks[color.count - 1].index, color.inks[color.count - 1].amount);
    }
    void OnPlateFile(Text plate, Text file) override { Note(plate, "in", file); }
    void OnPlateSection(Text plate, double offset, double length) override { Note(plate, "at", offset, length); }
    void EndOfPlateComments(uint16_t count, uint16_t flags) override { Note("plates", count, flags); }
    void OnEndEmbeddedDocument() override { Note("end of plates"); }
    void OnOPI13FileName(Text name) override { Note("opi", name); }

    Findings findings;
};

constexpr DSCOptions kHeaderOnly{.details = true, .inkColors = true};
// With opi set, the scan goes on after %%EndComments, where kHeaderOnly stops unless a value was
// deferred by (atend).
constexpr DSCOptions kWholeFile{.details = true, .opi = true};

Findings Scan(TextInput& input, const DSCOptions& options)
{
    Recorder recorder;
    EXPECT_TRUE(DSCScanner(recorder, options).Scan(input, {.length = static_cast<uint32_t>(input.text.size())}));
    return recorder.findings;
}

Findings Scan(std::string_view text, const DSCOptions& options = kHeaderOnly)
{
    TextInput input(text);
    return Scan(input, options);
}

// The comments omit the %!PS line, which the test puts in front, and use \n for each line break,
// which the test replaces.
struct Case {
    const char* name;
    std::string comments;
    Findings expected;
    DSCOptions options = kHeaderOnly;
};

// Numbers may run on over a line end: "1 2 3" takes its fourth from "%%Pages: 4". A box with its
// corners out of order is skipped, so a later one can still count. A list ends at any other
// comment, which is why "%%+ F" after %%Title adds nothing. Ink counts of 0 and 9 are dropped, and
// the amount 0.5 becomes 32767, which is 0.5 * 65535 cut to a whole number. A plate length of
// 99999999999 is held at 4294967295. Negative or zero data counts skip nothing; one past the end
// swallows the rest.
const std::vector<Case> kCases{
    {"numbers of every form", "%%BoundingBox: -1.5 -2. +.5e1 1E-999\n", {"box -1.5 -2 5 0"}},
    {"a short box goes on", "%%BoundingBox: 1 2 3\n%%Pages: 4\n", {"box 1 2 3 4"}},
    {"keywords are not anchored", "%%HiResBoundingBox: 1 2 3 4\n", {"box 1 2 3 4"}},
    {"a box out of order is none",
     "%%BoundingBox: 5 0 1 9\n%%HiResBoundingBox: 0 5 9 1\n%%BoundingBox: 0 0 0 0\n",
     {"box 0 0 0 0"}},
    {"a page's box is not the document's",
     "%%BoundingBox: (atend)\n%%EndComments\n%%Page: 1 1\n%%PageBoundingBox: 1 1 5 5\n%%BoundingBox: 1 1 5 5\n"
     "%%PageTrailer\n%%BoundingBox: 2 2 6 6\n%%Trailer\n%%BoundingBox: 9 9 1 1\n%%BoundingBox: 3 3 7 7\n",
     {"box 3 3 7 7"}},
    {"ignored lines", "%HELIOS %%BoundingBox: 1 2 3 4\n", {}},
    {"the header ends the scan", "%%EndComments\n%%Creator: late\n", {}},
    {"so does the bracket literal", "x [^%] y\n%%Creator: late\n", {}},
    {"but not for a known creator",
     "%%Creator: Helios 5\n%%EndComments\n%%BoundingBox: 1 2 3 4\n%BeginRastronix: 1\n%EndRastronix\n%%Creator: late\n",
     {"creator Helios 5", "box 1 2 3 4"},
     {.continueForCreator = true}},
    {"lists need the details option", "%%DocumentNeededFonts: A\n", {}, {}},
    {"continued lists",
     "%%DocumentNeededFonts: A\n%%+ B (C d)\n%%DocumentSuppliedFonts: E\n%%Title: x\n%%+ F\n",
     {"needs A", "needs B", "needs C d", "has E"}},
    {"a string ends at the parenthesis that balances it",
     "%%DocumentNeededFonts: (Times Roman) Helvetica (X Y)(a \\) (b) c)\n%%+ (open Z\n",
     {"needs Times Roman", "needs Helvetica", "needs X Y", "needs a ) (b) c", "needs open", "needs Z"}},
    {"mixed resources",
     "%%DocumentNeededResources: font Futura procset P 1.5 2 Q 3 4\n%%+ Font: fontina\n%%+ file x.ps\n%%+ font Z\n",
     {"needs Futura", "P 1.5 2", "Q 3 4", "needs fontina", "needs Z"}},
    {"several colours",
     "%%RGBCustomColor: 1 0 0.5 (Hot \\(pink\\))\n%%+ 0 1\n%%+ 0 Green\n",
     {"Hot (pink) 1 0 0.5", "Green 0 1 0"}},
    {"multi-inks with impossible counts are dropped",
     "%QMTDocumentMultiInkColors: 1 0 0 0 0 0 0 None 0\n"
     "%%+ 2 0 0 0 0 0 0 Nine 9 [1 1][2 1][3 1][4 1][5 1][6 1][7 1][8 1][9 1]\n"
     "%%+ 3 0 0 0 0 0 0 (Mix) 2 [0 ] [5 0.5]\n",
     {"Mix 3 2 5 32767"}},
    {"plates",
     "%%CyanPlate: c plate.eps\n%%PlateFile: Gold EPS Local g.eps\n%%PlateFile: (Black) EPSF #10 99999999999\n"
     "%%SuppressDotGainCompensation\n%%EndComments\n",
     {"Cyan in c plate.eps", "Gold in g.eps", "Black at 10 4294967295", "plates 3 49"}},
    {"each plate comment ends at its line",
     "%%PlateFile: (Gold) EPS Local (gold plate.eps)\n%%PlateFile: (Silver) EPS Local silver.eps\n"
     "%%PlateFile: (Cut) EPS\n%%BlackPlate:\n%%PlateFile: Short EPS #1\n%%PlateFile: (Last) EPS #1 2\n",
     {"Gold in gold plate.eps", "Silver in silver.eps", "Last at 1 2"}},
    {"only the outermost plates count",
     "%%BeginDocument: a\n%%Creator: inner\n%%BlackPlate: k\n%%EndComments\n%%BeginDocument\n%%CyanPlate: c\n"
     "%%EndDocument\n%%EndDocument\n%%Creator: outer\n",
     {"Black in k", "end of plates", "creator outer"}},
    {"a stray end of document", "%%EndDocument\n%%Creator: outer\n", {"creator outer"}},
    {"data counted in lines",
     "%%BeginData: 2 Hex Lines\n%%Creator: a\n%%Creator: b\n%%EndData\n%%Creator: c\n",
     {"creator c"}},
    {"counts of no data",
     "%%BeginBinary: -19\n%%EndBinary\n%%Creator: a\n%%BeginData: 0 Hex Lines\n%%EndData\n%%Creator: b\n",
     {"creator a", "creator b"}},
    {"a count past the end", "%%BeginBinary: 4294967290\n%%EndBinary\n%%Creator: a\n", {}},
    {"one OPI 1.3 image at a time",
     "%%EndComments\n%QDZImageFileName: a\n%QDZImageFileName: b\n%%EndObject\n%QDZImageFileName: c\n",
     {"opi a", "opi c"},
     kWholeFile},
};

// "\r\n" makes each break one byte longer, so a case in the table must not depend on an exact byte
// count that spans lines. SkipsExactlyTheBinaryBytes builds its own text for that.
std::string WithLineBreaks(std::string_view text, std::string_view lineBreak)
{
    std::string converted;
    for (const char& character : text)
        converted += character == '\n' ? lineBreak : std::string_view(&character, 1);
    return converted;
}

} // namespace

TEST(DSCScanner, ReadsCommentsWhateverTheLineBreaksAndTheSizeOfReads)
{
    for (const Case& each : kCases) {
        for (const std::string_view lineBreak : {"\n", "\r", "\r\n"}) {
            const std::string text = WithLineBreaks("%!PS-Any-3.0\n" + each.comments, lineBreak);
            // Reads of 1 byte split each keyword, number and "\r\n" pair; reads of 7 split them at
            // shifting places. The findings must not depend on where a read ends.
            for (const size_t chunk : {1, 7, 4096}) {
                TextInput input(text, chunk);
                EXPECT_EQ(Scan(input, each.options), each.expected) << each.name << ", reads of " << chunk;
            }
        }
    }
}

TEST(DSCScanner, SuccessiveInputsAreOneText)
{
    Recorder recorder;
    DSCScanner scanner(recorder, kHeaderOnly);
    // The colour has two of its three numbers when the second input ends, so the scanner must keep
    // a half-read comment between calls. Input after %%EndComments is still accepted, but the
    // creator in it is not reported.
    for (const char* line : {"%!PS\n", "%%RGBCustomColor: 1 2\n", "%%+ 3 Red\n", "%%EndComments\n", "%%Creator: x\n"}) {
        TextInput input(line);
        EXPECT_TRUE(scanner.Scan(input));
    }
    EXPECT_THAT(recorder.findings, ElementsAre("Red 1 2 3"));
}

TEST(DSCScanner, RefusesOtherTextForGood)
{
    Recorder recorder;
    DSCScanner scanner(recorder, kHeaderOnly);
    // The first text lacks "PS" after "%!". The second would be fine for a new scanner, but this
    // one has already refused and must keep doing so.
    for (const char* text : {"%!\n%%Creator: x\n", "%!PS\n%%Creator: x\n"}) {
        TextInput input(text);
        EXPECT_FALSE(scanner.Scan(input));
    }
    EXPECT_THAT(recorder.findings, IsEmpty());
}

TEST(DSCScanner, SkipsExactlyTheBinaryBytes)
{
    for (const size_t padding : {0, 100000}) {
        // The data holds comments that would be reported if the skip fell a line short. The
        // padding of 100000 makes it too long for a single buffer, so the skip has to carry on
        // over several reads.
        const std::string data = std::string(padding, 'x') + "\n%%Creator: hidden\n%%Creator: hidden\n";
        const std::string text = fmt::format("%!PS\n%%BeginBinary: {}\n{}.\n%%Creator: seen\n", data.size(), data);
        EXPECT_THAT(Scan(text), ElementsAre("creator seen"));
    }
}

TEST(DSCScanner, JumpsToTheLastTrailerWhereverTheBlocksFall)
{
    const std::string head = "%!PS\n%%BoundingBox: (atend)\n%%EndComments\n%%Trailer\n%%BoundingBox: 9 9 9 9\n" +
                             std::string(1000000, ' ') + "\n%%Trailer\n%%BoundingBox: 1 2 3 4\n";
    // Counted from the end of the text, the last "%%Trailer" starts at tail + 33 bytes, so it
    // moves from 16373 to 16402. A block boundary 16384 bytes from the end therefore passes
    // through each letter of the keyword.
    for (size_t tail = 16340; tail < 16370; ++tail) {
        const std::string text = head + std::string(tail, ' ');
        for (const size_t chunk : {SIZE_MAX, size_t{7}}) {
            TextInput input(text, chunk);
            EXPECT_THAT(Scan(input, kHeaderOnly), ElementsAre("box 1 2 3 4")) << tail << ", reads of " << chunk;
            // The text is over a million bytes long. Staying below 100000 proves that the middle
            // was jumped over and not read, while the box shows that the earlier trailer with 9 9
            // 9 9 was passed by.
            EXPECT_LT(input.bytesRead, 100000u);
        }
    }
}

TEST(DSCScanner, ReadsOnForDeferredValuesOfShortFilesAndThoseWithoutATrailer)
{
    const std::string header = "%!PS\n%%BoundingBox: (atend)\n%%EndComments\n";
    EXPECT_THAT(Scan(header + "%%Trailer\n%%BoundingBox: 1 2 3 4\n"), ElementsAre("box 1 2 3 4"));
    // No trailer exists here, so the search from the end finds nothing and the scan has to return
    // to the text behind the header to find the box.
    EXPECT_THAT(Scan(header + "%%BoundingBox: 1 2 3 4\n" + std::string(50000, ' ')), ElementsAre("box 1 2 3 4"));
}

TEST(DSCScanner, CutsLongNamesAndEndsAtAValueLongerThanItsWindow)
{
    // The name is cut to 16383 characters, yet its remainder is skipped properly and the file
    // after it is still found.
    EXPECT_THAT(Scan("%!PS\n%%PlateFile: " + std::string(20000, 'n') + " EPS Local f\n"),
                ElementsAre(std::string(16383, 'n') + " in f"));
    // A bare value of 40000 characters is reported once, and the scan ends there: the later
    // creator must not appear.
    EXPECT_THAT(Scan("%!PS\n%%Creator: " + std::string(40000, 'c') + "\n%%Creator: late\n"), testing::SizeIs(1));
}

TEST(DSCValue, DecodesBareValuesAndStrings)
{
    // A bare value loses its leading blanks and stops at a control character, but keeps the blank
    // before it. An octal escape takes up to three digits: \051 is ")", \0 stops at the "x", and
    // \1011 is "A" followed by "1". A backslash before any other character just disappears, and
    // before a line break it removes the break too.
    const std::vector<std::pair<std::string, std::string>> cases{
        {" \t two words \tcut", "two words "},    {"\x01x", ""},
        {"(a (nested) b) after", "a (nested) b"}, {"(\\051\\0x\\1011\\n\\q\\))", ")\0xA1\nq)"s},
        {"(one \\\r\nline)", "one line"},         {"(unclosed\\", "unclosed"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(DecodeDSCValue(text), expected) << text;
}
