/*
 * Edits documents from two sides: in process, through Document, History and the page item
 * commands, and from outside, by running the built command on a document file in a folder of its
 * own. The two meet at the path that the fixture's command object supplies. A test that needs a
 * drawing first saves one over that path, then runs the command on it, and last reads the result
 * back through info, a rendering or the raw bytes. Tests of failures keep the bytes from before,
 * so that they can compare them afterwards or put them back between two kinds of damage.
 */
#include "host/core/History.h"
#include "host/document/Document.h"
#include "host/graphics/drawing/PageDrawing.h"
#include "sdk/document/GraphicAttributes.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/document/PageItemData.h"
#include "sdk/session/ISession.h"
#include "sdk/swatches/ISwatchUtils.h"
#include "tests/support/HostTest.h"
#include "tests/support/Pagewell.h"

#include <filesystem>
#include <sqlite3.h>

using nlohmann::json;
using testing::HasSubstr;

namespace {

// What full cyan ink looks like on the screen. It is compared with IsNear, since it comes out of a
// conversion from CMYK, while bare paper is compared exactly.
constexpr Pixel kCyan{0, 174, 239};

class Documents : public HostTest {
protected:
    /// A cyan square from 10,10 to 50,50, in a frame that ends at x = 30. Answers the square's ID.
    static std::string AddFramedSquare(Document& document)
    {
        // Groups the swatch, the square, the frame and the move into one step of the history, so
        // that a single Undo takes back the whole drawing and a single Redo returns it.
        const ScopedSequence sequence("Draw");
        IDataBase* database = document.GetDataBase();
        const UID cyan =
            UtilsBoss::QueryUtils<ISwatchUtils>()->AddSwatch(database, {{"Sky"}, {kCMYKSpace, {1, 0, 0, 0}}});
        const UIDRef square = CreatePageItem({database, kSplineItemBoss, XoRect{10, 10, 50, 50}});
        UtilsBoss::QueryUtils<IGraphicAttributeUtils>()->Apply(square,
                                                               {.fill = GraphicAttributes::Paint{.swatch = cyan}});
        // The frame covers x from 10 to 30, the left half of the square. A point at 20,20
        // therefore shows cyan, and one at 40,20 lies in the square but is cut off.
        const UIDRef frame =
            UtilsBoss::QueryUtils<IFrameCreationUtils>()->CreateRectangleFrame(document.GetPage(1), {10, 10, 30, 50});
        // Both items must exist by now. The square becomes the frame's child, which is what clips
        // it, and `info` then names the frame as its parent.
        UtilsBoss::QueryUtils<IHierarchyUtils>()->AddToHierarchy(square, frame.GetUID());
        return std::to_string(square.GetUID().value);
    }

    std::string SaveFramedSquare() const
    {
        // The document goes out of scope on return, before a test runs the command on the same
        // file.
        const auto document = Document::Open(PWFile(fCommand.DocumentPath()));
        const std::string id = AddFramedSquare(*document);
        document->SaveAs(PWFile(fCommand.DocumentPath()));
        return id;
    }

    /// Runs a shell script in the document's folder, with the command as $0.
    ProgramResult RunScript(const std::string& script) const
    {
        // It has to be bash, because one script uses <(...). The folder is the working directory,
        // so scripts can name the document plainly as doc.pwd.
        return RunProgram({"bash", "-c", script, BuiltFile("bin/pagewell")}, {}, fCommand.folder.Path());
    }

    // The tests' numbers rest on this size, and page 2 starts out empty so that copies can go
    // there.
    Pagewell fCommand{{"--size", "100x80", "--pages", "2"}};
};

TEST_F(Documents, APathGoesWithUndoAndReturnsWithRedo)
{
    const auto document = Document::New({.width = 100, .height = 80});
    // Renders the page afresh at each call, so it sees what the last Undo or Redo did. At 72 dpi a
    // pixel is a point, and 20,20 lies inside both the square and its frame.
    const auto spot = [&] {
        const PagePixels page = *RenderPage(document->GetPage(1), 72, DrawPreset::kHighQuality);
        return Picture{page.width, page.height, page.rgb}.At(20, 20);
    };
    AddFramedSquare(*document);
    EXPECT_TRUE(IsNear(spot(), kCyan));
    // Asserted, because the colours checked next mean nothing if no step was undone.
    ASSERT_TRUE(History::Undo());
    EXPECT_EQ(spot(), kWhitePixel);
    ASSERT_TRUE(History::Redo());
    EXPECT_TRUE(IsNear(spot(), kCyan));
}

TEST_F(Documents, ASavedPathIsDrawnInsideItsFrame)
{
    SaveFramedSquare();
    const Picture page = fCommand.Render({"--dpi", "144"});
    // 144 dpi gives two pixels to a point, so the 100 by 80 page becomes 200 by 160. Pixel 40,40
    // is then point 20,20, inside the frame, and pixel 80,40 is point 40,20, past the frame's edge
    // at 30.
    EXPECT_EQ(std::pair(page.width, page.height), std::pair(200, 160));
    EXPECT_TRUE(IsNear(page.At(40, 40), kCyan));
    EXPECT_EQ(page.At(80, 40), kWhitePixel);
    EXPECT_EQ(fCommand.Render({"--page", "2"}).At(20, 20), kWhitePixel);
}

TEST_F(Documents, ItemsAreCopiedResizedAndDeletedWithTheirFrames)
{
    const std::string original = SaveFramedSquare();
    // The ID given and the one printed are both the square's, yet its frame is copied too, and
    // --at places the frame's top left corner.
    const std::string copy = fCommand.Run({"duplicate", original, "--page", "2", "--at", "-5,20"});
    fCommand.Run({"resize", copy, "40x20"});
    fCommand.Run({"delete", original});

    const json items = fCommand.Info()["items"];
    // Four items less the two that went with the original. Asserted, since the lines below index
    // into the list.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]["kind"], "frame");
    // The copied frame was 20 by 40 and is now 40 by 20, so it spans -5 to 35 and 20 to 40. The
    // same factors, 2 across and 0.5 down, turn the square's 40 by 40 into 80 by 20, hence the 75
    // below.
    EXPECT_EQ(items[0]["bounds"], json({-5, 20, 35, 40}));
    EXPECT_EQ(items[1]["parent"], items[0]["id"]);
    EXPECT_EQ(items[1]["id"].dump(), copy);
    EXPECT_EQ(items[1]["page"], 2);
    EXPECT_EQ(items[1]["bounds"], json({-5, 20, 75, 40}));
}

TEST_F(Documents, ABatchUndoesRedoesAndSavesOnlyWhenAllOfItSucceeds)
{
    // Two swatches are added, both are undone and the first is redone, so Old Gold alone remains.
    // The comment and the empty line are no steps of their own.
    fCommand.Run({"batch"}, "# two inks\nswatch 'Old Gold' --cmyk 0,0.2,1,0.1 --spot\n\n"
                            "swatch \"a \\\"b\\\"\" --cmyk 0,0,0,1\nundo\nundo\nredo\n");
    EXPECT_EQ(fCommand.Info(), json::parse(R"({"pages": 2, "size": [100, 80], "items": [], "swatches":
        [{"name": "Old Gold", "space": "cmyk", "values": [0, 0.2, 1, 0.1], "spot": true}]})"));

    const std::string picture = fCommand.folder.Write("out.png", "earlier");
    // The delete on the third line fails after the render on the second, so the picture must not
    // reach its place before the whole batch has succeeded.
    EXPECT_TRUE(fCommand.Refuses({"batch"}, 1, "line 3", "swatch A --cmyk 0,0,0,1\nrender -o out.png\ndelete 999\n"));
    EXPECT_EQ(ReadFile(picture), "earlier");
    EXPECT_TRUE(fCommand.Refuses({"batch"}, 1, "Is a directory", "swatch A --cmyk 0,0,0,1\nrender -o .\n"));
}

TEST_F(Documents, BadRequestsChangeNothing)
{
    // Status 64 stands for words that cannot be understood: an unknown verb, a missing option, a
    // value out of its range. Status 1 stands for a well-formed request that cannot be carried
    // out. The limit of 12727 dpi follows from the page: 17676 by 14141 pixels stay just below 250
    // million, and 12728 dpi, with 17678 by 14142, would pass it.
    const std::tuple<Pagewell::Words, int, const char*> cases[] = {
        {{"new"}, 1, "doc.pwd: The file exists"},
        {{"swatch", "Black", "--cmyk", "0,0,0,1"}, 1, "already"},
        {{"swatch", "A", "--cmyk", "0,0,2,1"}, 64, "0 to 1"},
        {{"swatch", "A"}, 64, "--cmyk"},
        {{"render", "-o", "x.png", "--page", "3"}, 1, "no page 3"},
        {{"render", "-o", "x.png", "--dpi", "1e9"}, 1, "doc.pwd"},
        {{"render", "-o", "x.png", "--dpi", "20000"}, 1, "250 million in all; at most 12727 dpi fits"},
        {{"place", "."}, 1, ".: It is a folder, not a file."},
        {{"place", "/dev/zero"}, 1, "/dev/zero: It is a device, not a file."},
        {{"place", "nothing.eps"}, 1, "nothing.eps: File not found."},
        {{"batch", "nothing.txt"}, 1, "nothing.txt: File not found."},
        {{"batch", "."}, 1, ".: It is a folder, not a file."},
        {{"render", "-o", "x.png", "--quality", "best"}, 64, "fast|typical|high"},
        {{"render", "-o", "/dev/full"}, 1, "Cannot write"},
        {{"render", "-o", "./doc.pwd"}, 1, "replace the document"},
        {{"delete", "1"}, 1, "no item 1"},
        {{"resize", "1", "nanx3"}, 64, "size"},
        {{"resize", "1", "1e-300x3"}, 64, "size"},
        {{"duplicate", "1", "--at", "1e308,0"}, 64, "point"},
        {{"undo"}, 64, "batch"},
        {{"frobnicate"}, 64, "no verb"},
    };
    for (const auto& [words, status, message] : cases)
        EXPECT_TRUE(fCommand.Refuses(words, status, message)) << testing::PrintToString(words);
    // The document's own path may name something that is no file as well.
    for (const auto& [path, message] : {std::pair(".", ".: It is a folder, not a file."),
                                        {"/dev/zero", "/dev/zero: It is a device, not a file."},
                                        {"nothing.pwd", "nothing.pwd: There is no such document."}}) {
        // Run bare, because the document's path is itself the word under test.
        const ProgramResult result = fCommand.TryBare({"info", path});
        EXPECT_EQ(result.status, 1) << path;
        EXPECT_THAT(result.err, HasSubstr(message));
    }
    EXPECT_THAT(fCommand.TryBare({"render", "--help"}).out, HasSubstr("--dpi"));
}

TEST(Rendering, TheHighestResolutionThatIsSaidToFitDoesAndOneMoreDoesNot)
{
    // At 101 dpi the long side is 65535.3 pixels, which rounds to the most a side may have.
    const Pagewell wide({"--size", "46718.2x100"});
    // 102 dpi would make the long side about 66184 pixels. The short side stays near 140, so it is
    // the limit on a side that decides here and not the one on the total.
    EXPECT_TRUE(
        wide.Refuses({"render", "-o", "x.png", "--dpi", "102", "--quality", "fast"}, 1, "at most 101 dpi fits"));
    EXPECT_EQ(wide.Render({"--dpi", "101", "--quality", "fast"}).width, 65535);
}

TEST_F(Documents, ADamagedDocumentIsRefusedAndLeftAlone)
{
    // The sound bytes are kept in memory, as each case below overwrites the file itself.
    const std::string id = SaveFramedSquare(), path = fCommand.DocumentPath(), sound = ReadFile(path);
    const Pagewell::Words edit{"swatch", "A", "--cmyk", "0,0,0,1"};
    // Each is said in our own words.
    std::string overwritten = sound;
    // Spoils the second 4096 bytes and leaves the start whole, so the file is still recognised as
    // a database and fails for its structure.
    overwritten.replace(4096, 4096, 4096, '\xFF');
    // The full stop and line end matter: with them this message cannot be found inside the longer
    // one below.
    const std::string notOurs = "doc.pwd: The file is not a Pagewell document.\n",
                      damaged = "doc.pwd: The file is not a Pagewell document, or it is damaged ";
    for (const auto& [bytes, message] : {std::pair(std::string(), notOurs),
                                         {"%!PS\n", notOurs},
                                         {sound.substr(0, sound.size() - 1), damaged + "(it is cut short).\n"},
                                         {sound.substr(0, sound.size() / 2), damaged + "(it is cut short).\n"},
                                         {sound.substr(0, 8192), damaged + "(it is cut short).\n"},
                                         {sound.substr(0, 50), damaged + "(it is cut short).\n"},
                                         {sound.substr(0, 6), damaged + "(it is cut short).\n"},
                                         {overwritten, damaged + "(its structure is broken).\n"}}) {
        fCommand.folder.Write("doc.pwd", bytes);
        EXPECT_TRUE(fCommand.Refuses(edit, 1, message)) << bytes.size();
    }
    // Long enough to hold a header but without one, and refused for a mere reading as well as for
    // an edit.
    fCommand.folder.Write("doc.pwd", std::string(4096, 'x'));
    EXPECT_TRUE(fCommand.Refuses({"info"}, 1, "doc.pwd: The file is not a Pagewell document.\n"));
    // These leave a database that SQLite itself accepts, but the square's stream is shortened or
    // missing, or its object is gone while its frame still refers to it.
    for (const std::string& damage :
         {"UPDATE streams SET bytes = substr(bytes, 1, 3) WHERE uid = " + id, "DELETE FROM streams WHERE uid = " + id,
          "DELETE FROM objects WHERE uid = " + id}) {
        // Starts again from the sound file, so that each refusal is owed to one kind of damage.
        fCommand.folder.Write("doc.pwd", sound);
        sqlite3* file = nullptr;
        sqlite3_open(path.c_str(), &file);
        ASSERT_EQ(sqlite3_exec(file, damage.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the command runs, so that no connection of the test's still holds the
        // file.
        sqlite3_close(file);
        EXPECT_TRUE(fCommand.Refuses(edit, 1, "damaged")) << damage;
    }
}

TEST_F(Documents, AnItemThatClaimsToOwnPartsOfTheDocumentCannotTakeThemAlong)
{
    const auto document = Document::New();
    // Makes an item just to delete it, with a metadata reference that names a part of the document
    // instead of data of its own.
    const auto deleteOwnerOf = [&](const UIDRef& part) {
        const UIDRef item = CreatePageItem({document->GetDataBase(), kGraphicItemBoss});
        SetData<IMetaDataRef>(item, part.GetUID());
        document->GetDataBase()->DeleteObject(item.GetUID());
    };
    deleteOwnerOf(InterfacePtr<IDocument>(document->GetRoot())->GetDocWorkSpace());
    EXPECT_NO_THROW(document->SaveAs(PWFile(fCommand.DocumentPath())));
    deleteOwnerOf(document->GetPage(1));
    EXPECT_THROW(document->SaveAs(PWFile(fCommand.DocumentPath())), HostError);
    // The fixture's file had two pages. One page shows that the first save replaced it and that
    // the save that threw left it alone.
    EXPECT_EQ(fCommand.Info()["pages"], 1);
}

TEST_F(Documents, AnEditWhoseResultsCannotBeWrittenIsNotSaved)
{
    const std::string id = SaveFramedSquare(), before = ReadFile(fCommand.DocumentPath());
    // Every write to /dev/full fails for want of space, so the new item's ID cannot be printed,
    // and the edit must then be dropped.
    EXPECT_THAT(RunScript("$0 duplicate doc.pwd " + id + " >/dev/full").err, HasSubstr("standard output"));
    // Compared inside EXPECT_TRUE so that a failure does not print both files.
    EXPECT_TRUE(ReadFile(fCommand.DocumentPath()) == before);
}

TEST_F(Documents, ABatchReadsItsVerbsALineAtATimeFromAFileOrAPipeAlone)
{
    // Two megabytes without a line end, twice what a line may have.
    const std::string tooLong(std::size_t(1) << 21, 'x');
    const std::tuple<Pagewell::Words, std::string, const char*> cases[] = {
        {{"batch", "/dev/zero"}, "", "/dev/zero: It is a device, not a file."},
        {{"batch"}, tooLong, "pagewell: line 1: The line is longer than 1 MB.\n"},
        {{"batch"}, "swatch A --cmyk 0,0,0,1\nqr text '" + tooLong, "line 2: The line is longer than 1 MB."},
    };
    for (const auto& [words, input, message] : cases)
        EXPECT_TRUE(fCommand.Refuses(words, 1, message, input)) << testing::PrintToString(words);
    // /dev/zero neither ends nor holds a line break, so this returns only if reading stops at the
    // limit.
    EXPECT_THAT(RunScript("$0 batch doc.pwd </dev/zero").err, HasSubstr("line 1: The line is longer than 1 MB."));
    // The verbs come from a pipe that is named like a file. The endless standard input must be
    // left unread, or the command would not finish.
    EXPECT_EQ(RunScript("$0 batch doc.pwd <(echo swatch A --cmyk 0,0,0,1) </dev/zero").status, 0);
    // The one swatch is from the last run; the refused batch that also began with a good line
    // added none.
    EXPECT_EQ(fCommand.Info()["swatches"].size(), 1u);
}

TEST_F(Documents, EditsAtTheSameTimeAllLast)
{
    RunScript("for i in $(seq 8); do $0 swatch doc.pwd S$i --cmyk 0,0,0,1 & done; wait");
    // Each process reads, changes and saves the whole document, so two that overlapped without
    // waiting for each other would lose a swatch.
    EXPECT_EQ(fCommand.Info()["swatches"].size(), 8u);
}

TEST_F(Documents, AProcessKilledWhileSavingLeavesAWholeDocument)
{
    // The shell kills the command the moment that the file it saves into appears.
    const std::string script = R"sh(
        for i in $(seq 500); do echo "swatch S$i --cmyk 0,0,0,1"; done | "$0" batch doc.pwd &
        while kill -0 $! && ! ls .pagewell-*; do :; done; kill -9 $!; wait)sh";
    // The loop also ends if the batch finishes first, because kill -0 then fails. $! is the
    // command, the last part of the pipeline, and not the loop that feeds it.
    RunScript(script);
    // Either the old document or the new one; any number between would be half a save.
    EXPECT_THAT(fCommand.Info()["swatches"].size(), testing::AnyOf(0u, 500u));
    // The next edit removes what the killed one left.
    fCommand.Run({"swatch", "Last", "--cmyk", "0,0,0,1"});
    for (const auto& entry : std::filesystem::directory_iterator(fCommand.folder.Path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".pagewell")) << entry.path();
}

} // namespace
