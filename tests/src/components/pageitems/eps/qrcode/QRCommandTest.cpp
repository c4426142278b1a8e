/*
 * The command line program is run on a document file, and the outcome is judged by scanning
 * rendered pages, by the program's own item and document information, and by its exit status and
 * messages. A second fixture edits the stored streams through SQL, so that a reference inside a
 * code names an object it does not own. The program must then delete, replace or duplicate that
 * code without touching the object named. Such a test first creates the code, then overwrites the
 * reference, then runs the command.
 */
#include "components/pageitems/eps/qrcode/QRCodeID.h"
#include "sdk/document/DocumentID.h"
#include "sdk/links/LinkID.h"
#include "tests/support/Barcode.h"
#include "tests/support/Pagewell.h"
#include "tests/support/SampleEPS.h"

#include <fmt/format.h>
#include <map>

namespace {

using Words = Pagewell::Words;
using testing::ElementsAre;
using testing::HasSubstr;

// The first status means that a well-formed command could not be carried out, the second that the
// command line itself was wrong; 64 is the customary EX_USAGE.
constexpr int kFailed = 1, kBadUsage = 64;

class QRCommand : public testing::Test {
protected:
    std::optional<std::string> Scan(const char* quality = "high") const
    {
        return ScanBarcode(fDocument.Render({"--dpi", "300", "--quality", quality}));
    }

    std::string PlaceBlueBox() const
    {
        // At 20,30 the box of 200 by 100 covers 20 to 220 across and 30 to 130 down, the numbers
        // from which the fitting test derives its bounds.
        fDocument.folder.Write("box.eps", MakeEPS("0 0 1 setrgbcolor 0 0 200 100 rectfill", "0 0 200 100"));
        return fDocument.Run({"place", "box.eps", "--at", "20,30"});
    }

    Pagewell fDocument{{"--size", "240x160", "--pages", "2"}};
};

struct Payload {
    // Becomes part of the test's name through PrintTo, so it must be unique and consist of letters
    // and digits.
    const char* name;
    Words words;
    std::string text;
};

void PrintTo(const Payload& payload, std::ostream* out)
{
    *out << payload.name;
}

class QRPayloads : public QRCommand, public testing::WithParamInterface<Payload> {};

TEST_P(QRPayloads, ScanBackAfterSaveAndReopen)
{
    fDocument.Run(GetParam().words);
    EXPECT_EQ(Scan(), GetParam().text);
}

const Payload kPayloads[] = {
    {"Text", {"qr", "text", "Grüße; (a\\b)\n€"}, "Grüße; (a\\b)\n€"},
    {"EmptyText", {"qr", "text", ""}, ""},
    {"TextLikeAnOption", {"qr", "text", "--", "-h"}, "-h"},
    {"FieldsLikeOptions", {"qr", "email", "-", "--subject=", "--body", "-h"}, "MATMSG:\nTO:-;\nSUB:;\nBODY:-h;;"},
    {"LinkWithoutScheme", {"qr", "url", " example.org/a \n"}, "http://example.org/a"},
    {"LinkWithSchemeInItsQuery", {"qr", "url", "example.org/?to=ftp://x"}, "example.org/?to=ftp://x"},
    {"Email",
     {"qr", "email", "a@b.org", "--subject", "Hi;", "--body", "Two\nlines"},
     "MATMSG:\nTO:a@b.org;\nSUB:Hi;;\nBODY:Two\nlines;;"},
    {"SMS", {"qr", "sms", "+4712345", "--message", "At 8:30"}, "SMSTO:+4712345:At 8:30"},
    {"EmptyCard", {"qr", "vcard"}, "BEGIN:VCARD\nVERSION:3.0\nN:;\nFN: \nEND:VCARD"},
    {"FullCard",
     {"qr",
      "vcard",
      "--first-name",
      "Ada",
      "--last-name",
      "Byron",
      "--title",
      "Countess",
      "--work-phone",
      "11",
      "--cell-phone",
      "22",
      "--email",
      "a@b.org",
      "--url",
      "b.org",
      "--organisation",
      "Engines",
      "--street",
      "Square",
      "--city",
      "London",
      "--state",
      "Mx",
      "--postal-code",
      "SW1",
      "--country",
      "UK"},
     "BEGIN:VCARD\nVERSION:3.0\nN:Byron;Ada\nFN:Ada Byron\nORG:Engines\nTITLE:Countess\nTEL;TYPE=CELL:22\n"
     "TEL;TYPE=WORK,VOICE:11\nADR;TYPE=WORK:;;Square;London;Mx;SW1;UK\nEMAIL;TYPE=WORK,INTERNET:a@b.org\nURL:b."
     "org\nEND:VCARD"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, QRPayloads, testing::ValuesIn(kPayloads), testing::PrintToStringParamName());

TEST_F(QRCommand, TheFullestSymbolScansAndOneMoreCharacterIsRefused)
{
    // Each text is one character beyond what the largest symbol holds at level M: 2331 bytes, 3391
    // capital letters or 5596 digits. The three kinds are encoded differently, so each has its own
    // limit.
    for (const std::string& text : {std::string(2332, 'a'), std::string(3392, 'A'), std::string(5597, '7')})
        EXPECT_TRUE(fDocument.Refuses({"qr", "text", text}, kFailed, "too much text"));

    // The largest symbol has 177 modules a side, 185 with its quiet zone, so it gets a larger page
    // than the fixture's.
    const Pagewell large({"--size", "380x380"});
    large.Run({"qr", "text", std::string(2331, 'a')});
    EXPECT_EQ(ScanBarcode(large.Render({"--dpi", "144"})), std::string(2331, 'a'));
}

TEST_F(QRCommand, NoSeamsShowBetweenModulesAtAnyResolution)
{
    // The uneven position puts module edges between pixels, where adjoining squares drawn
    // separately could let the page show through.
    fDocument.Run({"qr", "text", "twin", "--at", "30.3,20.7"});
    for (const int dpi : {72, 96, 150, 300, 600}) {
        const Picture page = fDocument.Render({"--dpi", std::to_string(dpi)});
        EXPECT_EQ(ScanBarcode(page), "twin") << dpi;
        const auto pixel = [dpi](double points) { return int(points * dpi / 72); };
        // Walks the diagonal one pixel at a time. The solid core of the finder pattern covers
        // modules 6 to 9, about 17.6 to 26.4 points at 2.932 a module, so 19 to 25 stays inside it
        // and has to be one even colour.
        for (double across = 19; across < 25; across += 72.0 / dpi)
            EXPECT_TRUE(IsNear(page.At(pixel(30.3 + across), pixel(20.7 + across)), {35, 31, 32}, 16)) << dpi;
    }
}

TEST_F(QRCommand, LiesWhereItIsAskedInItsInkWithoutALink)
{
    fDocument.Run({"swatch", "Gold (warm)", "--cmyk", "0,0.5,1,0.4", "--spot"});
    const auto item =
        fDocument.Item(fDocument.Run({"qr", "text", "x", "--page", "2", "--at", "30,40", "--swatch", "Gold (warm)"}));
    EXPECT_EQ(item["kind"], "qr");
    EXPECT_EQ(item["page"], 2);
    // A code that is placed freely keeps its own size: 30 + 85.039 = 115.039 across and 40 +
    // 85.039 = 125.039 down.
    EXPECT_THAT(item["bounds"].get<std::vector<double>>(),
                testing::Pointwise(testing::DoubleNear(0.001), {30., 40., 115.039, 125.039}));
    EXPECT_TRUE(item["link"].is_null());
    EXPECT_THAT(item["inks"], ElementsAre("Gold (warm)"));
    EXPECT_EQ(fDocument.Info()["swatches"].size(), 1u);
}

TEST_F(QRCommand, TakesThePlaceOfAFramesGraphicFittedAndCentred)
{
    const std::string box = PlaceBlueBox();
    const auto frame = fDocument.Item(box)["parent"];
    const std::string first = fDocument.Run({"qr", "text", "first", "--into", box});
    const auto item = fDocument.Item(fDocument.Run({"qr", "text", "second", "--into", first}));

    EXPECT_EQ(item["parent"], frame);
    // The box was 200 by 100 around (120, 80). The square fits its height of 100 and is centred,
    // so it runs from 70 to 170 across and fills 30 to 130.
    EXPECT_THAT(item["bounds"], ElementsAre(70, 30, 170, 130));
    // Just the frame and the second code: the box and the first code are gone.
    EXPECT_EQ(fDocument.Info()["items"].size(), 2u);
    EXPECT_EQ(Scan(), "second");
}

TEST_F(QRCommand, ADuplicateOutlivesItsOriginalAndUndoTakesACodeBack)
{
    const std::string original = fDocument.Run({"qr", "text", "twin"});
    const std::string copy = fDocument.Run({"duplicate", original, "--at", "120,20"});
    fDocument.Run({"delete", original});
    // The batch ends on an undo, so the other code must be absent and the scan below can find only
    // the copy.
    fDocument.Run({"batch"}, "qr text other\nundo\nredo\nundo\n");

    EXPECT_EQ(fDocument.Info()["items"].size(), 2u);
    EXPECT_EQ(fDocument.Item(copy)["kind"], "qr");
    EXPECT_EQ(Scan(), "twin");
    EXPECT_EQ(Scan("typical"), "twin");
}

/// A document whose QR codes may be damaged as a file can be: a reference of a code names an object of another class.
class DamagedQRCode : public testing::Test {
protected:
    /// The four bytes of a stored UID, as an SQL blob.
    static std::string StoredUID(const std::string& uid)
    {
        // The lowest byte comes first: UID 258, which is 0x102, becomes X'02010000'.
        const auto value = static_cast<uint32_t>(std::stoul(uid));
        return fmt::format("X'{:02X}{:02X}{:02X}{:02X}'", value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF,
                           value >> 24);
    }

    /// Replaces the stream of one interface of an item.
    void Store(const std::string& item, XoIID reference, const std::string& bytes) const
    {
        const std::string where = fmt::format("FROM streams WHERE uid = {} AND interface = {}", item, reference.value);
        // The shared clause starts with the table name, which UPDATE needs in another place, so
        // that part is cut off here.
        fDocument.RunSQL("UPDATE streams SET bytes = " + bytes + " " + where.substr(strlen("FROM streams ")));
        // An UPDATE that matches no row reports no error, so the bytes are read back. A failure
        // ends this function but not the test that called it.
        ASSERT_EQ(fDocument.RunSQL("SELECT hex(bytes) " + where), fDocument.RunSQL("SELECT hex(" + bytes + ")"));
    }

    /// The one object whose stream holds these bytes.
    std::string Holding(const std::string& bytes) const
    {
        const auto found =
            fDocument.RunSQL("SELECT DISTINCT uid FROM streams WHERE instr(bytes, CAST('" + bytes + "' AS BLOB)) > 0");
        // Unless exactly one object matches, the marker is returned, and StoredUID then throws on
        // it because it is no number.
        return found.size() == 1 ? found[0] : "none";
    }
    // The lowest UID stands for the oldest object, so a caller who wants a particular object asks
    // before there are others of its class or knows that it came first.
    std::string Oldest(ClassID boss) const { return OfClass(boss, "min(uid)"); }
    std::string Count(ClassID boss) const { return OfClass(boss, "count(*)"); }

    Pagewell fDocument{{"--size", "240x160", "--pages", "2"}};

private:
    std::string OfClass(ClassID boss, const char* what) const
    {
        return fDocument.RunSQL(fmt::format("SELECT {} FROM objects WHERE class = {}", what, boss.value)).at(0);
    }
};

/// What takes the code away: its own delete command, a placed file in its place, or the deletion of its frame, which
/// the host does alone.
enum class Removal { kDelete, kReplace, kDeleteFrame };

struct Damage {
    const char* reference;
    XoIID iid;
    /// SQL of the stream's new bytes, for the UID of the object that it names.
    std::string (*bytes)(const std::string& uid);
    Removal removal;
};

std::string NameOf(Removal removal)
{
    // Plain words, because the result ends up in test names, which allow no spaces or punctuation.
    return removal == Removal::kDelete ? "Delete" : removal == Removal::kReplace ? "Replace" : "DeleteFrame";
}

void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.reference << ", " << NameOf(damage.removal);
}

class DamagedQRCodes : public DamagedQRCode, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedQRCodes, RemovingTheCodeLeavesTheSwatchThatAReferenceNames)
{
    fDocument.Run({"swatch", "Gold", "--cmyk", "0,0.2,1,0.1"});
    fDocument.folder.Write("box.eps", MakeEPS("0 0 100 100 rectfill", "0 0 100 100"));
    const std::string code = fDocument.Run({"qr", "text", "x"});
    // From here on the code claims the swatch as its own EPS or link, so a removal that trusted
    // the reference would delete the swatch.
    Store(code, GetParam().iid, GetParam().bytes(StoredUID(Holding("Gold"))));

    const std::string frame = fDocument.Item(code)["parent"].dump();
    // All three commands are written out, but just the one for this parameter runs. The frame was
    // looked up beforehand, as its code has to exist for that.
    const std::map<Removal, Words> removals{{Removal::kDelete, {"delete", code}},
                                            {Removal::kReplace, {"place", "box.eps", "--replace", code}},
                                            {Removal::kDeleteFrame, {"delete", frame}}};
    fDocument.Run(removals.at(GetParam().removal));
    const auto info = fDocument.Info();
    std::vector<std::string> names;
    for (const auto& swatch : info["swatches"])
        names.push_back(swatch["name"]);
    EXPECT_THAT(names, ElementsAre("Gold"));
}

std::string OneUID(const std::string& uid)
{
    return uid;
}

std::string ListOfOneUID(const std::string& uid)
{
    // A stored list is a count of four bytes followed by its UIDs. For UID 258 the expression
    // joins X'01000000' and X'02010000'.
    return "X'01000000' || " + uid;
}

const Damage kDamages[] = {
    {"StoredData", IID_ISTOREDGRAPHICDATA, OneUID, Removal::kDelete},
    {"StoredData", IID_ISTOREDGRAPHICDATA, OneUID, Removal::kReplace},
    {"StoredData", IID_ISTOREDGRAPHICDATA, OneUID, Removal::kDeleteFrame},
    {"Links", IID_ILINKOBJECT, ListOfOneUID, Removal::kDelete},
    {"Links", IID_ILINKOBJECT, ListOfOneUID, Removal::kReplace},
    {"Links", IID_ILINKOBJECT, ListOfOneUID, Removal::kDeleteFrame},
};

INSTANTIATE_TEST_SUITE_P(References, DamagedQRCodes, testing::ValuesIn(kDamages),
                         [](const auto& info) { return info.param.reference + NameOf(info.param.removal); });

TEST_F(DamagedQRCode, ADuplicateCopiesNoPartOfTheDocumentThatItsDataReferenceNames)
{
    // Copying or deleting one of these along with a code would damage the whole document, so the
    // count is checked after the duplication and again after both deletions.
    for (const ClassID part : {kDocumentBoss, kDocWorkspaceBoss, kLayerBoss, kPageBoss}) {
        SCOPED_TRACE(part.value);
        const std::string code = fDocument.Run({"qr", "text", "x"}), count = Count(part);
        Store(code, IID_IQRCODEDATAREF, StoredUID(Oldest(part)));
        const std::string copy = fDocument.Run({"duplicate", code, "--at", "120,0"});
        EXPECT_EQ(Count(part), count);
        fDocument.Run({"delete", copy});
        fDocument.Run({"delete", code});
        EXPECT_EQ(Count(part), count);
        EXPECT_EQ(fDocument.Info()["pages"], 2);
    }
}

TEST_F(DamagedQRCode, RemovingOrCopyingTheCodeLeavesWhatAnotherItemOwns)
{
    fDocument.folder.Write("box.eps", MakeEPS("0 0 100 100 rectfill", "0 0 100 100"));
    // Asked for while the box's link is the only one. The same holds for the data of the other
    // code in the next line, which is read before the loop creates more codes.
    const std::string box = fDocument.Run({"place", "box.eps"}), boxLink = Oldest(kLinkBoss);
    const std::string other = fDocument.Run({"qr", "text", "other"}), otherData = Oldest(kQRPlainTextDataBoss);
    const auto exists = [&](const std::string& uid) {
        return fDocument.RunSQL("SELECT count(*) FROM objects WHERE uid = " + uid).at(0) == "1";
    };
    const struct {
        XoIID iid;
        std::string bytes;
    } damages[] = {
        {IID_ILINKOBJECT, ListOfOneUID(StoredUID(boxLink))},
        {IID_IQRCODEDATAREF, StoredUID(otherData)},
    };
    for (const auto& [iid, bytes] : damages) {
        SCOPED_TRACE(iid.value);
        const std::string code = fDocument.Run({"qr", "text", "x"});
        Store(code, iid, bytes);
        // The inner command runs first and prints the copy's UID for the outer one. Deleting both
        // copy and code gives each a chance to take along what the reference names.
        fDocument.Run({"delete", fDocument.Run({"duplicate", code, "--at", "120,0"})});
        fDocument.Run({"delete", code});
        EXPECT_TRUE(exists(boxLink) && exists(otherData));
        EXPECT_EQ(fDocument.Item(box)["link"]["state"], "ok");
        EXPECT_EQ(fDocument.Item(other)["kind"], "qr");
    }
}

TEST_F(QRCommand, AQuotationInABatchMayHoldLineBreaks)
{
    fDocument.Run({"batch"}, "qr text 'two\n# lines'\n");
    EXPECT_EQ(Scan(), "two\n# lines");
    EXPECT_THAT(fDocument.Try({"batch"}, "qr text 'a\nb'\nqr text 'c\n").err, HasSubstr("line 3: a quotation"));
}

TEST_F(QRCommand, RefusesWhatItCannotMake)
{
    const std::string longest(100, 'x'), tooLong(101, 'x');
    // The limits are met from above here and from exactly below at the end: 100 characters for an
    // address, number or subject, and 165 for a message next to a number of 100. The third case
    // breaks two limits, which shows that the length of a field is checked before that of the
    // whole SMS.
    const std::tuple<Words, int, const char*> cases[] = {
        {{"qr", "email", tooLong}, kFailed, "too much text"},
        {{"qr", "email", longest, "--subject", tooLong}, kFailed, "too much text"},
        {{"qr", "sms", tooLong, "--message", std::string(166, 'x')}, kFailed, "too much text"},
        {{"qr", "sms", longest, "--message", std::string(166, 'x')}, kFailed, "too long for an SMS"},
        {{"qr", "vcard", "--state", tooLong}, kFailed, "too much text"},
        {{"qr", "text", "x", "--swatch", "Mauve"}, kFailed, "Mauve"},
        {{"qr", "text", "x", "--page", "3"}, kFailed, "no page 3"},
        {{"qr", "text"}, kBadUsage, "VALUE"},
        {{"qr", "text", "-hello"}, kBadUsage, "put '--' before it"},
        {{"qr", "vcard", "Ada"}, kBadUsage, "options"},
        {{"qr", "url", "x", "--body", "y"}, kBadUsage, "--body"},
    };
    for (const auto& [words, status, message] : cases)
        EXPECT_TRUE(fDocument.Refuses(words, status, message)) << message;

    fDocument.Run({"qr", "sms", longest, "--message", std::string(165, 'x')});
    fDocument.Run({"qr", "email", longest, "--body", std::string(500, 'x')});
}

TEST_F(QRCommand, MakesNothingWithoutItsTemporaryFile)
{
    // No file can be created in /proc, so the program finds no place for its temporary EPS. Using
    // env changes the variable for this one run and not for the test process.
    const ProgramResult result =
        RunProgram({"env", "TMPDIR=/proc", BuiltFile("bin/pagewell"), "qr", fDocument.DocumentPath(), "text", "x"});
    EXPECT_EQ(result.status, kFailed);
    EXPECT_THAT(result.err, HasSubstr("temporary folder"));
    // The failure comes before anything is saved, so the document has neither a frame nor an empty
    // item.
    EXPECT_TRUE(fDocument.Info()["items"].empty());
}

} // namespace
