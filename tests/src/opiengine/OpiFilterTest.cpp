/*
 * Runs whole PostScript streams through the OPI filter and the DCS plate selection, with an
 * in-memory host that supplies the files and records output, errors and events. Most tests set the
 * host's options and files, filter a text and compare the output byte for byte, since what the
 * filter does not act on must pass unchanged. Options, files and replaced callbacks stay in force
 * for the later runs of the same test, so the order of the steps within a test matters. The sizes
 * used lie around the places where the filter's window and the host's blocks end. The last tests
 * call the comment parser, the string literal routines and the sibling path function directly.
 */
#include "opiengine/Opi13Record.h"
#include "opiengine/OpiCommentText.h"
#include "opiengine/OpiFileNames.h"
#include "sdk/support/ScopeExit.h"
#include "tests/src/opiengine/OpiFixtures.h"
#include "tests/support/Files.h"
#include "tests/support/SampleTIFF.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <fmt/core.h>
#include <random>

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

using OpiFilter = OpiTest;
using OpiDcs = OpiTest;

// The text "high resolution" occurs only in this file, so finding it in the output proves that a
// proxy was replaced.
const std::string kEps = "%!PS\n%%BoundingBox: 0 0 40 40\n(high resolution) pop\n";

// Gives the same bytes for the same size, because the size is the seed, so a failure can be
// repeated.
std::string Noise(size_t size)
{
    std::minstd_rand random(size);
    std::string bytes(size, '\0');
    // About a third of the bytes come from a percent sign, CR, LF and the literal's closing null,
    // index 3. This makes line ends and the beginnings of comments far more common than in even
    // noise.
    for (char& byte : bytes)
        byte = static_cast<char>(random() % 3 ? random() : "%\r\n"[random() % 4]);
    return bytes;
}

// The text `before` must occur in `text`; if it does not, find() gives npos and insert() throws.
std::string Inserted(std::string text, std::string_view before, std::string_view addition)
{
    return text.insert(text.find(before), addition);
}

TEST_F(OpiFilter, PassesEverythingThroughWhateverTheBlockBoundaries)
{
    // Holds comments that the filter knows, with all three kinds of line end, with complete and
    // incomplete blocks around them. Nothing is to be replaced in this test, so each must come out
    // as it went in.
    const std::string comments =
        "\n%%BoundingBox: (atend)\r\n%%PlateColor: Cyan\r%%IncludeFont: F\n%%IncludeFile: f\n" + Opi13Block("a") +
        Opi20Block("b") + "%%CompFileName: c\n%%EndBinary\nend\n" +
        "%%HeliosIncludeEPS: \"dd\"\n%%EOF\n% Format: PSImage\n%%EndDocument\n";
    // The leads place the comments just before, on and after the edges at 31744 and 32768 bytes
    // and near twice the first. A block size of 1 also splits each comment at every byte.
    for (const size_t lead : {0, 31700, 31743, 32700, 32767, 63480, 100000}) {
        const std::string input = Noise(lead) + comments + Noise(70000) + comments + "%%BoundingBox: 1";
        for (const size_t blockSize : {1, 1000, 32767, 32768}) {
            fHost.blockSize = blockSize;
            // Compares with == inside EXPECT_TRUE so that a failure prints the two sizes and not
            // hundreds of kilobytes of noise.
            EXPECT_TRUE(Filtered(input) == input) << lead << " " << blockSize;
        }
    }
    EXPECT_EQ(Filtered(""), "");
}

TEST_F(OpiFilter, BytesThatACommentCountsPassUnscannedWhereverTheyEnd)
{
    fHost.ReplaceEverything();
    fHost.files["/links/a"] = kEps;
    const std::string proxy = Opi13Block("a");
    const std::string replaced = Filtered(proxy);
    // If both were the same, the checks below could not tell a block that was passed over from one
    // that was scanned.
    ASSERT_NE(replaced, proxy);
    struct Case {
        std::string_view head;
        bool isCounted;
    };
    // Only a count of bytes is passed over; one of lines, or no number, leaves the data to the scan.
    const Case cases[] = {{"%%BeginBinary: {}\n", true},
                          {"%%BeginData: {}\r\n", true},
                          {"%%BeginData: {} Binary Bytes\r", true},
                          {"%%BeginData: {} Hex Lines\n", false},
                          {"%%BeginBinary: {}x\n", false},
                          {"%%BeginBinary:\n{}\n", false}};
    // Where the counted bytes end: at the ends of the window, of the blocks read and of the blocks passed.
    for (const size_t end : {32768, 32769, 65536, (1 << 20) + 32768, (1 << 20) + 65537}) {
        for (const Case& test : cases) {
            const std::string lead = Noise(500) + "\n";
            size_t size = end;
            // The length of the head depends on the digits of the count that it holds, so the
            // first round works with a guess and the second settles it. For 32768 and the first
            // head: 32768 - 501 - 21 = 32246, five digits as in the guess.
            for (int round = 0; round < 2; ++round)
                size = end - lead.size() - fmt::format(fmt::runtime(test.head), size).size();
            // The line feed in front puts the proxy at the start of a line, where a scan would
            // find it, and the one at the end does the same for %%EndBinary. These two bytes are
            // the 2 taken from the noise.
            const std::string data = "\n" + proxy + Noise(size - proxy.size() - 2) + "\n";
            const std::string section = lead + fmt::format(fmt::runtime(test.head), data.size()) + data;
            ASSERT_EQ(section.size(), end);
            for (const size_t blockSize : {size_t(1000), size_t(32768), MemoryOpiHost::kNoLimit}) {
                fHost.blockSize = blockSize;
                const std::string output = Filtered(section + "%%EndBinary\n" + proxy + "end");
                const std::string passed = output.substr(0, std::min(output.size(), end));
                EXPECT_EQ(passed == section, test.isCounted) << test.head << end << " " << blockSize;
                // Whether or not the data were counted, scanning has to resume right after them:
                // the second proxy is replaced in every case.
                EXPECT_TRUE(output.ends_with("%%EndBinary\n" + replaced + "end")) << test.head << end;
            }
        }
    }
    // A count beyond the end of the input takes the rest of it.
    for (const size_t blockSize : {size_t(1000), MemoryOpiHost::kNoLimit}) {
        fHost.blockSize = blockSize;
        const std::string input = "%%BeginBinary: 99999999\n" + proxy + Noise(40000);
        EXPECT_TRUE(Filtered(input) == input);
    }
}

// A host that shows the input whole copies what lies between the comments that the run acts on, and the output is as
// the run's own window makes it, also where a span ends at the edge of a part that is scanned at once.
TEST_F(OpiFilter, TheHostCopiesTheSpansBetweenTheCommentsThatTheRunActsOn)
{
    fHost.ReplaceEverything();
    fHost.files["/links/a"] = kEps;
    fHost.files["/links/f"] = kEps;
    std::string text;
    // Nine megabytes of lines, half of which begin like a continuation comment, which the run must
    // not stop at.
    for (int line = 0; text.size() < (9 << 20); ++line)
        text += fmt::format("{} {} moveto % {}\n%%+ not a comment that counts\n", line, line % 7, line);
    // The eight bytes counted are the line feed and "%%Inclu", so the start of the include comment
    // lies inside them and the line must not be taken for one.
    const std::string counted = "%%BeginBinary: 8\n\n%%IncludeFile: f\n";
    // `uncopied` is the number of places in the input at which the run has to step in itself,
    // which bounds how much the host may leave uncopied.
    const struct {
        std::string input;
        size_t uncopied;
    } cases[] = {
        {text, 0},
        {"%%BoundingBox: 0 0 1 1\r\n" + text + Opi13Block("a") + text + "%%IncludeFile: f\n" + text, 3},
        {text.substr(0, (4 << 20) - 70000) + Opi13Block("a") + text.substr(0, 4 << 20) + "%%IncludeFile: f\r" + "x", 2},
        {text.substr(0, (4 << 20) + 1) + "%%IncludeFile: f\n" + text, 1},
        {text + counted + text.substr(0, 100000) + " %%IncludeFile: f\n", 1},
        {text.substr(0, 70000) + "\r%%IncludeFile: f\r\n" + text.substr(0, 1 << 20), 2},
    };
    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto& [input, uncopied] = cases[index];
        // The run without a shown input gives the expected output, so the two ways through the
        // filter are checked against each other.
        fHost.mapsInput = false;
        const std::string expected = Filtered(input);
        fHost.mapsInput = true;
        ASSERT_TRUE(Filtered(input) == expected) << index;
        // Each place, and the end of the input, may cost 2 << 16 = 131072 bytes that go through
        // the window. With three places, all but 524288 bytes must have been copied by the host.
        EXPECT_GE(fHost.copiedBytes, input.size() - (uncopied + 1) * (2 << 16)) << index;
    }
}

// Memory of the input that goes away under the run, as a mapped file's does when another program cuts the file short,
// stops the host's copy and leaves the rest to the run's own window, which reads on as the host gives the input.
TEST_F(OpiFilter, AnInputWhoseMemoryGoesAwayIsReadOnThroughTheWindow)
{
    fHost.ReplaceEverything();
    fHost.files["/links/f"] = kEps;
    std::string text;
    for (int line = 0; text.size() < (9 << 20); ++line)
        text += fmt::format("{} {} lineto\n", line % 100, line % 90);
    const std::string input = text + "%%IncludeFile: f\n" + text;
    const std::string expected = Filtered(input);
    const ScratchFolder folder;
    // The file is cut to nothing, within the first part, further on, and four bytes into the
    // include comment, so that the comment is split between memory that is there and memory that
    // is gone.
    for (const size_t kept : {size_t(0), size_t(100000), size_t(6 << 20), text.size() + 4}) {
        const int file = open(folder.Write("input.ps", input).c_str(), O_RDWR);
        ASSERT_GE(file, 0);
        // The mapping must be shared and made at full size before the file is cut; touching pages
        // past the new end then raises a bus error.
        void* const memory = mmap(nullptr, input.size(), PROT_READ, MAP_SHARED, file, 0);
        ASSERT_NE(memory, MAP_FAILED);
        const ScopeExit unmap([&] {
            munmap(memory, input.size());
            close(file);
        });
        ASSERT_EQ(ftruncate(file, off_t(kept)), 0);
        fHost.mapsInput = true;
        // Only the memory shown to the host shrinks. The string that is filtered stays whole, so
        // the output must equal that of an undisturbed run.
        fHost.shownInput = {static_cast<const char*>(memory), input.size()};
        EXPECT_TRUE(Filtered(input) == expected) << kept;
        // The view is dropped before the scope ends and unmaps the memory, so the host is not left
        // with a dangling view.
        fHost.shownInput = {};
    }
}

TEST_F(OpiFilter, FindsCommentsAndBlockEndsAtEveryPlaceInTheWindow)
{
    // With both options on, the block is removed and nothing takes its place, although the file is
    // there.
    fHost.options.replaceOpi13 = fHost.options.stripProxies = true;
    fHost.files["/links/a"] = kEps;
    for (const size_t edge : {31744, 32768}) {
        // The size moves by one byte at a time, so each part of the block's beginning falls on the
        // edge once; the filler within the block moves its end in the same way.
        for (size_t size = edge - 200; size < edge + 20; ++size) {
            const std::string filler = std::string(size, 'x') + "\n";
            // The inner object has its own %%EndObject, which must not close the outer one. The
            // second %%EndObject has a space before it and so does not begin a line and does not
            // count.
            const std::string nested = "%%BeginObject: inner\n" + filler + "%%EndObject\n %%EndObject\n";
            const std::string block = Inserted(Opi13Block("a"), "%%EndData", nested);
            ASSERT_TRUE(Filtered(filler + block + "after") == filler + "after") << size;
            // Without a line end after the filler, the block's first comment stands in the middle
            // of a line, and the whole block passes untouched.
            const std::string midLine = std::string(size, 'x') + Opi13Block("a");
            ASSERT_TRUE(Filtered(midLine) == midLine) << size;
        }
    }
}

TEST_F(OpiFilter, AcceptsEveryWellFormedOpi20Block)
{
    // Forty inks on continuation lines, more than the filter writes back.
    std::string manyInks = "%%ImageInks: monochrome 40";
    for (int i = 0; i < 40; ++i)
        manyInks += fmt::format("\n%%+ (Ink number {}) 0.5", i);
    // The version may be 3.1, the last line may lack its line end, and noise may fill the included
    // image. All of these are well formed and must be replaced once replacement is on.
    const std::string blocks[] = {
        "%%BeginOPI: 2.0\n%%ImageFileName: a\n%%EndOPI",
        "%%BeginOPI: 3.1\r\n%%ImageFileName: a\r\n%%ImageDimensions: 100 50\r\n%%ImageCropRect: 0 0 100 "
        "50\r\n%%EndOPI\r\n",
        "%%BeginOPI: 2.0\n%%ImageFileName: a\n%%BeginIncludedImage\n" + Noise(50000) + "\n%%EndOPI\n",
        Opi20Block("a", manyInks + "\n"),
    };
    fHost.files["/links/a"] = kEps;
    for (const std::string& block : blocks)
        EXPECT_TRUE(Filtered(block) == block) << block.substr(0, 80);
    fHost.ReplaceEverything();
    for (const std::string& block : blocks)
        EXPECT_THAT(Filtered(block + "\nafter"), testing::AllOf(HasSubstr("high resolution"), EndsWith("after")));
    // Looks at the output of the last block in the list. Of the 40 inks the first 12 are written,
    // with the count changed to match, three to a line.
    EXPECT_THAT(
        fHost.output,
        HasSubstr("%%ImageInks: monochrome 12 (Ink number 0) 0.5 (Ink number 1) 0.5 (Ink number 2) 0.5 \r%%+ "));
    EXPECT_THAT(fHost.output, HasSubstr("(Ink number 11) 0.5 \rgsave 40 40 scale\n"));
}

TEST_F(OpiFilter, MalformedCommentsEndThePassEvenWithReplacementOff)
{
    // The faults include a block without a file name, one that is never closed, an ink count of
    // zero, dimensions without a crop rectangle, a rectangle 101 wide in an image 100 wide, an
    // empty or overlong name and a quotation mark without its partner.
    const std::string comments[] = {
        "%QDZImageFileName: a\n%%BeginObject: image\n%QDZImagePosition: 0 0 0 1 1 1 1 0\n",
        "%%BeginOPI: 2.0\n%%EndOPI\n",
        "%%BeginOPI: 2.0\n%%ImageFileName: a\n",
        Opi20Block("a", "%%ImageInks: monochrome 0\n"),
        Opi20Block("a", "%%ImageInks: duotone\n"),
        Opi20Block("a", "%%ImageDimensions: 100 50\n"),
        Opi20Block("a", "%%ImageDimensions: 100 50\n%%ImageCropRect: 0 0 101 50\n"),
        "%%PlateColor:\n",
        "%%PlateColor: " + std::string(104, 'p') + "\n",
        "%%CompFileName: " + std::string(4096, 'n') + "\n",
        "%%HeliosIncludeEPS: \"open\n",
        "%%HeliosRefID: gray\"\n",
    };
    for (const std::string& comment : comments) {
        EXPECT_EQ(fHost.Filter("before\n" + comment + "after\n"), kOpiCorruptFileError) << comment;
        // What came before the comment has been written, and nothing of the comment or after it.
        EXPECT_EQ(fHost.output, "before\n");
        EXPECT_THAT(fHost.errors, ElementsAre(kOpiCorruptFileError));
    }
}

TEST_F(OpiFilter, AReplacedBlockThatNeverClosesIsClosedAndReported)
{
    fHost.ReplaceEverything();
    fHost.files["/links/a"] = kEps;
    const std::string block = Opi13Block("a");
    // The replacement is already in the output when the end of the input is met, so the run still
    // writes the closing "restore" and then returns the error.
    EXPECT_EQ(fHost.Filter(block.substr(0, block.find("%%EndObject"))), kOpiCorruptFileError);
    EXPECT_THAT(fHost.output, EndsWith("restore\r"));
    // An %%EndObject in front of %%BeginObject closes the block at once, and what follows is
    // ordinary text again.
    EXPECT_THAT(Filtered(Inserted(block, "%%BeginObject", "%%EndObject\nafter\n")), HasSubstr("restore\rafter\n"));
}

TEST_F(OpiFilter, ABlockTakesNothingFromTheNext)
{
    fHost.ReplaceEverything();
    // Blocks a and c end before they are complete, and b and d follow them directly. Each must be
    // decided by its own comments alone; had anything stayed behind, the entries for a and c, or
    // those after them, would differ.
    const std::string input = Inserted(Opi13Block("a"), "%%BeginObject",
                                       "%%EndObject\n%QDZImageFileName: b\n"
                                       "%QDZImagePosition: 0 0 0 1 1 1 1 0\n") +
                              "%%BeginOPI: 2.0\n%%ImageFileName: c\n%%ImageInks: monochrome 2 Gold 1\n%%EndOPI\n" +
                              Opi20Block("d");
    EXPECT_EQ(Filtered(input), input);
    EXPECT_THAT(fHost.events, ElementsAre("decide a:0", "decide b:3", "decide c:0", "decide d:3"));
}

TEST_F(OpiFilter, KeepsTheProxyOfAMissingOrUnusableFile)
{
    fHost.ReplaceEverything();
    fHost.files["/links/text"] = "neither an image nor an EPS";
    const std::string input = Opi13Block("gone") + Opi13Block("text");
    // Both proxies stay word for word, yet the two blocks give just one error between them.
    EXPECT_EQ(Filtered(input), input);
    EXPECT_THAT(fHost.errors, ElementsAre(kOpiNotReplaceableError));
    EXPECT_EQ(fHost.Filter(Opi20Block("text")), kOpiKeepProxy);
    // The answer must be the same when the files are looked at ahead of the output pass.
    fHost.options.prescanReferences = true;
    EXPECT_EQ(Filtered(input), input);
}

TEST_F(OpiFilter, APrescanDecidesOnceBeforeTheOutputPass)
{
    fHost.ReplaceEverything();
    // The suffixes are separated by null characters. The name "a.lr" loses its suffix, which is
    // why the events show plain "a" for it.
    fHost.options.proxySuffixes = {".x\0.lr"};
    fHost.files = {{"/links/a", kEps}, {"/links/F", "font"}};
    const std::string input =
        Opi13Block("a.lr") + "%%IncludeFont: F\n" + Opi20Block("a") + "%%PlateColor: Cyan\n" + "%%IncludeFile: gone\n";
    const std::string direct = Filtered(input);
    fHost.options.prescanReferences = true;
    EXPECT_EQ(Filtered(input), direct);
    // One event lists all four references: the host is asked once for the whole input, not once
    // for each reference as without the prescan. The output has to be the same either way.
    EXPECT_THAT(fHost.events, ElementsAre("decide a:1 F:0 a:3 gone:0"));

    // Nothing is left to write, but the host is still asked the same question.
    fHost.options.writeReplacements = fHost.options.writeOpi13Comments = fHost.options.writeOpi20Comments = false;
    EXPECT_EQ(Filtered(input), "");
    EXPECT_THAT(fHost.events, ElementsAre("decide a:1 F:0 a:3 gone:0"));
}

TEST_F(OpiFilter, WithoutReplacementsOnlyCommentsAreWritten)
{
    fHost.ReplaceEverything();
    fHost.options.writeReplacements = false;
    fHost.options.useResolvedPaths = true;
    // The gray image is 2 by 2 pixels, while the comments below speak of a proxy of 20 by 20, so
    // the crop has to be scaled.
    fHost.files = {{"/links/gray", RasterEps{.data = "abcd"}.Bytes()}, {"/links/eps", kEps}};
    // The crop 0 5 10 20 shrinks by 2 / 20 to 0 0.5 1 2. The comment for whole numbers rounds it
    // to 0 1 1 2, and the fixed one keeps the fraction. The escaped parenthesis in the colour's
    // name must still be escaped in both versions of the comments.
    EXPECT_EQ(
        Filtered(Opi13Block("gray", "%QDZImageID: id 7\n%QDZImageDimensions: 20 20\n%QDZImageCropRect: 0 5 10 20\n"
                                    "%QDZImageColor: 0 .5 1 0 (Or\\(ange)\n%QDZImageOverprint: True\n")),
        "%QDZImageFileName: /links/gray\r%QDZImageID: id 7\r%QDZImageDimensions: 2 2\r%QDZImageCropRect: 0 1 1 2\r"
        "%QDZImageCropFixed: 0 0.5 1 2\r%QDZImagePosition: 0 0 0 40 40 40 40 0\r%QDZImageColorType: Spot\r"
        "%QDZImageColor: 0 0.5 1 0 (Or\\(ange)\r%QDZImageTint: 1\r%QDZImageOverprint: true\r"
        "%QDZImageTransparency: true\r%%BeginObject: image\r%%BeginOPI: 2.0\r%%ImageFileName: (/links/gray)\r"
        "%%MainImage: id 7\r%%ImageDimensions: 2 2\r%%ImageCropRect: 0 0.5 1 2\r%%ImageOverprint: true\r"
        "%%ImageInks: monochrome 1 (Or\\(ange) 1.00000000\r%%EndIncludedImage\r%%EndOPI\r%%EndObject\r");
    // The expression accepts only lines that begin with a percent sign and end with CR, so neither
    // PostScript of the file nor text of the proxy may slip through.
    for (const std::string& input : {Opi13Block("eps"), std::string("%%CompFileName: gray\n%%EndBinary\n"),
                                     std::string("%%CompFileName: eps\n%%EndBinary\n")})
        EXPECT_THAT(Filtered(input), testing::MatchesRegex("(%[^\r]*\r)+"));
}

TEST_F(OpiFilter, Opi20CommentsAreWrittenAgainInFrontOfTheCommentsThatFollowThem)
{
    fHost.ReplaceEverything();
    fHost.options.writeReplacements = false;
    fHost.files = {{"/links/gray", RasterEps{.data = "abcd"}.Bytes()}};
    // What follows the last of the comments that are written again stays in the block.
    const std::string comments = "%%Note: before\n%%MainImage: id 7\n%%ImageOverprint: True\n%%Distilled\n"
                                 "%%TIFFASCIITag: 270 (two\n%%+ lines)\n%%Note: after\n";
    const std::string written = Filtered(Opi20Block("gray", comments));
    EXPECT_THAT(written, testing::StartsWith("%%BeginOPI: 2.0\r%%ImageFileName: (gray)\r%%MainImage: id 7\r"
                                             "%%ImageOverprint: true\r"));
    // The search runs over the note and the code after it. If it failed, the head would be the
    // whole output and the checks on it would mean little, which is why the sizes are compared
    // below.
    const std::string head = written.substr(0, written.find("%%Note: after\ngsave 40 40 scale\n"));
    EXPECT_THAT(head, testing::AllOf(testing::Not(HasSubstr("before")), testing::Not(HasSubstr("TIFF")),
                                     testing::Not(HasSubstr("Distilled")), testing::EndsWith("\r")));
    EXPECT_NE(head.size(), written.size());
    EXPECT_THAT(fHost.events, ElementsAre("decide gray:3"));
    // The composite image overprints as its comment said.
    fHost.options.writeReplacements = true;
    for (const char* overprints : {"true", "false"}) {
        EXPECT_THAT(Filtered(Opi20Block("gray", fmt::format("%%ImageOverprint: {}\n", overprints))),
                    HasSubstr(fmt::format("/setoverprint where {{pop {} setoverprint}} if\r", overprints)));
    }
}

TEST_F(OpiFilter, IncludesFontsAndFilesInPlaceOfTheirLines)
{
    fHost.ReplaceEverything();
    // The font has no line end, so a CR must be added to keep the next line apart from it. The
    // other file has a DOS header, of which nothing may reach the output.
    fHost.files = {{"/links/My Font", "font %no line end"}, {"/links/f", WithDosHeader("%%BoundingBox: 0 0 1 1")}};
    // Only the font resource is included, a procset line stays. A trap comment without a name and
    // a font that does not exist stay too.
    EXPECT_EQ(Filtered("%%IncludeResource: font My Font\n1\n%%IncludeResource: procset f\n%%IncludeFile: f\n2\n"
                       "%QDZTrapFileName:\n%QDZTrapFileName: f\n%%IncludeFont: gone\n"),
              "font %no line end\r1\n%%IncludeResource: procset f\n%%BoundingBox: 0 0 1 1\r2\n"
              "%QDZTrapFileName:\n%%BoundingBox: 0 0 1 1\r%%IncludeFont: gone\n");
    // Unlike the trap comment, an include without a name is an error.
    EXPECT_EQ(fHost.Filter("%%IncludeFile:\n"), kOpiCorruptFileError);

    // A font that is there but cannot be read ends the pass where its line was.
    fHost.callbacks.readResource = [](void*, void*, uint32_t, uint32_t*) -> OpiCode { return 9; };
    EXPECT_EQ(fHost.Filter("1\n%%IncludeFont: My Font\n2\n"), kOpiResourceReadError);
    EXPECT_EQ(fHost.output, "1\n");
    // A failing open is a read error like a failing read, and is not taken for a font that does
    // not exist, whose line would stay.
    fHost.callbacks.openResource = [](void**, const char*) -> OpiCode { return 9; };
    EXPECT_EQ(fHost.Filter("1\n%%IncludeFont: My Font\n2\n"), kOpiResourceReadError);
    EXPECT_THAT(fHost.errors, ElementsAre(kOpiResourceReadError));
}

TEST_F(OpiFilter, NestedRunsFilterIncludedFilesToTheDepthAllowed)
{
    fHost.ReplaceEverything();
    fHost.files["/links/self"] = "%!PS\n%%BoundingBox: 0 0 1 1\n%%IncludeFile: self\n%end";
    for (const uint32_t depth : {0, 1, 3}) {
        fHost.options.maxNestingDepth = depth;
        std::string expected = "%%IncludeFile: self\n";
        // Builds the text from the inside out: the innermost copy keeps its include line, and each
        // level wraps one more copy around it. Depth 0 still includes the file once, and depth 3
        // gives four copies. The CR is added because the file ends without a line end.
        for (uint32_t i = 0; i <= depth; ++i)
            expected = "%!PS\n%%BoundingBox: 0 0 1 1\n" + expected + "%end\r";
        EXPECT_EQ(Filtered("%%IncludeFile: self\n"), expected);
    }
}

TEST_F(OpiFilter, OnlyTheOuterRunChangesThePlateAndNestedRunsReachTheHost)
{
    fHost.ReplaceEverything();
    fHost.options.reportPlates = true;
    fHost.options.maxNestingDepth = 2;
    // The page names yellow and then refers to a DCS file that has a plate for magenta only. If
    // the nested comment changed the plate, the magenta data would not be found.
    fHost.files = {{"/links/page", "%!PS\n%%BoundingBox: 0 0 1 1\n%%PlateColor: Yellow\n" + Opi13Block("dcs")},
                   {"/links/dcs", "%!PS\n%%BoundingBox: 0 0 1 1\n%%MagentaPlate: m\ncomposite\n"},
                   {"/links/m", "magenta data\n"}};
    EXPECT_THAT(Filtered("%BeginSeparation: magenta\n%%IncludeFile: page\n"), HasSubstr("def\rmagenta data\n"));
    EXPECT_THAT(fHost.events, ElementsAre("decide page:0", "decide dcs:3", "begin magenta", "end magenta"));
}

TEST_F(OpiFilter, TheHostCanRefuseOrCancelARun)
{
    // The host's own code comes back unchanged as the result, and what was written before the
    // cancellation stays written.
    fHost.callbacks.getCancelCode = [](void*) { return 77; };
    EXPECT_EQ(fHost.Filter("a\n%%BoundingBox: 0 0 1 1\n"), 77);
    EXPECT_EQ(fHost.output, "a\n");
    // The cancel callback is still in place, so this also shows that a refusal comes first and
    // that nothing is written.
    fHost.callbacks.beginRun = [](void*, bool) { return false; };
    EXPECT_EQ(fHost.Filter("a\n"), kOpiRunRefusedError);
    EXPECT_EQ(fHost.output, "");
    // A host that answers an error with "no error" cannot turn the failure into success; the run
    // returns an unknown error instead.
    fHost.callbacks.reportError = [](void*, OpiCode, const OpiErrorInfo*) { return kOpiNoError; };
    EXPECT_EQ(fHost.Filter("a\n"), kOpiUnknownError);
}

TEST_F(OpiFilter, ProgressIsAPercentageOnlyWhenTheSizeIsKnown)
{
    // The callback is a plain function pointer, so its lambda cannot capture and needs a static.
    // It is cleared because it would outlive a first run of the test.
    static std::vector<uint64_t> overall;
    fHost.callbacks.progress = [](void*, const OpiProgressInfo* info) { overall.push_back(info->overall); };
    overall.clear();
    Filtered(std::string(40000, 'x'));
    fHost.options.inputSize = 40000;
    Filtered(std::string(40000, 'x'));
    // Without a size the values are bytes, 31744 after the first step and then the whole 40000.
    // With the size known they become 31744 * 100 / 40000 = 79, rounded down, and 100.
    EXPECT_THAT(overall, ElementsAre(31744, 40000, 79, 100));
}

TEST_F(OpiFilter, EveryFailedAllocationOrWriteEndsTheRunWithoutALeak)
{
    fHost.ReplaceEverything();
    fHost.options.hexImageData = fHost.options.prescanReferences = true;
    fHost.options.maxNestingDepth = fHost.options.downSampleResolution = 1;
    // The files are chosen to reach many allocations: hexadecimal and LZW image data, separate
    // colour planes, plates in other files, a font, and OPI blocks within a DCS file.
    fHost.files = {
        {"/links/gray", RasterEps{.data = "abcd", .hex = true, .prolog = "/m {moveto}\nclip\n", .points = 72}.Bytes()},
        {"/links/plates", "%!PS\n%%BoundingBox: 0 0 1 1\n%%CyanPlate: gray\n"},
        {"/links/dcs", "%!PS\n%%BoundingBox: 0 0 1 1\n%%CyanPlate: c\n%%BlackPlate: k\n" + Opi20Block("gray")},
        {"/links/F", "font"},
        {"/links/tiff", SampleTIFF{.photometric = SampleTIFF::kInks, .channels = 4, .width = 9, .height = 7}.Bytes(
                            {"-c", "lzw", "-r", "2", "-p", "separate"})}};
    const std::string input =
        Opi13Block("gray") + Opi13Block("dcs") + Opi13Block("plates") + "%%IncludeFont: F\n" + Opi20Block("tiff");
    const std::string whole = Filtered(input);
    // Proves that the run got as far as replacing the last reference, so the loops below go
    // through all of the work.
    ASSERT_THAT(whole, HasSubstr("%%ImageFileName: (tiff)\r"));
    // The comma sets the limit before each run. One more allocation is allowed each time, so each
    // in turn is the first to fail, until the run succeeds and its output must be complete.
    for (size_t allowed = 0; fHost.allocationsLeft = allowed, fHost.Filter(input) != kOpiNoError; ++allowed) {
        ASSERT_THAT(fHost.errors, ElementsAre(testing::AnyOf(kOpiOutOfMemoryError, kOpiReaderOutOfMemoryError)));
        ASSERT_TRUE(fHost.IsClean()) << allowed;
    }
    EXPECT_EQ(fHost.output, whole);
    fHost.allocationsLeft = MemoryOpiHost::kNoLimit;
    // Steps of 7 bytes keep the number of runs down. Output that was cut short must be an exact
    // beginning of the whole.
    for (fHost.outputLimit = 0; fHost.outputLimit < whole.size(); fHost.outputLimit += 7) {
        ASSERT_EQ(fHost.Filter(input), kOpiWriteError);
        ASSERT_TRUE(whole.starts_with(fHost.output));
    }
}

/// A file of one line for each of the composite, cyan and gold, whose offsets count `lead` bytes before it. The
/// plates are EPS sections of their own, each beginning with "%!", or only their lines.
std::string SingleFileDcs(size_t lead, std::string_view plateStart = "%!")
{
    const std::string cyan = fmt::format("{}cyan\n", plateStart), gold = fmt::format("{}gold\n", plateStart);
    // The offsets are padded to five digits, so header(0) is as long as the final header and can
    // be measured first. With "%!" the header is 82 bytes and each plate 7: cyan starts at 82 and
    // gold at 89, or at 122 and 129 with a lead of 40.
    const auto header = [&](size_t start) {
        return fmt::format("%!PS\n%%PlateFile: (Cyan) EPS #{:05} {}\n%%PlateFile: (Gold) EPSF #{:05} {}\ncomposite\n",
                           start, cyan.size(), start + cyan.size(), gold.size());
    };
    return header(lead + header(0).size()) + cyan + gold;
}

TEST_F(OpiDcs, OneFileGivesEachPlateItsOwnSection)
{
    fHost.options.reportPlates = true;
    // Offsets count from the start of the file; a DOS file whose first plate shows "%!" only at its offset from the
    // start of the PostScript counts from there. Where neither shows it, they count from the start of the file.
    const struct {
        std::string file;
        std::string_view plateStart;
    } cases[] = {
        {SingleFileDcs(0), "%!"},
        {WithDosHeader(SingleFileDcs(40)), "%!"},
        {WithDosHeader(SingleFileDcs(0)), "%!"},
        {WithDosHeader(SingleFileDcs(40, "")), ""},
    };
    for (const auto& [file, plateStart] : cases) {
        fHost.files["/d/main"] = file;
        // Selects the plate, prints the file and returns the output. The events checked afterwards
        // belong to the latest run only.
        const auto printed = [&](OpiPlate plate, std::string_view name) {
            fHost.SelectPlate(plate, name);
            EXPECT_EQ(fHost.ProcessDcsFile("/d/main"), kOpiNoError);
            return fHost.output;
        };
        const std::string composite = printed(OpiPlate::kComposite, "");
        EXPECT_THAT(composite, testing::AllOf(testing::StartsWith("%!PS\n"), EndsWith("composite\n")));
        EXPECT_THAT(fHost.events, IsEmpty());
        EXPECT_EQ(printed(OpiPlate::kCyan, "cyan"), fmt::format("{}cyan\n", plateStart)) << file;
        EXPECT_EQ(printed(OpiPlate::kOther, "GOLD"), fmt::format("{}gold\n", plateStart)) << file;
        EXPECT_THAT(fHost.events, ElementsAre("begin GOLD", "end GOLD"));
        // For a plate that the file does not have, the composite is printed behind a procedure set
        // that knocks out, and the events mark the plate as missing.
        EXPECT_THAT(printed(OpiPlate::kYellow, "yellow"),
                    testing::AllOf(testing::StartsWith("% Pagewell procedure set C3SEP"),
                                   testing::HasSubstr("(OPIENG DCS Knockout) /spot masksetup\r"), EndsWith(composite)))
            << "the composite only knocks out";
        EXPECT_THAT(fHost.events, ElementsAre("begin yellow missing", "end yellow missing"));
    }
}

TEST_F(OpiDcs, PlateFilesAreSoughtOnlyBesideTheComposite)
{
    fHost.options.reportPlates = true;
    // The files outside the folder and the one named ".." are bait: their text would appear in the
    // output if a plate's name were followed as a path.
    fHost.files = {{"d/c", "cyan\n"}, {"d/../secret", "secret\n"}, {"../secret", "secret\n"}, {"d/..", "folder\n"}};
    fHost.SelectPlate(OpiPlate::kCyan, "cyan");
    const auto printed = [&](std::string_view comments) {
        fHost.files["d/main"] = fmt::format("%!PS\r\n{}\r\ncomposite\n", comments);
        EXPECT_EQ(fHost.ProcessDcsFile("d/main"), kOpiNoError);
        return fHost.output;
    };
    // Names with folders in Macintosh or DOS form are cut down to "c", which is then sought in the
    // folder of the composite.
    for (const char* comments : {"%%BlackPlate: k\n%%CyanPlate: c", "%LINOCyanPlate: Disk:Plates:c",
                                 "%%PlateFile: (Cyan) EPS Local C:\\plates\\c"})
        EXPECT_EQ(printed(comments), "cyan\n") << comments;
    // Plate comments count only in the header, before %%EndComments or the first line of code. One
    // with an unknown type, no name or a remote place names no plate, so the composite is printed.
    for (const char* comments :
         {"%%EndComments\n%%CyanPlate: c", "code\n%%CyanPlate: c", "%%PlateFile: (Cyan) EPSX Local c",
          "%%PlateFile: (Cyan) EPS Local ", "%%PlateFile: (Cyan) EPS Remote c"})
        EXPECT_THAT(printed(comments), EndsWith("composite\n")) << comments;
    EXPECT_THAT(printed("%%CyanPlate: " + std::string(5000, 'c')), EndsWith("composite\n"));
    // The name becomes "d/secret", which does not exist: the run warns and writes nothing. This
    // differs from a comment that names no plate, where the composite is printed.
    EXPECT_EQ(printed("%%CyanPlate: ../secret"), "");
    EXPECT_THAT(fHost.events, ElementsAre("begin cyan", "warn d/secret", "end cyan"));
    // No file name remains after the last slash but "..", so the warning shows the name as the
    // comment gave it.
    EXPECT_EQ(printed("%%PlateFile: (Cyan) EPS Local plates/.."), "");
    EXPECT_THAT(fHost.events, ElementsAre("begin cyan", "warn plates/..", "end cyan"));
}

TEST_F(OpiDcs, SectionsBeyondTheFileAreReadErrors)
{
    fHost.SelectPlate(OpiPlate::kCyan, "Cyan");
    // In the first file the plate does start at byte 37, but only 4 of the 999 bytes exist; they
    // are written before the error. The second offset is 2 to the power of 32, which would become
    // 0 if it were cut to 32 bits and would then print the start of the file.
    const std::pair<std::string, std::string> cases[] = {
        {"%!PS\n%%PlateFile: (Cyan) EPS #37 999\ncyan", "cyan"},
        {"%!PS\n%%PlateFile: (Cyan) EPS #4294967296 4\ncyan", ""},
        {WithDosHeader("%!PS\n", 0xFFFFFFFE), ""},
    };
    for (const auto& [file, written] : cases) {
        fHost.files["/main"] = file;
        EXPECT_EQ(fHost.ProcessDcsFile("/main"), kOpiReadError);
        EXPECT_EQ(fHost.output, written);
    }
    // The first 55 bytes are the DOS header of 40 and 15 of PostScript. A composite that ends
    // before the length in the header is printed as far as it goes, without an error, unlike a
    // plate section.
    fHost.files["/main"] = WithDosHeader("%!PS\ncut short\n0123456789").substr(0, 55);
    EXPECT_EQ(fHost.ProcessDcsFile("/main"), kOpiNoError);
    EXPECT_EQ(fHost.output, "%!PS\ncut short\n");
    EXPECT_EQ(fHost.ProcessDcsFile("/gone"), kOpiOpenFileError);
}

TEST(OpiCommentText, AnOpi13GrayMapHoldsWhatFitsAndIsDroppedWhenMoreComes)
{
    std::string full;
    // Sixteen values to a continuation line make 16 lines, so the values 0 to 255 fill the map
    // exactly.
    for (int i = 0; i < 256; ++i)
        full += fmt::format("{}{}", i % 16 ? " " : "\n%%+ ", i);
    // Fractions are cut off, so 2.5 gives 2. The first value that is negative or no number ends
    // the list but keeps what came before, and a list with none still gives a map, with a count of
    // 0.
    const std::pair<std::string, std::vector<int32_t>> cases[] = {
        {"1 2.5 7\n", {1, 2, 7}},
        {"1 2 -3 4\n", {1, 2}},
        {"9\n%%+ 8\n", {9, 8}},
        {" x 1\n", {}},
    };
    for (const auto& [values, expected] : cases) {
        Opi13Record record;
        ASSERT_FALSE(OpiParseOpi13(record, "%QDZImageGrayMap: " + values));
        ASSERT_TRUE(record.grayMap) << values;
        EXPECT_EQ(std::vector(record.grayMap->values.begin(), record.grayMap->values.begin() + record.grayMap->count),
                  expected)
            << values;
    }
    Opi13Record record;
    OpiParseOpi13(record, "%QDZImageGrayMap:" + full + "\n");
    ASSERT_TRUE(record.grayMap);
    EXPECT_EQ(record.grayMap->count, 256u);
    EXPECT_EQ(record.grayMap->values[255], 255);
    // The 257th value drops the map altogether, also the one that the same record held from the
    // comment before.
    OpiParseOpi13(record, "%QDZImageGrayMap:" + full + " 256\n");
    EXPECT_FALSE(record.grayMap);

    // 3.9 is cut to 3, and 1e10 is held at the largest 32-bit number instead of wrapping. The
    // second resolution is read from the next line although that line has no continuation mark.
    OpiParseOpi13(record, "%QDZImageType: 3.9 1e10\n%QDZImageResolution: 300\n150\n");
    EXPECT_EQ(record.type->samplesPerPixel, 3);
    EXPECT_EQ(record.type->bitsPerSample, INT32_MAX);
    EXPECT_EQ(record.resolution->x, 300);
    EXPECT_EQ(record.resolution->y, 150);
}

TEST(OpiCommentText, StringLiteralsAreReadAndWrittenWithinTheirBounds)
{
    std::string_view text = R"((a (b) \) \101\4\477\n) rest)";
    // Balanced parentheses belong to the string. \101 is the octal code of "A", but \4 has too few
    // digits and \477 is more than a byte holds, so these lose only their backslash.
    EXPECT_EQ(OpiDecodePSString(text, 99), "a (b) ) A4477\n");
    // The view is moved past the closing parenthesis, so a caller can go on reading from there.
    EXPECT_EQ(text, " rest");
    // The limit counts decoded bytes. A string that is never closed gives what there is, including
    // a last backslash that escapes nothing.
    EXPECT_EQ(OpiDecodePSString(text = "(abcdef)", 3), "abc");
    EXPECT_EQ(OpiDecodePSString(text = "(open\\", 99), "open\\");
    EXPECT_EQ(OpiEncodePSString("\xA9(\\", 99), R"((\251\(\\))");
    // "(ab\251)" would take eight characters, which this limit does not allow. The escape is left
    // out whole, and the closing parenthesis is still written.
    EXPECT_EQ(OpiEncodePSString("ab\xA9", 8), "(ab)");
}

TEST(OpiFileNames, ASiblingLiesInTheFolderOfItsBase)
{
    // Only the part of the name after its last separator is kept, whichever system the separator
    // comes from, and it replaces the file name of the base. In "/u/a:b" the colon belongs to the
    // file name, while in "Disk:Folder:main" it separates folders.
    const std::array<const char*, 3> cases[] = {
        {R"(C:\dir\main.eps)", "Plates:main.C", R"(C:\dir\main.C)"},
        {R"(\\server\main)", "/etc/c", R"(\\server\c)"},
        {"/u/a:b", R"(..\c)", "/u/c"},
        {"Disk:Folder:main", "c", "Disk:Folder:c"},
        {"/:main", "c", "/:c"},
        {"main", "../c", "c"},
    };
    for (const auto& [base, name, path] : cases)
        EXPECT_EQ(OpiSiblingPath(base, name).value().View(), path);
    // The folder's 8 characters and the 4090 of the name make 4098, which is too long for a path,
    // so there is no result rather than a shortened one.
    EXPECT_FALSE(OpiSiblingPath("/folder/main", std::string(4090, 'n')));
    // Names that lead to a folder or leave no file name at all give no path.
    for (const char* folder : {"..", "d/..", ".", "c/", "Disk:", ""})
        EXPECT_FALSE(OpiSiblingPath("/folder/main", folder)) << folder;
}

} // namespace
