/*
 * Opens generated EPS files with the reader and checks what it learns from them besides pixels:
 * result codes, ink comments, clip path, screen options and colour profile. Most files come from a
 * RastronixFile with fields set for the case, sometimes with bytes replaced afterwards, and go
 * through Open or OpenBytes into fReader. Clip paths are compared as text, which a PathLog
 * collects from the reader's calls, while PathServices supplies the host's side of combined paths.
 * The ink tests do without the reader and call ScanHeaderComments on a FileHeader.
 */
#include "rxe/header/HeaderComments.h"
#include "tests/src/rxe/ReaderFixtures.h"

#include <fmt/format.h>
#include <random>

namespace RXE {
namespace {

using namespace std::string_literals;
using File = RastronixFile;
using Opening = ReaderTest;
using Profiles = ReaderTest;

const File::Subpath kTriangle{{{0, 0}, {1, 0}, {0.5, -1}}};
// The last line returns to the first corner. Z is left out because one kind of subpath gives the
// same calls without it.
const std::string kTriangleText = "M0,0 L1,0 L0.5,-1 L0,0 ";
// The name has its length in front: \1 for one character, then P. PathBlock gives its resource the
// same name, which is how the reader finds it.
const std::string kClipName = File::Resource(2999, "\1P");

std::string PathBlock(const std::string& records)
{
    return File::Resource(2001, records, "P");
}

/// Writes down every call; as a path finder it delivers a single move.
class PathLog final : public RXEPathFinder {
public:
    bool MoveTo(float x, float y) override { return Note(fmt::format("M{:g},{:g}", x, y)); }
    bool LineTo(float x, float y) override { return Note(fmt::format("L{:g},{:g}", x, y)); }
    bool CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) override
    {
        return Note(fmt::format("C{:g},{:g},{:g},{:g},{:g},{:g}", x1, y1, x2, y2, x3, y3));
    }
    bool ClosePath() override { return Note("Z"); }
    // Assigns where the other calls append, so a finder used again holds just its latest path.
    void Start(double precision) override { text = fmt::format("{:g} ", precision); }
    bool BeginSubpath(bool flag) override { return Note(flag ? "(flag" : "("); }
    // The call is written down before works is looked at, so a refused operation still shows in
    // the text.
    bool EndSubpath(PathOperation operation) override
    {
        return Note(fmt::format("){}", static_cast<int>(operation))) && works;
    }
    void Deliver(RXEPathCallback& callback) override { callback.MoveTo(9, 9); }

    std::string text;
    bool works = true;

private:
    bool Note(const std::string& call)
    {
        text += call + " ";
        return true;
    }
};

/// A host's path that shows what it was made from.
struct EchoPath final : RXEHostPath {
    // Keeps the number of record bytes, not the records. Walk gives it back as the x of a move and
    // the image size as a line.
    EchoPath(ByteSpan records, ImageSize size) : bytes(records.size()), size(size) {}
    bool Walk(RXEPathCallback& callback) override
    {
        return callback.MoveTo(bytes, 0) && callback.LineTo(size.columns, size.rows);
    }

    size_t bytes;
    ImageSize size;
};

// Offers the reader two ways to a combined path. With readsRecords off, NewHostPath returns an
// empty Ref and the reader turns to the finder. The finder is shared, so a test can read its text
// afterwards.
struct PathServices final : RXEPathServices {
    Ref<RXEHostPath> NewHostPath(ByteSpan records, ImageSize size) override
    {
        return readsRecords ? MakeRef<EchoPath>(records, size) : Ref<EchoPath>();
    }
    Ref<RXEPathFinder> NewPathFinder() override { return finder; }

    bool readsRecords = false;
    Ref<PathLog> finder = MakeRef<PathLog>();
};

class Resources : public ReaderTest {
protected:
    // fReader belongs to the base class, so it is replaced in the body, where fServices already
    // has its value.
    Resources() { fReader = MakeRef<RastronixEPSReaderImpl>(true, fServices); }

    // A failed open is reported as a test failure of its own, so "none" means that GetClipPath
    // returned false.
    std::string ClipPathOf(const File& file)
    {
        EXPECT_EQ(Open(file), kRXENoError);
        PathLog log;
        return fReader->GetClipPath(log) ? log.text : "none";
    }

    Ref<PathServices> fServices = MakeRef<PathServices>();
};

TEST_F(Opening, GivesTheHeaderAndClosesTheFile)
{
    const Ref<RXEFileReader> file = FileOf(File{.resolution = 288, .setup = "%ArchImageData: 1\n"}.Bytes());
    ASSERT_EQ(fReader->Open(file, {}), kRXENoError);
    EXPECT_FALSE(file->IsOpen());
    EXPECT_EQ(fReader->GetSize(), (ImageSize{12, 8}));
    // At 288 pixels an inch, 4 pixels make a point, so 12 by 8 pixels give a box of 3 by 2 points.
    EXPECT_EQ(fReader->GetHiResBoundingBox().x2, 3);
    EXPECT_EQ(fReader->GetHiResBoundingBox().y2, 2);
    EXPECT_EQ(fReader->GetDataStart(), "drawpixels");
    EXPECT_TRUE(fReader->IsArchImageData());
    EXPECT_TRUE(fReader->CheckFiles());
    std::remove(file->GetName().c_str());
    EXPECT_FALSE(fReader->CheckFiles());
    EXPECT_EQ(fReader->Open({}, {}), kRXEIOError);
}

// Each case changes one piece of a good file and opens the result with the same reader. After a
// failed open CheckFiles and ReadAll must fail too, so nothing of the file opened before may
// remain usable.
TEST_F(Opening, AnswersTheCodeOfEachFlaw)
{
    const std::string end = "%%EndComments";
    // Some numbers would wrap to valid ones in 32 bits: 4294967308 is 2^32 + 12 and would become
    // the width 12, 4294967297 the offset 1. After the end of the comments a second Creator is
    // ignored, while VectorMaskedImagery and DuotoneInks still count. PlateFile and CyanPlate
    // together are refused in either order.
    const struct {
        std::string from, to;
        RXEResult result;
    } cases[] = {
        {"%!PS", "%!XX", kRXENotEPSError},
        {"Kelvo Rastronix 7.0", "kelvo rastronix", kRXEWrongCreatorError},
        {"%%Creator", "%%Title", kRXENoError},
        {end, "%%End", kRXEBadFormatError},
        {end, end + "\n%%Creator: Other", kRXENoError},
        {end, end + "\n%VectorMaskedImagery", kRXEVectorMaskedError},
        {end, end + "\r%DuotoneInks: 2", kRXEDuotoneError},
        {end, end + std::string(0x1FFFF, '\n'), kRXEBadFormatError},
        {end, "%%DocumentProcessColors: Cyan Black \n" + end, kRXENoError},
        {end, "%%DocumentProcessColors: Cyan Red\n" + end, kRXEBadFormatError},
        {end, "%%DocumentProcessColors: Cyan Black\n%%CyanPlate: image.eps\n" + end, kRXEBadFormatError},
        {end, "%%CMYKCustomColor: 0 0 0 0 Red\n" + end, kRXEBadFormatError},
        {end, "%%PlateFile: (Red) TIFF Local x\n" + end, kRXEBadFormatError},
        {end, "%%PlateFile: (Red) EPS Remote x\n" + end, kRXEBadFormatError},
        {end, "%%PlateFile: (Red) EPS #4294967297 1\n" + end, kRXEBadFormatError},
        {end, "%%PlateFile: (Red) EPS Local x\n%%CyanPlate: x\n" + end, kRXEBadFormatError},
        {end, "%%CyanPlate: x\n%%PlateFile: (Red) EPS Local x\n" + end, kRXEBadFormatError},
        {"12 8 8 3 0 1 1", "12.9 +8 8 2 0 1 1", kRXENoError},
        {"12 8 8 3 0 1 1", "12 8 16 3 0 1 1", kRXEUnsupportedDepthError},
        {"12 8 8 3 0 1 1", "12 8 8 3 0 1 3", kRXENoJPEGDecoderError},
        {"12 8 8 3 0 1 1", "12 8 8 3 0 1 0", kRXEBadFormatError},
        {"12 8 8 3 0 1 1", "12 8 8 3 0 1 8", kRXEBadFormatError},
        {"12 8 8 3 0", "0 8 8 3 0", kRXEBadFormatError},
        {"12 8 8 3 0", "12 0 8 3 0", kRXEBadFormatError},
        {"12 8 8 3 0", "12 8 8 3 -3", kRXEBadFormatError},
        {"12 8 8 3 0", "4294967308 8 8 3 0", kRXEBadFormatError},
        {"12 8 8 3 0", "12 8 8 6 0", kRXEBadFormatError},
        {"12 8 8 3 0", "12 8 8 7 0", kRXEBadFormatError},
        {"\"drawpixels\"", "drawpixels", kRXEBadFormatError},
        {"\"drawpixels\"", "\"\"", kRXEBadFormatError},
        {"\ndrawpixels\n", "\n drawpixels\n", kRXEBadFormatError},
        {"Rastronix: 16", "Rastronix: -16", kRXEBadFormatError},
        {"Rastronix: 16", "Rastronix: 4000000000", kRXEBadFormatError},
        {"Rastronix: 16", "Rastronix: 15", kRXEBadFormatError},
        {"%EndRastronix", "%%BeginICCProfile: (sRGB) 25 Hex ", kRXEBadFormatError},
    };
    const std::string good = File{}.Bytes();
    for (const auto& each : cases) {
        // One replacement is over 131071 characters long, so the trace is cut.
        SCOPED_TRACE(each.to.substr(0, 80));
        EXPECT_EQ(OpenBytes(Replaced(good, each.from, each.to)), each.result);
        EXPECT_EQ(fReader->CheckFiles(), each.result == kRXENoError);
        EXPECT_EQ(ReadAll(3).has_value(), each.result == kRXENoError);
    }
}

// Moves the line that precedes the data byte by byte across offset 32768, so that its name and
// line end get split at each possible place.
TEST_F(Opening, FindsTheDataWhereverTheSearchWindowEnds)
{
    const std::string header = "%!PS\r%%EndComments\r%ImageData: 2 1 8 1 0 1 1 \"go\"\r";
    for (const std::string lineEnd : {"\r", "\n", "\r\n"})
        for (size_t at = 32768 - 10; at < 32768 + 3; ++at) {
            // The spaces fill the file up to offset at. The image has 2 by 1 pixels, so its data
            // is the two bytes NUL and newline, and neither may be taken for part of the line end.
            // The s suffix keeps the leading NUL.
            ASSERT_EQ(OpenBytes(header + std::string(at - header.size(), ' ') + "\rgo" + lineEnd + "\0\n"s),
                      kRXENoError);
            EXPECT_EQ(ReadAll(1), "\0\n"s) << at;
        }
}

TEST_F(Opening, NotesACIEBasedSpaceUnlessAProfileStandsInOrGrayIsIgnored)
{
    const auto uses = [this](File file) {
        file.setup = "/CIEBasedABC pop\n";
        return Open(file) == kRXENoError && fReader->UsesCIEBased();
    };
    EXPECT_TRUE(uses({}));
    EXPECT_FALSE(uses({.profile = "profile"}));
    EXPECT_FALSE(uses({.mode = File::kGray}));
    // With false as its first argument the reader counts the space in a gray file too.
    fReader = MakeRef<RastronixEPSReaderImpl>(false);
    EXPECT_TRUE(uses({.mode = File::kGray}));
}

TEST_F(Opening, SurvivesDamageAnywhere)
{
    // The fixed seed gives the same damage in each run, so a failing round can be repeated.
    std::mt19937 random(1);
    for (const File& file : {File{.encoding = File::kBase85, .clipPath = {kTriangle}, .profile = "profile"},
                             File{.rows = 2, .inks = File::ProcessInks({{"Gold", {}}}), .clipPath = {kTriangle}}}) {
        const std::string good = file.Bytes();
        int opened = 0;
        for (int round = 0; round < 300; ++round) {
            // Every fourth round cuts the file, to 1 byte at least, since the next line takes a
            // remainder by its size.
            std::string bytes = round % 4 ? good : good.substr(0, 1 + random() % good.size());
            // The literal has ten characters; index 10 picks its closing NUL.
            bytes[random() % bytes.size()] = "019F%(\\\n-~"[random() % 11];
            if (OpenBytes(bytes) != kRXENoError)
                continue;
            ++opened;
            PathLog log;
            fReader->GetClipPath(log);
            fReader->GetICCProfile();
            Read({0, 0, 1, 1}, InkTable::kMaxInks);
        }
        // Makes sure that enough damaged files get past the open to reach the calls above.
        EXPECT_GT(opened, 50);
    }
}

TEST(InkComments, KeepEscapedNamesExactOffsetsAndTheLastColour)
{
    FileHeader header;
    // Both colour comments spell the same name, so they make one ink and the later colour wins. An
    // octal escape ends after three digits or before the first character that is not an octal
    // digit: \78 and \0078 both give code 7 followed by the character 8.
    ASSERT_EQ(ScanHeaderComments(header, "%%CMYKCustomColor: 1 1 1 1 (A\\051\\t(b)\\\\\\78)\r\n"
                                         "%%PlateFile: (Cyan)\tEPS #16777217 4294967295\n"
                                         "%%+ (Magenta) EPS #1 1\n"
                                         "%%CMYKCustomColor: .5 0 -1. +0.25 (A\\)\\11(b)\\\\\\0078)\n"
                                         "%%EndComments"),
              kRXENoError);
    // The two are the custom ink and Cyan; the %%+ line adds no Magenta.
    ASSERT_EQ(header.inks.Count(), 2u);
    EXPECT_EQ(header.inks[0].name, "A)\t(b)\\\a8");
    EXPECT_EQ(header.inks[0].cmyk, (CMYK{0.5, 0, -1, 0.25}));
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so the offset must not
    // pass through one.
    EXPECT_EQ(header.inks[1].location.offset, 16777217u);
    EXPECT_EQ(header.inks[1].location.length, 4294967295u);
}

TEST(InkComments, DropWhatIsSaidOfAThirtyThirdInk)
{
    std::string text;
    for (int ink = 0; ink < 33; ++ink)
        text += fmt::format("%%CMYKCustomColor: 0 0 0 0 ({})\n", ink);
    FileHeader header;
    // The list is full after 32 names. The plate of Cyan, which has no entry, is dropped without
    // an error, and its file name must not end up at an ink already there.
    ASSERT_EQ(ScanHeaderComments(header, text + "%%CyanPlate: c\n%%EndComments"), kRXENoError);
    EXPECT_EQ(header.inks.Count(), 32u);
    EXPECT_FALSE(header.inks[0].plateFileName);
}

TEST_F(Resources, TheNamedPathIsReplayedWhereverItsNameStands)
{
    const std::string path = PathBlock(File::PathRecords({kTriangle}));
    // The reader has to pass over these: a path of another name whose size is no multiple of 26, a
    // different clip name under another signature, and a thumbnail of 40 x 30 x 3 = 3600 bytes.
    // Using either of the first two would fail the open.
    const std::string others = File::Resource(2000, "odd", "PQ") +
                               Replaced(File::Resource(2999, "\1Q"), "8BIM", "MeSa") +
                               File::Thumbnail(40, 30, std::string(3600, 'x'), false);
    EXPECT_EQ(ClipPathOf({.resources = kClipName + others + path}), kTriangleText + "Z ");
    EXPECT_EQ(ClipPathOf({.resources = path + others + kClipName + kClipName}), kTriangleText + "Z ");
    EXPECT_EQ(ClipPathOf({.inks = File::ProcessInks(), .clipPath = {kTriangle}}), kTriangleText + "Z ");
    // A path that no name points to and a name without its path both leave a valid file with no
    // clip path.
    EXPECT_EQ(ClipPathOf({.resources = path}), "none");
    EXPECT_EQ(ClipPathOf({.resources = others + kClipName}), "none");
}

TEST_F(Resources, PlainSubpathsAreEmittedAsTheyStand)
{
    // The first subpath, with its third field true, loses only its Z, and the empty one emits
    // nothing.
    EXPECT_EQ(ClipPathOf({.clipPath = {{kTriangle.corners, 0, true}, {}, {kTriangle.corners, 0xFFFF}}}),
              kTriangleText + kTriangleText + "Z ");
    EXPECT_EQ(ClipPathOf({.clipPath = {{kTriangle.corners, 3}}}), kTriangleText + "Z ");

    // The second knot's control points move to (1, 2) and (3, 0).
    std::string records = File::PathRecords({kTriangle});
    // Records are 26 bytes long and two precede the knots, so index 3 is the second knot.
    // Coordinates are fixed-point numbers, y before x, with the whole part in the first byte: byte
    // 2 is the y of the control point before the corner, byte 22 the x of the one after it.
    records[3 * 26 + 2] = 2;
    records[3 * 26 + 22] = 3;
    EXPECT_EQ(ClipPathOf({.resources = kClipName + PathBlock(records)}),
              "M0,0 C0,0,1,2,1,0 C3,0,0.5,-1,0.5,-1 L0,0 Z ");
}

TEST_F(Resources, OtherSubpathsAreCombinedByTheHost)
{
    const File subtracted{.clipPath = {{kTriangle.corners, 2}}};
    EXPECT_EQ(ClipPathOf(subtracted), "M9,9 ");
    // A lone subtracting subpath is taken from the whole image: the unit square goes first with
    // operation 1, then the triangle with 2.
    EXPECT_EQ(fServices->finder->text, "1e+07 ( M0,0 L0,1 L1,1 L1,0 Z )1 ( " + kTriangleText + "Z )2 ");

    std::string flagged = File::PathRecords({kTriangle, kTriangle});
    // Record 1 begins the first subpath. Its byte 7 sets the flag for that subpath alone, which is
    // enough to send both to the finder.
    flagged[26 + 7] = 2;
    EXPECT_EQ(ClipPathOf({.resources = kClipName + PathBlock(flagged)}), "M9,9 ");
    EXPECT_EQ(fServices->finder->text, "1e+07 (flag " + kTriangleText + "Z )0 ( " + kTriangleText + "Z )0 ");

    // Three states follow in turn: a finder that refuses, no finder, and a host path, which works
    // although the finder is still empty. Its 130 bytes are 5 records of 26, three of them knots.
    fServices->finder->works = false;
    EXPECT_EQ(ClipPathOf(subtracted), "none");
    fServices->finder = {};
    EXPECT_EQ(ClipPathOf(subtracted), "none");
    fServices->readsRecords = true;
    EXPECT_EQ(ClipPathOf(subtracted), "M130,0 L12,8 ");
}

TEST_F(Resources, MalformedBlocksFailTheOpen)
{
    const std::string records = File::PathRecords({kTriangle});
    // Placed before the other records, this knot belongs to no subpath; placed after them, it is
    // one more than the subpath announces.
    const std::string knot = records.substr(2 * 26, 26);
    // Several cases promise more than follows: names of 255 or 7 characters, data of 0xFFFFFFFF
    // bytes, a subpath of 0xFFFF knots. The s suffix keeps NUL bytes, at which a plain literal
    // would end.
    const std::string malformed[] = {
        "8BIX" + kClipName.substr(4),
        "8BIM\x03\xFD\xFFname",
        "8BIM\x03\xFD\0\0\xFF\xFF\xFF\xFF"s,
        File::Resource(2999, "\7P"),
        kClipName + File::Resource(2999, "\1Q"),
        kClipName + PathBlock(""),
        kClipName + PathBlock(records + "xx"),
        kClipName + PathBlock(knot + records),
        kClipName + PathBlock(records + knot),
        kClipName + PathBlock("\0\0\xFF\xFF"s + std::string(22, '\0')),
        kClipName + PathBlock("\0\x09"s + std::string(24, '\0')),
    };
    for (const std::string& resources : malformed)
        EXPECT_EQ(Open({.resources = resources}), kRXEBadFormatError) << &resources - malformed;
}

TEST_F(Resources, ScreensCountOnlyWhenTheOptionsAskForThem)
{
    const std::string own(18, '\0'), unused(18, '\1');
    const std::string options = File::Resource(1021, "\0\0\1\0"s);
    // Resource 1012 holds one screen of 18 bytes, 1013 and 1014 hold four. One own screen among
    // four is enough, but four unused ones in 1014 outweigh an own one in 1012, and 18 bytes in
    // 1013 are too few. In the last case three option bytes are too few as well, though byte 2 is
    // set.
    const struct {
        std::string resources;
        bool screens, byte3;
    } cases[] = {
        {options + File::Resource(1012, own), true, false},
        {options + File::Resource(1013, unused + unused + own + unused), true, false},
        {options + File::Resource(1012, own) + File::Resource(1014, unused + unused + unused + unused), false, false},
        {options + File::Resource(1013, own), false, false},
        {File::Resource(1021, "\0\0\0\1"s) + File::Resource(1012, own), false, true},
        {File::Resource(1012, own) + File::Resource(1021, "\1\1\1"), false, false},
    };
    for (const auto& each : cases) {
        ASSERT_EQ(Open({.resources = each.resources}), kRXENoError);
        EXPECT_EQ(fReader->GetScreensOption(), each.screens) << &each - cases;
        EXPECT_EQ(fReader->GetEPSOptionByte3(), each.byte3) << &each - cases;
    }
}

TEST_F(Profiles, ComeBackByteForByteFromBothEncodings)
{
    // In base 85 these four bytes are "%%%%%", and the whole is longer than a filter's block.
    std::string profile = "\x0C\x98\x00\xB4"s;
    // Each call adds one byte, so the size ends at 220001 = 4 x 55000 + 1 and the last base 85
    // group holds a single byte.
    for (std::mt19937 random(1); profile.size() < 220001;)
        profile += static_cast<char>(random());
    ASSERT_EQ(Open({.profile = profile}), kRXENoError);
    EXPECT_TRUE(AsText(fReader->GetICCProfile()) == profile);

    const std::string base85 = File{.profile = profile, .profileInBase85 = true}.Bytes();
    // One percent sign begins the comment line and five are digits. The line looks like a %%
    // comment but must be read as data.
    ASSERT_NE(base85.find("ASCII\n%%%%%%"), base85.npos);
    for (const std::string& bytes : {base85, Replaced(base85, "~>", "")}) {
        ASSERT_EQ(OpenBytes(bytes), kRXENoError);
        EXPECT_TRUE(AsText(fReader->GetICCProfile()) == profile);
    }
}

TEST_F(Profiles, AreLoadedFromThePlateFileThatAnnouncesThem)
{
    fFolder.Write("plate", File{.mode = File::kGray, .profile = "of the plate"}.Bytes());
    ASSERT_EQ(OpenBytes("%!PS\n%%CyanPlate: plate\n%%EndComments\n"), kRXENoError);
    // With the plates closed first, the profile must be obtainable without one left open. That the
    // plate is gray does not hide its profile here, unlike in a gray file opened directly.
    fReader->ClosePlates();
    EXPECT_EQ(AsText(fReader->GetICCProfile()), "of the plate");
}

TEST_F(Profiles, GiveNoBytesWhenGrayOrUndecodable)
{
    ASSERT_EQ(Open({.mode = File::kGray, .profile = "gray"}), kRXENoError);
    EXPECT_FALSE(fReader->HasICCProfile());
    EXPECT_TRUE(fReader->GetICCProfile().empty());

    for (const bool base85 : {false, true}) {
        std::string bytes = File{.profile = std::string(40, 'p'), .profileInBase85 = base85}.Bytes();
        // x is neither a hex digit nor a base 85 digit, as those end at u. The damage shows only
        // on decoding, so the open succeeds and HasICCProfile stays true.
        bytes[bytes.find("%%EndICCProfile") - 9] = 'x';
        ASSERT_EQ(OpenBytes(bytes), kRXENoError);
        EXPECT_TRUE(fReader->HasICCProfile());
        EXPECT_TRUE(fReader->GetICCProfile().empty());
    }
}

} // namespace
} // namespace RXE
