/*
 * Scans small PostScript and DOS EPS texts held in memory through an EPSCommentServer into the
 * fixture's tag table, then checks the bytes that the table writes or what its getters return.
 * Stored and StoredTable build the expected bytes as well as the input for reading, so both
 * directions are held to one layout. Scan clears the shared table before it parses, which lets one
 * test go through many files. The last test uses no table: it feeds two servers line by line and
 * compares the calls that each makes to its client.
 */
#include "components/pageitems/eps/dsc/CVRNServer_Stream.h"
#include "components/pageitems/eps/dsc/EPSCommentServer.h"
#include "components/pageitems/eps/dsc/EPSTag.h"
#include "components/pageitems/eps/model/IDCSInfo.h"
#include "components/pageitems/eps/model/IOPIInfo.h"
#include "sdk/streams/StreamUtil.h"
#include "tests/support/HostTest.h"
#include "tests/support/RawBytes.h"

#include <fmt/format.h>

using namespace std::string_literals;
using testing::ElementsAre;
using testing::FieldsAre;

namespace {

constexpr EPSImportFlags kEverything{true, true, true, true};

/// The bytes with each group of `width` bytes reversed.
std::string Swapped(std::string bytes, size_t width)
{
    // The length must be a multiple of width, because the loop ends only when group lands exactly
    // on end(). With a width of 2, "abcd" becomes "badc".
    for (auto group = bytes.begin(); group != bytes.end(); group += width)
        std::reverse(group, group + width);
    return bytes;
}

/// A record as documents store it.
std::string Stored(int16_t kind, std::string part1, std::string part2 = {}, std::string part3 = {},
                   uint16_t mark = 0x7AFE)
{
    // A part left out still contributes its count. With 0xFE7A as the mark, the values inside the
    // parts are in the other byte order, while the kind and the counts stay as in any other
    // record.
    return Raw(kind, mark) + Counted(part1) + Counted(part2) + Counted(part3);
}

std::string StoredTable(const std::vector<std::string>& records)
{
    // The 32-bit record count comes first and the records follow without separators, so a reader
    // finds the next record only by adding up the counts of the one before.
    return Raw(static_cast<int32_t>(records.size())) + fmt::format("{}", fmt::join(records, ""));
}

class CommentServer : public HostTest {
protected:
    CommentScanResult Scan(const std::string& file, const EPSImportFlags& flags = kEverything)
    {
        // Tests scan several files into this one table, so the records of the previous file have
        // to go first. The server is new for each call and carries no scanning state over.
        fTags->Clear();
        return EPSCommentServer(fTags, flags).ParseStream(StreamUtil::CreateMemoryStreamRead(file), file.size());
    }

    // ReadWrite serves both directions; the kind of stream it is given decides whether the table
    // is stored or loaded.
    std::string Write()
    {
        MemoryXferBytes store;
        fTags->ReadWrite(StreamUtil::CreateMemoryStreamWrite(&store));
        return store.TakeBytes();
    }

    // True means only that the stream did not fail. A record with too little data inside still
    // reads well and is turned down later by its getter.
    bool Read(const std::string& bytes)
    {
        const InterfacePtr<IXoStream> stream = StreamUtil::CreateMemoryStreamRead(bytes);
        fTags->ReadWrite(stream);
        return !stream->HasFailed();
    }

    const InterfacePtr<IEPSTagTable> fTags = CreateObject<IEPSTagTable>(kEPSItemBoss);
    XoString fName;
};

// Several values test a limit. Gold has two CMYK definitions and only the first is stored;
// Unlisted, which %%DocumentCustomColors does not name, leaves no record. 65538 and 65537 keep
// their low 16 bits, 2 and 1. The resolutions 72.9 and -0.5 are rounded down, to 72 and -1. In the
// hex lines, the odd digit that ends "00fF4" is dropped instead of pairing with the next line,
// which gives 00 FF 41. The count of 4000000000 before them does not have to match the data.
const std::string kRichFile = R"(%!PS-Kelvo-3.0 EPSF-3.0
%%Creator: (A \(good\) one)
%%BoundingBox: 1 2 3.5 4
%%LanguageLevel: 65538
%%DocumentData: Binary
%QMU_ContainsXMP: MainFirst
%%DocumentNeededResources: font Need procset NP 1.5 2
%%DocumentSuppliedProcSets: SP 3 4
%%DocumentSuppliedFonts: Have
%%DocumentProcessColors: magenta Black
%%DocumentCustomColors: (Gold) Gold
%%CMYKCustomColor: 0 .25 1 0 (Gold) 1 1 1 1 Gold 1 1 1 1 Unlisted
%%RGBCustomColor: 1 .5 0 Orange
%%CMYKProcessColor: 1 0 0 .5 Sea
%QMTDocumentInks: (Varnish) 7.5
%QMTDocumentMultiInkColors: 1 2 3 4 5 6 7 Mix 1 [3 1]
%%CyanPlate: c.eps
%%PlateFile: (Gold) EPS #4000000000 20
%%PlateFile: (Rose) EPS Local r.eps
%%EndComments
%ImageData: 1 2 3 4 5 6 7 "begin"
%ArchImageData: 7 6 5 4 3 2 1 arch
%BeginRastronix: 4000000000
% 00fF4
%41
%EndRastronix
%QDZImageFileName: old image.tif
%QDZImageID: id
%QDZImageDimensions: 65537 2
%QDZImageCropRect: 1 2 3 4
%QDZImageResolution: 72.9 -0.5
%QDZImageColorType: Spot 1 1 1 1 no
%QDZImageColor: 0 0 0 1 (Black)
%QDZImageType: 4 8
%%EndObject
%%BeginOPI: 2.0
%%ImageFileName: (new image.tif)
%%ImageDimensions: 1.5 2
%%ImageCropRect: 0 0 1 2
%%ImageOverprint: True
%%ImageInks: monochrome 1 Ink .5 Extra 1
%%ImageInks: full_color
%%ImageInks: Registration
%%EndOPI
)";

TEST_F(CommentServer, StoresEachCommentInItsFixedLayout)
{
    ASSERT_EQ(Scan(kRichFile), kCommentsScanned);
    // The fixed layouts fill up to a multiple of 8 bytes, and the fill has to be zero. A procset
    // version is a double and a short, 10 bytes stored as 16. A multi-ink colour has seven
    // doubles, a count and eight inks of 4 bytes, 90 bytes stored as 96.
    const std::string padding(6, '\0');
    // Records stand in the order of their comments, except that the flags (7) and the hex data
    // (30) come after all others. An ink amount of 1 is stored as 65535, and the 28 zero bytes
    // behind it are the seven unused inks.
    EXPECT_EQ(
        Write(),
        StoredTable({
            Stored(34, "A (good) one"),
            Stored(33, Raw(1., 2., 3.5, 4.)),
            Stored(36, Shorts(2)),
            Stored(35, "Binary"),
            Stored(38, "MainFirst"),
            Stored(2, "Need"),
            Stored(31, "NP", Raw(1.5) + Shorts(2) + padding),
            Stored(32, "SP", Raw(3.) + Shorts(4) + padding),
            Stored(3, "Have"),
            Stored(5, "Gold", Raw(0., .25, 1., 0.)),
            Stored(6, "Orange", Raw(1., .5, 0.)),
            Stored(9, "Sea", Raw(1., 0., 0., .5)),
            Stored(21, "Varnish", Raw(7.5)),
            Stored(22, "Mix", Raw(1., 2., 3., 4., 5., 6., 7.) + Shorts(1, 3, 65535) + std::string(28, '\0') + padding),
            Stored(8, "Cyan", "c.eps"),
            Stored(8, "Gold", Raw(4e9), Raw(20.)),
            Stored(8, "Rose", "r.eps"),
            Stored(10, Shorts(3, 0x21)),
            Stored(37, "\"begin\"", Shorts(1, 2, 3, 4, 5, 6, 7)),
            Stored(39, "arch", Shorts(7, 6, 5, 4, 3, 2, 1)),
            // Each end of a header reports the plates again.
            Stored(10, Shorts(3, 0)),
            Stored(11, "old image.tif"),
            Stored(19, "id"),
            Stored(12, Shorts(1, 2)),
            Stored(13, Shorts(1, 2, 3, 4)),
            Stored(15, Raw(72, -1)),
            Stored(16, "Black", Raw(0., 0., 0., 1.)),
            Stored(18, Shorts(4, 8)),
            Stored(23, "new image.tif"),
            Stored(24, Raw(1.5, 2.)),
            Stored(25, Raw(0., 0., 1., 2.)),
            Stored(26, Shorts(1)),
            Stored(27, Shorts(1, 1)),
            Stored(28, "Ink", Raw(.5)),
            Stored(27, Shorts(2, 0)),
            Stored(27, Shorts(3, 0)),
            Stored(7, Shorts(0x2B)),
            Stored(30, "\0\xFF\x41"s),
        }));
}

TEST_F(CommentServer, GettersFindWhatWasStored)
{
    Scan(kRichFile);
    // The getters below work on records that went through bytes, not on those the scan left.
    // Reading has to replace the table's contents: if it appended, each GetAll would return two
    // elements.
    ASSERT_TRUE(Read(Write()));

    const std::pair<decltype(&IEPSTagTable::GetCreator), const char*> texts[] = {
        {&IEPSTagTable::GetNeededFont, "Need"},
        {&IEPSTagTable::GetSuppliedFont, "Have"},
        {&IEPSTagTable::GetCreator, "A (good) one"},
        {&IEPSTagTable::GetDocumentData, "Binary"},
        {&IEPSTagTable::GetXMPComment, "MainFirst"},
        {&IEPSTagTable::GetOPI13ImageFile, "old image.tif"},
        {&IEPSTagTable::GetOPI20ImageFile, "new image.tif"}};
    for (const auto& [get, expected] : texts)
        EXPECT_THAT(fTags->GetAll(get), ElementsAre(expected));

    ProcSetVersion version;
    EXPECT_EQ(fTags->GetSuppliedProcSet(0, fName, version), kTagFound);
    EXPECT_THAT(version, FieldsAre(3, 4));
    std::array<double, 4> cmyk{};
    EXPECT_EQ(fTags->GetCMYKProcessColor(0, fName, cmyk), kTagFound);
    EXPECT_THAT(cmyk, ElementsAre(1, 0, 0, .5));
    // The table stores this value as the double 7.5; the getter cuts it to a whole number.
    uint16_t ink = 0;
    EXPECT_EQ(fTags->GetDocumentInk(0, fName, ink), kTagFound);
    EXPECT_EQ(ink, 7);
    ImageDataValues values{};
    EXPECT_EQ(fTags->GetArchImageData(0, fName, values), kTagFound);
    EXPECT_THAT(values, ElementsAre(7, 6, 5, 4, 3, 2, 1));

    std::array<bool, 5> flags{};
    fTags->GetProcessColors(flags[0], flags[1], flags[2], flags[3]);
    fTags->HasDCSPlates(flags[4]);
    EXPECT_THAT(flags, ElementsAre(true, true, false, true, true));

    XoString file;
    // Files and sections are counted separately. Gold has a section and no file, so Rose, the
    // third plate of the document, is file 1, and Gold is section 0.
    EXPECT_EQ(fTags->GetDCSPlateFile(1, fName, file), kTagFound);
    EXPECT_EQ(file, "r.eps");
    int32_t offset = 0, length = 0;
    EXPECT_EQ(fTags->GetDCSPlateSection(0, fName, offset, length), kTagFound);
    // The stored offset is the double 4e9, which an int32_t cannot hold, so the getter returns the
    // largest value it can, 2147483647.
    EXPECT_THAT(std::tie(fName, offset, length), FieldsAre("Gold", INT32_MAX, 20));
}

TEST_F(CommentServer, TheCursorWalksTheRecordsOfAKind)
{
    Read(StoredTable({Stored(2, "a"), Stored(3, "x"), Stored(2, "b"), Stored(3, "y")}));
    EPSTag tag;
    ASSERT_EQ(fTags->GetNeededFont(0, fName), kTagFound);
    // The search goes on from the record that GetNeededFont found, so it passes over "x" and gives
    // "b" instead of "a" again.
    ASSERT_EQ(fTags->NextTagOfKind(kEPSTagNeededFont, tag), kTagFound);
    tag.GetString(fName);
    EXPECT_EQ(fName, "b");
    EXPECT_EQ(fTags->NextTagOfKind(kEPSTagNeededFont, tag), kTagNotFound);
    // A search that finds nothing puts the cursor back at the start.
    EXPECT_EQ(fTags->GetCursor(), 0u);
}

TEST_F(CommentServer, ReadsRecordsOfTheOtherByteOrder)
{
    // Doubles are reversed in groups of 8 bytes and shorts in groups of 2. The count of 900
    // exceeds the eight inks of the layout and has to come out as 8, or a caller looping over the
    // inks would run past the array.
    const std::string multiInk = Swapped(Raw(1., 2., 3., 4., 5., 6., 7.), 8) + Swapped(Shorts(900, 3, 9), 2);
    ASSERT_TRUE(Read(StoredTable({Stored(33, Swapped(Raw(1., 2., 3., 4.), 8), "", "", 0xFE7A),
                                  Stored(22, "Mix", multiInk + std::string(34, '\0'), "", 0xFE7A)})));
    XoRect box;
    EXPECT_EQ(fTags->GetBoundingBox(0, box), kTagFound);
    EXPECT_EQ(box, (XoRect{1, 2, 3, 4}));
    MultiInkColor color;
    EXPECT_EQ(fTags->GetMultiInkColor(0, fName, color), kTagFound);
    EXPECT_THAT(std::tie(fName, color.values[6], color.inks.count, color.inks.inks[0]),
                FieldsAre("Mix", 7, 8, FieldsAre(3, 9)));
}

TEST_F(CommentServer, DamagedTablesFailCleanly)
{
    // Three doubles make 24 bytes where a box needs 32. The table accepts the record, since its
    // counts are consistent, and the getter then reports no box.
    ASSERT_TRUE(Read(StoredTable({Stored(33, Raw(1., 2., 3.))})));
    XoRect box;
    EXPECT_EQ(fTags->GetBoundingBox(0, box), kTagNotFound);
    EXPECT_TRUE(Read(Raw(-1)));

    // One record of kind 2, cut off before its counts. It is completed with a negative count, then
    // with a count far beyond the end of the stream. Both must fail, as must a table that
    // announces INT32_MAX records and has none, and no needed font may remain afterwards.
    const std::string recordStart = Raw(1) + Shorts(2, 0x7AFE);
    for (const std::string& bytes : {Raw(INT32_MAX), recordStart + Raw(-1, 0, 0), recordStart + Raw(INT32_MAX)}) {
        EXPECT_FALSE(Read(bytes));
        EXPECT_EQ(fTags->GetNeededFont(0, fName), kTagNotFound);
    }
}

TEST_F(CommentServer, DocumentFontsGiveTheListThatIsLeftOut)
{
    using Names = VqVector<XoString>;
    // With one of the two lists present, the other becomes the rest of A B C; with neither, all
    // fonts are needed. With both, nothing is derived and C appears in neither. The lists follow
    // %%DocumentFonts here, so the result cannot be settled when that comment is read.
    const std::tuple<std::string, Names, Names> cases[] = {
        {"", {"A", "B", "C"}, {}},
        {"%%DocumentSuppliedFonts: B\n", {"A", "C"}, {"B"}},
        {"%%DocumentNeededFonts: B\n", {"B"}, {"A", "C"}},
        {"%%DocumentNeededFonts: A\n%%DocumentSuppliedFonts: B\n", {"A"}, {"B"}}};
    for (const auto& [lists, needed, supplied] : cases) {
        Scan("%!PS\n%%DocumentFonts: A B C\n" + lists);
        EXPECT_EQ(fTags->GetAll(&IEPSTagTable::GetNeededFont), needed) << lists;
        EXPECT_EQ(fTags->GetAll(&IEPSTagTable::GetSuppliedFont), supplied) << lists;
    }
}

TEST_F(CommentServer, RecordsOnlyFlagsWhenNothingCounts)
{
    // A first byte of C5 already makes the file a DOS file, so an incomplete magic is a bad header
    // and not just other text. A whole header has 32 bytes: the one with Raw(12, 0) stops after
    // 12, and an offset of 33 points past the end of its file.
    const std::pair<std::string, CommentScanResult> cases[] = {
        {"", kCommentsScanned},
        {"%!PS\n%QMTDocumentInks: A 1\n%%CMYKProcessColor: 1 1 1 1 A\n%QDZImageFileName: a\n", kCommentsScanned},
        {"%!PS\n%BeginRastronix: 2\n%0102\n%03\n%EndRastronix\n", kCommentsScanned},
        {"%PDF\n%%Creator: x\n", kNotPostScript},
        {"\xC5 is not all of the magic\n%%Creator: x\n", kBadDOSHeader},
        {"\xC5\xD0\xD3\xC6"s + Raw(12, 0), kBadDOSHeader},
        {"\xC5\xD0\xD3\xC6"s + Raw(33, 0, 0, 0, 0, 0, 0), kBadDOSHeader}};
    for (const auto& [file, result] : cases) {
        EXPECT_EQ(Scan(file, {}), result) << file;
        // The flags record is written in every case, even for an empty file or a refused one, so a
        // table from a scan has at least this record.
        EXPECT_EQ(Write(), StoredTable({Stored(7, Shorts(0))})) << file;
    }
}

TEST_F(CommentServer, FindsTheTrailerOfTheDOSFilesPostScript)
{
    const std::string postScript = "%!PS\n%%BoundingBox: (atend)\n%%EndComments\n%%PageBoundingBox: 9 9 9 9\n" +
                                   std::string(40000, ' ') + "\n%%Trailer\n%%BoundingBox: 1 2 3 4\n";
    // The first length ends before a second trailer whose box, 8 8 8 8, must not be found. The
    // second length reaches far past the file, and the search for the trailer has to start from
    // the real end instead.
    const std::pair<uint32_t, std::string> lengthsAndPreviews[] = {
        {postScript.size(), "\n%%Trailer\n%%BoundingBox: 8 8 8 8\n"}, {UINT32_MAX, ""}};
    for (const auto& [length, preview] : lengthsAndPreviews) {
        EXPECT_EQ(Scan("\xC5\xD0\xD3\xC6"s + Raw(32, length, 0, 0, 0, 0, -1) + postScript + preview, {}), 0);
        XoRect box;
        fTags->GetBoundingBox(0, box);
        EXPECT_EQ(box, (XoRect{1, 2, 3, 4}));
    }
}

TEST_F(CommentServer, ReadsNothingOfTheDOSFilesPreviews)
{
    // The first ends in the middle of a comment, whose value ran on into the preview.
    const std::string preview = "II*\0\x08\0\0\0\n%%Creator: preview\n%%BoundingBox: 8 8 8 8\n";
    for (const std::string& postScript : {"%!PS-Adobe-3.0 EPSF-3.0\n%%DocumentNeededResources: font Need"s,
                                          "%!PS\n%%BoundingBox: (atend)\n%%Trailer\n"s}) {
        Scan(postScript);
        // The PostScript scanned by itself sets the expected bytes; wrapping it in a DOS header
        // and adding a preview must not change one of them.
        const std::string alone = Write();
        const auto size = static_cast<int32_t>(postScript.size());
        EXPECT_EQ(Scan("\xC5\xD0\xD3\xC6"s + Raw(32, size, 0, 0, 32 + size, static_cast<int32_t>(preview.size()), -1) +
                       postScript + preview),
                  kCommentsScanned);
        EXPECT_EQ(Write(), alone) << postScript;
    }
}

// Implements both client interfaces, so one type can record the calls of either server. It formats
// what it is handed during the call and keeps only strings, never the pointers.
struct Client final : EPSConversionClient, EPSDisplayListClient {
    void EndEmbeddedDocument() override { calls.push_back("end"); }
    void BeginEmbeddedDCS(const XoRect& box, IDCSInfo* plates) override
    {
        calls.push_back(fmt::format("plates {} {} {} {}", box.bottom, plates->GetKind(),
                                    plates->GetPlateFileByName("Black").GetPlatformString(),
                                    plates->GetPlateLength(1)));
    }
    void PlaceOPIImage() override { calls.push_back("place"); }
    void DropPendingOPIInfo() override { calls.push_back("drop"); }
    void SetPendingOPIInfo(IOPIInfo* info) override
    {
        calls.push_back(fmt::format("{} {} {} {}", info->GetImageFileName().GetPlatformString(), info->GetIsOPI13(),
                                    info->GetVerticalResolution(), info->GetCropRect().bottom));
    }

    std::vector<std::string> calls;
};

TEST_F(CommentServer, TwoServersTellTheirClientsLineByLine)
{
    Client converter, drawer;
    // Client derives from both interfaces, so the casts are what choose the constructor and with
    // it the role of each server.
    EPSCommentServer converting(static_cast<EPSConversionClient&>(converter), kEverything);
    EPSCommentServer drawing(static_cast<EPSDisplayListClient&>(drawer), kEverything);
    for (const std::string line : {"%!PS",
                                   "%%BoundingBox: 1 2 3 4",
                                   "%%BlackPlate: k.eps",
                                   "%%PlateFile: Gold EPS #5 6",
                                   "%%EndComments",
                                   "%%BeginOPI: 2.0",
                                   "%%BeginIncludedImage",
                                   "%%EndOPI",
                                   "%QDZImageFileName: a.tif",
                                   "%QDZImageDimensions: 300 200",
                                   "%QDZImageResolution: 150 99.9",
                                   "%%BeginObject: image",
                                   "%%EndObject",
                                   "%%BeginOPI: 2.0",
                                   "%%ImageFileName: b.tif",
                                   "%%ImageDimensions: 30 20",
                                   "%%ImageCropRect: 1 2",
                                   "%%+ 3 4.5",
                                   "%%BeginIncludedImage",
                                   "%%EndOPI"}) {
        // Parsing uses up a stream, so each server gets its own over the same line. Whatever spans
        // lines, such as the crop rectangle continued by %%+, has to be kept in the server between
        // the calls.
        for (EPSCommentServer* server : {&converting, &drawing}) {
            const InterfacePtr<IXoStream> bytes = StreamUtil::CreateMemoryStreamRead(line + "\n");
            CVRNServer_Stream stream(bytes, line.size() + 1);
            EXPECT_EQ(server->Parse(&stream), kCommentsScanned);
        }
    }
    // The first %%BeginOPI block names no image file and causes no call. a.tif has no crop
    // rectangle, so the bottom is its height, 200; b.tif has no resolution and gets 72. The plate
    // length 6 belongs to Gold, plate 1 after Black. Only the converter hears of plates, and b.tif
    // ends in "place" for it but in "drop" for the drawer.
    EXPECT_THAT(converter.calls,
                ElementsAre("plates 4 40 k.eps 6", "a.tif true 99 200", "b.tif false 72 4.5", "place"));
    EXPECT_THAT(drawer.calls, ElementsAre("a.tif true 99 200", "b.tif false 72 4.5", "drop"));
}

} // namespace
