// How the verbs write their outputs: to standard output as a stream, through links, and never leaving a part behind.
#include "tests/support/Pagewell.h"
#include "tests/support/SampleEPS.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Words = Pagewell::Words;
using testing::HasSubstr;
using testing::UnorderedElementsAreArray;

namespace {

/// Bytes that the job copies as they stand, from a place in the file out of step with theirs in the job.
std::string CountedEPS(size_t dataBytes)
{
    std::string data(dataBytes, '\0');
    // Gives the bytes 0, 138, 25 and so on, which repeat after 251, out of step with blocks whose
    // size is a power of two. Zeros, line ends and brackets are among them, so the data cannot be
    // treated as lines of text.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = char(i * 7919 % 251);
    // `readstring` takes exactly the number of bytes that it is told, starting after the line end,
    // and the two pops drop its results. The count in %%BeginBinary covers this whole text, not
    // the data alone: 4 bytes of data make 32 + 4 + 8 = 44.
    const std::string counted = fmt::format("currentfile {} string readstring\n{}pop pop\n", data.size(), data);
    return MakeEPS(fmt::format("%%BeginBinary: {}\n{}%%EndBinary\n0 0 1 setrgbcolor 10 10 80 80 rectfill\n",
                               counted.size(), counted));
}

std::vector<std::string> Listing(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

std::string HostName()
{
    // One byte less is offered than there is, so the name ends in a zero even if it is cut short.
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    return host;
}

/// The ID of a process that has ended.
pid_t EndedProcess()
{
    const char* arguments[] = {"true", nullptr};
    pid_t process = 0;
    posix_spawnp(&process, "true", nullptr, nullptr, const_cast<char**>(arguments), environ);
    // Once it has been waited for, the ID belongs to no process until the system gives it out
    // again.
    waitpid(process, nullptr, 0);
    return process;
}

class Outputs : public testing::Test {
protected:
    // Each test has a fixture of its own, and so starts from a fresh document with an EPS of 256
    // KiB of data placed in it.
    Outputs() { fCommand.Run({"place", fCommand.folder.Write("art.eps", CountedEPS(1 << 18))}); }

    /// Runs a shell script in the document's folder, with the command as $0.
    ProgramResult RunScript(const std::string& script) const
    {
        return RunProgram({"bash", "-c", script, BuiltFile("bin/pagewell")}, {}, fCommand.folder.Path());
    }

    std::string Path(const std::string& name) const { return fCommand.folder.Path(name); }

    Pagewell fCommand{{"--size", "100x100"}};
};

/// A verb that writes a file, with the words before the output's name.
struct Writer {
    std::string words;
    std::string extension;
};

const Writer kWriters[] = {
    {"print doc.pwd", ".ps"},
    {"render doc.pwd --dpi 36", ".png"},
    {"preview art.eps", ".png"},
};

TEST_F(Outputs, StandardOutputIsWrittenAsAStreamBetweenWhatComesBeforeAndAfterIt)
{
    const std::string earlier = "earlier\n";
    for (const Writer& writer : kWriters) {
        ASSERT_EQ(RunScript(fmt::format("$0 {} -o alone{}", writer.words, writer.extension)).status, 0);
        const std::string alone = ReadFile(Path("alone" + writer.extension));
        ASSERT_FALSE(alone.empty());
        // The output's name of standard output, how the shell sends it on, and what the file held before.
        const std::tuple<std::string, std::string, std::string> cases[] = {
            {"-", "> out", ""},       {"/dev/stdout", "> out", ""},       {"out", "> out", ""},
            {"-", ">> out", earlier}, {"/dev/stdout", ">> out", earlier}, {"out", ">> out", earlier},
            {"-", "| cat > out", ""}, {"/dev/stdout", "| cat > out", ""},
        };
        // With the name `out`, the verb is given the very file that the shell has open as its
        // standard output. If it opened that file afresh or replaced it, the header or the trailer
        // could be lost.
        for (const auto& [name, redirection, before] : cases) {
            fCommand.folder.Write("out", before);
            // The braces give the three commands one redirection, and so one position in the file,
            // which each moves on for the next. They are doubled for fmt.
            const ProgramResult run = RunScript(
                fmt::format("{{ echo %header; $0 {} -o {}; echo %trailer; }} {}", writer.words, name, redirection));
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_TRUE(ReadFile(Path("out")) == before + "%header\n" + alone + "%trailer\n")
                << writer.words << " -o " << name << " " << redirection;
        }
        EXPECT_FALSE(FileExists(Path("-")));
        // `>&-` closes standard output, so that a write to it fails with the error expected here.
        const ProgramResult closed = RunScript(fmt::format("$0 {} -o - >&-", writer.words));
        EXPECT_EQ(closed.status, 1);
        EXPECT_THAT(closed.err, HasSubstr("Cannot write -: Bad file descriptor.")) << writer.words;
    }
}

TEST_F(Outputs, StandardErrorNamedAsTheOutputIsWrittenAsAStreamToo)
{
    for (const Writer& writer : kWriters) {
        ASSERT_EQ(RunScript(fmt::format("$0 {} -o alone{}", writer.words, writer.extension)).status, 0);
        fCommand.folder.Write("log", "earlier\n");
        // The log would also take any message that the verb prints, so the comparison holds only
        // if it prints none.
        const ProgramResult run = RunScript(
            fmt::format("{{ echo %header >&2; $0 {} -o /dev/stderr; echo %trailer >&2; }} 2>> log", writer.words));
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(ReadFile(Path("log")) ==
                    "earlier\n%header\n" + ReadFile(Path("alone" + writer.extension)) + "%trailer\n")
            << writer.words;
    }
}

TEST_F(Outputs, ALinkIsFollowedToItsFileAndALinkToNoFileIsRefused)
{
    for (const Writer& writer : kWriters) {
        fCommand.folder.Write("file", "earlier");
        fs::create_symlink("file", Path("link"));
        fs::create_symlink("nothing", Path("dangling"));
        EXPECT_EQ(RunScript(fmt::format("$0 {} -o link", writer.words)).status, 0);
        // An output moved over the name would have put a plain file in the link's place.
        EXPECT_TRUE(fs::is_symlink(Path("link")));
        EXPECT_NE(ReadFile(Path("file")), "earlier") << writer.words;

        const ProgramResult refused = RunScript(fmt::format("$0 {} -o dangling", writer.words));
        EXPECT_EQ(refused.status, 1);
        EXPECT_THAT(refused.err, HasSubstr("dangling: It is a link to a file that does not exist.")) << writer.words;
        EXPECT_TRUE(fs::is_symlink(Path("dangling")));
        EXPECT_FALSE(fs::exists(Path("nothing")));
        // The next writer makes the links again, and create_symlink() throws if the name is taken.
        fs::remove(Path("link"));
        fs::remove(Path("dangling"));
    }
    // The document of an edit is a file that a link may lead to as well; a new one takes no name that is taken.
    fs::create_symlink("doc.pwd", Path("alias.pwd"));
    EXPECT_EQ(RunScript("$0 swatch alias.pwd Gold --cmyk 0,0.2,1,0").status, 0);
    EXPECT_TRUE(fs::is_symlink(Path("alias.pwd")));
    // Read under the document's own name, which shows that the edit went through the link into
    // doc.pwd itself.
    EXPECT_EQ(fCommand.Info()["swatches"].size(), 1u);
    fs::create_symlink("nothing.pwd", Path("dangling.pwd"));
    EXPECT_THAT(RunScript("$0 new dangling.pwd").err, HasSubstr("exists"));
    EXPECT_FALSE(fs::exists(Path("nothing.pwd")));
}

TEST_F(Outputs, AnOutputThatIsAFileTheVerbReadsIsRefusedAndTheFileKept)
{
    fs::create_symlink("art.eps", Path("alias.eps"));
    // A hard link has a path of its own and nothing to follow, so comparing resolved paths would
    // not show that it is art.eps; the identity of the file does.
    fs::create_hard_link(Path("art.eps"), Path("same.eps"));
    const std::string art = ReadFile(Path("art.eps"));
    const std::pair<std::string, std::string> reads[] = {
        {"print doc.pwd", "which the job reads"},
        {"render doc.pwd", "which the document links to"},
        {"preview art.eps", "which the preview reads"},
    };
    // By its name, through a link, as a second name of the same file, and by a path that leaves the folder and comes
    // back.
    const std::string folder = fs::path(Path("art.eps")).parent_path().filename();
    const std::string outputs[] = {"art.eps", "alias.eps", "same.eps", "../" + folder + "/art.eps"};
    for (const auto& [words, why] : reads) {
        for (const std::string& output : outputs) {
            const ProgramResult run = RunScript(fmt::format("$0 {} -o {}", words, output));
            EXPECT_EQ(run.status, 64) << words << " -o " << output;
            EXPECT_THAT(run.err, HasSubstr("the output would replace " + Path("art.eps") + ", " + why)) << words;
            EXPECT_TRUE(ReadFile(Path("art.eps")) == art) << words << " -o " << output;
        }
    }
    // After all the refused runs, the document must still find its linked file in order.
    const nlohmann::json info = fCommand.Info();
    for (const nlohmann::json& item : info["items"])
        EXPECT_TRUE(item["link"].is_null() || item["link"]["state"] == "ok") << item;
}

TEST_F(Outputs, APrintKilledAtWorkLeavesNoPartOfItsJob)
{
    // Enough to copy that the job is at work for some milliseconds.
    fCommand.folder.Write("art.eps", CountedEPS(size_t(32) << 20));
    // Taken before the first print, so that a name that is not in it comes from a print.
    const std::vector<std::string> inputs = Listing(fCommand.folder.Path());
    // /proc shows resolved paths, so this one is resolved as well; otherwise nothing would match
    // if the folder were reached through a link.
    const fs::path folder = fs::canonical(fCommand.folder.Path());
    const std::string pagewell = BuiltFile("bin/pagewell");
    const char* arguments[] = {pagewell.c_str(), "print", "doc.pwd", "-o", "job.ps", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, fCommand.folder.Path().c_str());
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    // The print is killed the moment that it holds a file of the folder other than its inputs open.
    const auto writesTheJob = [&](pid_t print) {
        // The process may close a file or end while its descriptors are read. An error at one link
        // is cleared by the next successful increment(), so that only this link is passed over; an
        // error of the iteration itself ends the search.
        std::error_code error;
        for (fs::directory_iterator entry(fmt::format("/proc/{}/fd", print), error), end; !error && entry != end;
             entry.increment(error)) {
            const fs::path target = fs::read_symlink(entry->path(), error);
            if (!error && target.parent_path() == folder &&
                std::find(inputs.begin(), inputs.end(), target.filename()) == inputs.end())
                return true;
        }
        return false;
    };
    pid_t killed = 0;
    // A print may finish before it is seen with its job open, so up to 20 are tried.
    for (int attempt = 0; attempt < 20 && !killed; ++attempt) {
        pid_t print = 0;
        ASSERT_EQ(posix_spawn(&print, arguments[0], &actions, nullptr, const_cast<char**>(arguments), environ), 0);
        int status = 0;
        while (waitpid(print, &status, WNOHANG) == 0) {
            if (writesTheJob(print) && kill(print, SIGKILL) == 0) {
                waitpid(print, &status, 0);
                // A print that ended by itself just before the signal does not count, and another
                // is tried. The loop must be left here because the process is already reaped, and
                // another waitpid() could not find it.
                killed = WIFSIGNALED(status) ? print : 0;
                break;
            }
        }
        // A print that finished has left its job, which the next attempt must not start with.
        fs::remove(Path("job.ps"));
    }
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_NE(killed, 0) << "the print was never caught at work";

    // All that a kill may leave is a name of its own process, which the next run in the folder removes.
    const std::string ofKilled = fmt::format(".pagewell-{}-{}-", HostName(), killed);
    for (const std::string& name : Listing(fCommand.folder.Path()))
        EXPECT_TRUE(std::find(inputs.begin(), inputs.end(), name) != inputs.end() || name.starts_with(ofKilled))
            << name;
    // Prints into the same folder again, after which only the inputs and the finished job may be
    // there.
    fCommand.Run({"print", "-o", "job.ps"});
    std::vector<std::string> expected = inputs;
    expected.push_back("job.ps");
    EXPECT_THAT(Listing(fCommand.folder.Path()), UnorderedElementsAreArray(expected));
}

TEST_F(Outputs, ARunRemovesTheTemporaryFilesOfProcessesThatAreGoneFromTheFolderThatItWritesInto)
{
    const std::string host = HostName();
    const pid_t ended = EndedProcess();
    // Each name goes with whether its file is kept. Those to be removed carry this host's name and
    // the ID of an ended process, whatever follows it. The others stay because they name a running
    // process (this test), another host, where the ID tells nothing about processes here, or an ID
    // that is not a number, or because they lack the prefix.
    const std::pair<std::string, bool> cases[] = {
        {fmt::format(".pagewell-{}-{}-Ab12Cd", host, ended), false},
        {fmt::format(".pagewell-{}-{}-7", host, ended), false},
        {fmt::format(".pagewell-{}-{}-Ab12Cd", host, getpid()), true},
        {fmt::format(".pagewell-elsewhere-{}-Ab12Cd", ended), true},
        {fmt::format(".pagewell-{}-{}x-Ab12Cd", host, ended), true},
        {"job.ps", true},
    };
    for (const auto& [name, kept] : cases)
        fCommand.folder.Write(name, "left");
    fCommand.Run({"render", "-o", "page.png"});
    for (const auto& [name, kept] : cases)
        EXPECT_EQ(FileExists(Path(name)), kept) << name;
}

} // namespace
