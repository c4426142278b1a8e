/*
 * Runs the pagewell command on scratch documents and checks how a print treats the files that its
 * job reads. An output path that leads to one of them is refused, and missing ones are gathered
 * into a single question or error. The tests place graphics in doc.pwd, then delete, link or swap
 * files on disk and print. A second document, book.pwd, has its page placed in doc.pwd, so that
 * files are also reached through it. The exit status, the error text and the bytes left on disk
 * decide the outcome.
 */
#include "tests/support/PrintedDocument.h"
#include "tests/support/SampleEPS.h"
#include "tests/support/SampleMetafiles.h"
#include "tests/support/SampleTIFF.h"

#include <filesystem>
#include <sstream>

using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;
using Words = Pagewell::Words;

// Not PostScript, so job.ps equals this text only if the print left the file alone.
const std::string kEarlierJob = "the earlier job";
const Words kReplace{"--opi", "replace"};

// A red square that fills its 100 by 100 box, so neighbours placed 100 apart do not overlap and a
// proxy shows up as {255, 0, 0}.
std::string Box(std::string_view comments = {})
{
    return MakeEPS("1 0 0 setrgbcolor 0 0 100 100 rectfill", "0 0 100 100", comments);
}

std::string OPIPage(std::string_view image)
{
    // The four corners 0 0, 0 100, 100 100 and 100 0 spread the image over the whole box, whose
    // red square is then the proxy.
    return Box(std::string("%QDZImageFileName: ") + std::string(image) +
               "\n%QDZImagePosition: 0 0 0 100 100 100 100 0\n");
}

/// Runs the command on another document than doc.pwd; answers what it printed.
std::string RunBare(const PrintedDocument& document, const Words& words, std::string_view input = {})
{
    const ProgramResult result = document.TryBare(words, input);
    // A failed expectation does not return, so the caller still gets the output and goes on.
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
}

/// A source document, book.pwd, with one page that shows inner.eps and `eps` (placed with `options`); answers the
/// IDs of the two.
std::string WriteBook(const PrintedDocument& document, const std::string& eps, const Words& options = {})
{
    document.folder.Write("inner.eps", Box());
    RunBare(document, {"new", "book.pwd", "--size", "100x100"});
    // Only inner.eps is written here: the caller must have put `eps` in the folder before. With
    // {"--read-opi"} the second verb becomes "place opi.eps --read-opi".
    std::string verbs = "place inner.eps\nplace " + eps;
    for (const std::string& option : options)
        verbs += " " + option;
    return RunBare(document, {"batch", "book.pwd"}, verbs + "\n");
}

/// Prints over a job of the same name that an earlier run wrote.
ProgramResult PrintOverEarlierJob(const PrintedDocument& document, const Words& options)
{
    // Has to come before the print, as it would otherwise overwrite the new job.
    document.folder.Write("job.ps", kEarlierJob);
    Words print{"print", "-o", "job.ps"};
    print.insert(print.end(), options.begin(), options.end());
    return document.Try(print);
}

TEST(PrintJobFiles, AnOutputThatIsAFileTheJobReadsIsRefusedAndTheFileKept)
{
    const PrintedDocument document("400x100", "2");
    document.Place("src.eps", Box());
    document.folder.Write("photo.tif", SampleTIFF{.width = 10, .height = 10}.Bytes());
    document.Place("opi.eps", OPIPage("photo.tif"), {"--read-opi", "--at", "100,0"});
    // The EPS names its plate file relative to its own folder, so "five.Cyan" is found at
    // art/five.Cyan.
    document.folder.Write("art/five.Cyan", Box());
    document.Place("art/five.eps", Box("%%CyanPlate: five.Cyan\n"), {"--at", "200,0"});
    WriteBook(document, "src.eps");
    // doc.pwd does not place inner.eps itself; the job reaches it only through this page of the
    // book.
    document.Run({"place", "book.pwd", "--page", "2"});
    // Two more names for files that the job reads. A comparison of paths alone would miss both,
    // and the message has to name the file that is linked, not the output.
    fs::create_symlink("src.eps", document.folder.Path("alias.ps"));
    fs::create_hard_link(document.folder.Path("photo.tif"), document.folder.Path("same.tif"));
    document.Place("gone.eps", Box(), {"--at", "300,0"});
    // The link stays in the document while its file is gone, which gives the one case with the
    // other wording.
    fs::remove(document.folder.Path("gone.eps"));
    const nlohmann::json before = document.Info();

    const std::string replaces = "replace ", reads = ", which the job reads";
    // `replaced` is the file named in the message, and differs from `output` where that is an
    // alias. For alias.ps the text is "the output would replace", the path of src.eps, then ",
    // which the job reads". photo.tif is refused without --opi replace as well.
    const struct {
        std::string output;
        std::string replaced;
        Words options;
        std::string how;
        std::string why;
    } cases[] = {
        {"src.eps", "src.eps", {}, replaces, reads},
        {"alias.ps", "src.eps", {}, replaces, reads},
        {"same.tif", "photo.tif", {"--opi", "replace"}, replaces, reads},
        {"photo.tif", "photo.tif", {}, replaces, reads},
        {"art/five.Cyan", "art/five.Cyan", {"--plate", "Process Cyan"}, replaces, reads},
        {"book.pwd", "book.pwd", {}, replaces, reads},
        {"inner.eps", "inner.eps", {}, replaces, reads},
        // A later print would take the job for the graphic.
        {"gone.eps", "gone.eps", {}, "take the place of ", ", which the document links to"},
    };
    for (const auto& [output, replaced, options, how, why] : cases) {
        const std::string bytes = ReadFile(document.folder.Path(replaced));
        Words print{"print", "-o", output};
        print.insert(print.end(), options.begin(), options.end());
        EXPECT_TRUE(document.Refuses(print, 64, "the output would " + how + document.folder.Path(replaced) + why))
            << output;
        EXPECT_TRUE(ReadFile(document.folder.Path(replaced)) == bytes) << output;
    }
    // Standard output is written in place, so a job appended to the file that it leads to would be read as it grows.
    const std::string src = ReadFile(document.folder.Path("src.eps"));
    // The shell takes the built command as $0, and >> opens src.eps without emptying it, so the
    // comparison below shows whether a single byte was added.
    const ProgramResult appended =
        RunProgram({"sh", "-c", "exec \"$0\" print doc.pwd -o - >>src.eps", BuiltFile("bin/pagewell")}, {},
                   document.folder.Path());
    EXPECT_EQ(appended.status, 64) << appended.err;
    EXPECT_THAT(appended.err, HasSubstr("the output would replace " + document.folder.Path("src.eps")));
    EXPECT_TRUE(ReadFile(document.folder.Path("src.eps")) == src);
    EXPECT_EQ(document.Info(), before) << "every link is as it was";
    // An ordinary name is still accepted, although gone.eps is missing.
    EXPECT_EQ(document.Try({"print", "-o", "job.ps"}).status, 0);
}

TEST(PrintJobFiles, MissingFilesThatTheJobReadsAreNamedInOneQuestion)
{
    const PrintedDocument document("500x200");
    // later.tif is never written, so the OPI image is missing from the start.
    document.Place("opi.eps", OPIPage("later.tif"), {"--read-opi"});
    document.Place("gone.eps", Box(), {"--at", "100,0"});
    document.Place("folder.eps", Box(), {"--at", "200,0"});
    document.Place("picture.wmf", SampleMetafiles().front().bytes, {"--at", "300,0"});
    for (const std::string gone : {"gone.eps", "folder.eps", "picture.wmf"})
        fs::remove(document.folder.Path(gone));
    // A folder of the same name does not count as the file: folder.eps is still reported.
    fs::create_directory(document.folder.Path("folder.eps"));

    // The names come in the order of placing, later.tif first because opi.eps was.
    const std::string all = "4 linked files are missing: later.tif, gone.eps, folder.eps, picture.wmf.";
    const std::string question = all + " Their proxies print in their place. Print anyway?";
    // Status 0 means printed, 2 cancelled and 1 failed under --quiet, which turns the question
    // into an error. Without --opi replace later.tif is not needed, which leaves 3 of the 4; with
    // omit the two EPS files drop out too, which leaves 1.
    const struct {
        Words options;
        int status;
        std::string message;
    } cases[] = {
        {{"--opi", "replace"}, 0, question + " [OK]"},
        {{"--opi", "replace", "--answer", "cancel"}, 2, question + " [Cancel]"},
        {{"--opi", "replace", "--quiet"}, 1, "doc.pwd: " + all},
        // The proxies of OPI images are kept, and an omitted EPS is only named; a picture is never omitted.
        {{"--quiet"}, 1, "doc.pwd: 3 linked files are missing: gone.eps, folder.eps, picture.wmf.\n"},
        {{"--opi", "omit", "--quiet"}, 1, "doc.pwd: 1 linked file is missing: picture.wmf.\n"},
    };
    for (const auto& [options, status, message] : cases) {
        const std::string before = ReadFile(document.DocumentPath());
        const ProgramResult result = PrintOverEarlierJob(document, options);
        EXPECT_EQ(result.status, status) << message;
        EXPECT_THAT(result.err, HasSubstr(message));
        // Compares two truths: the earlier job must survive exactly when the status is not 0.
        EXPECT_EQ(ReadFile(document.JobPath()) == kEarlierJob, status != 0) << message;
        EXPECT_TRUE(ReadFile(document.DocumentPath()) == before) << message;
    }
    // gone.eps was placed at 100,0, so 150,50 is the middle of its box.
    EXPECT_TRUE(IsNear(document.Proof(kReplace).At(150, 50), {255, 0, 0})) << "the proxy prints once the user agrees";
    // An output that cannot be written is refused before anything is asked.
    fs::create_symlink("nothing", document.folder.Path("dangling.ps"));
    const ProgramResult refused = document.Try({"print", "-o", "dangling.ps"});
    EXPECT_EQ(refused.status, 1);
    // The whole error text is compared, so a question about the missing files would fail here.
    EXPECT_EQ(refused.err,
              "pagewell: doc.pwd: Cannot write dangling.ps: It is a link to a file that does not exist.\n");
}

TEST(PrintJobFiles, MissingFilesOfOneNameAreToldApartByTheirFolders)
{
    const PrintedDocument document("400x100");
    // Three files are called logo.eps, so the message adds as many folders as tell them apart. No
    // other file is called box.eps, so its folder "old" is left out.
    const std::string gone[] = {"art/logo.eps", "old/art/logo.eps", "logo.eps", "old/box.eps"};
    for (size_t index = 0; index < std::size(gone); ++index)
        document.Place(gone[index], Box(), {"--at", std::to_string(100 * index) + ",0"});
    for (const std::string& name : gone)
        fs::remove(document.folder.Path(name));
    const ProgramResult result = PrintOverEarlierJob(document, {"--quiet"});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err,
                HasSubstr("doc.pwd: 4 linked files are missing: art/logo.eps, old/art/logo.eps, logo.eps, box.eps.\n"));
}

TEST(PrintJobFiles, APlacedPageReadsWhatItsSourceLinksToNow)
{
    const PrintedDocument document;
    document.folder.Write("opi.eps", OPIPage("later.tif"));
    // The batch prints one ID for each placed graphic, in order; `inner` is read only to get to
    // `opi`, which is deleted below.
    std::istringstream ids(WriteBook(document, "opi.eps", {"--read-opi"}));
    std::string inner, opi;
    ids >> inner >> opi;
    document.Run({"place", "book.pwd"});
    const Words replacing{"--opi", "replace", "--quiet"};
    // A placed page is printed from its drawing, which replaces no OPI image.
    EXPECT_EQ(PrintOverEarlierJob(document, replacing).status, 0);

    // The source changes after the page was placed: a graphic that it showed goes, and another comes.
    RunBare(document, {"delete", "book.pwd", opi});
    fs::remove(document.folder.Path("opi.eps"));
    document.folder.Write("late.eps", Box());
    RunBare(document, {"place", "book.pwd", "late.eps", "--at", "50,50"});
    // --quiet fails on any missing file that the job needs, so status 0 shows that opi.eps is no
    // longer one of them.
    EXPECT_EQ(PrintOverEarlierJob(document, replacing).status, 0) << "what the source no longer shows is not needed";
    // late.eps came into the book after its page was placed in doc.pwd, yet it already counts as
    // read by the job.
    EXPECT_TRUE(document.Refuses({"print", "-o", "late.eps"}, 64,
                                 "the output would replace " + document.folder.Path("late.eps") + ", which"));

    // Once the source is gone as well, nothing that it links to is read.
    for (const std::string gone : {"late.eps", "book.pwd"}) {
        // The order matters: in the second round both files are gone, but the message still counts
        // 1, book.pwd alone.
        fs::remove(document.folder.Path(gone));
        const ProgramResult result = PrintOverEarlierJob(document, replacing);
        EXPECT_EQ(result.status, 1) << gone;
        EXPECT_THAT(result.err, HasSubstr("doc.pwd: 1 linked file is missing: " + gone + ".\n"));
        EXPECT_EQ(ReadFile(document.JobPath()), kEarlierJob) << gone;
    }
}

} // namespace
