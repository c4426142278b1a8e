// A run of the command, whether it finishes or is interrupted with Ctrl-C, leaves no process and no temporary file.
#include "tests/support/Pagewell.h"
#include "tests/support/SampleEPS.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using Words = Pagewell::Words;

namespace {

/// Counts for a second or two before it draws.
const std::string kSlowEPS = MakeEPS("0 1 60000000 { pop } for 0 0 1 setrgbcolor 0 0 100 100 rectfill");
const std::string kFastEPS = MakeEPS("0 0 1 setrgbcolor 0 0 100 100 rectfill");

// A table with one fraction a cell, whose denominator is the square root of row times column. The
// work grows with the number of cells: MathML(1, 2) has 2, MathML(60, 30) has 1800.
std::string MathML(int rows, int columns)
{
    std::string cells;
    for (int row = 0; row < rows; ++row) {
        cells += "<mtr>";
        for (int column = 0; column < columns; ++column)
            cells += "<mtd><mfrac><mi>x</mi><msqrt><mn>" + std::to_string(row * column) + "</mn></msqrt></mfrac></mtd>";
        cells += "</mtr>";
    }
    return R"(<math xmlns="http://www.w3.org/1998/Math/MathML"><mtable>)" + cells + "</mtable></math>";
}

/// A blurred crowd of circles, which takes the converter some seconds.
std::string SVG(int circles)
{
    std::string shapes;
    // The places, radii and colours follow from the index alone, so the picture is the same each
    // time: circle 1 is at 37,91 with radius 2 and the fill #377a4f. The unsigned factor lets the
    // product for the colour wrap, where an int would overflow.
    for (int i = 0; i < circles; ++i)
        shapes += fmt::format(R"(<circle cx="{}" cy="{}" r="{}" fill="#{:06x}"/>)", i * 37 % 500, i * 91 % 500,
                              1 + i % 30, i * 2654435761u % 0xFFFFFF);
    // The raw strings need a delimiter of their own, since the bracket and quote after `url(#b`
    // would end a plain one.
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="500" height="500">)svg"
           R"svg(<filter id="b"><feGaussianBlur stdDeviation="40"/></filter><g filter="url(#b)">)svg" +
           shapes + "</g></svg>";
}

/// The processes whose parent is `parent`.
std::vector<pid_t> ChildrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string number = entry.path().filename();
        if (number.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string stat = ReadFile(entry.path() / "stat");
        // The program's name stands in brackets and may itself hold spaces and brackets, so the
        // fields are read after the last one: `42 (a) b) S 7` gives the state S and the parent 7.
        // A process that has ended but was not waited for is still listed.
        const size_t end = stat.rfind(')');
        if (end == std::string::npos)
            continue;
        char state = 0;
        pid_t itsParent = 0;
        if (std::sscanf(stat.c_str() + end + 1, " %c %d", &state, &itsParent) == 2 && itsParent == parent)
            children.push_back(std::stoi(number));
    }
    return children;
}

/// Makes this test process the one that inherits the orphans of the runs it starts, so that they can be counted.
class OrphanCatcher {
public:
    // Without this, an orphan would pass to init or another ancestor, where neither ChildrenOf()
    // nor waitpid() could find it from here. The catcher must therefore exist before the command
    // starts.
    OrphanCatcher() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~OrphanCatcher() { prctl(PR_SET_CHILD_SUBREAPER, 0); }

    /// How many processes, ended or not, the runs left behind; it waits for those that still run.
    int Collect() const
    {
        // Ends the strays first, so that the wait below does not last as long as their work. It
        // hits every child of this process, so the command itself must have been waited for
        // before.
        for (const pid_t orphan : ChildrenOf(getpid()))
            kill(orphan, SIGKILL);
        int left = 0;
        // Goes on until waitpid() finds no more children. A helper that ended without its parent
        // waiting for it counts as well, since it passes to this process when the parent ends.
        while (waitpid(-1, nullptr, 0) > 0)
            ++left;
        return left;
    }
};

struct Outcome {
    // The exit status, or 128 plus the number of the signal that ended the command, so 137 after
    // SIGKILL.
    int status = 0;
    std::string out;
    std::string err;
    std::vector<std::string> leftInTemporaryFolder;
    int processesLeft = 0;
};

/// Runs the command in a process group of its own, as a terminal runs it, and presses Ctrl-C when `interrupt` says.
Outcome RunCommand(const std::string& folder, const Words& words, bool interrupt)
{
    // Two folders, so that the files that catch the command's output are not taken for temporary
    // files that it left.
    const ScratchFolder temporary, files;
    const OrphanCatcher catcher;
    // The status 99 sets a sanitizer's report apart from the 0 and 2 that the tests expect.
    std::vector<std::string> environment{"TMPDIR=" + temporary.Path(), "ASAN_OPTIONS=exitcode=99",
                                         "UBSAN_OPTIONS=exitcode=99"};
    for (char** variable = environ; *variable; ++variable)
        if (!std::string_view(*variable).starts_with("TMPDIR="))
            environment.emplace_back(*variable);
    Words arguments{BuiltFile("bin/pagewell")};
    arguments.insert(arguments.end(), words.begin(), words.end());
    // The lists point into the strings, so they are made once both vectors are complete, and these
    // must not change until the command has started. posix_spawn() needs the null pointer at the
    // end.
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts)
            list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    std::vector<char*> argv = pointers(arguments), envp = pointers(environment);

    const std::string out = files.Path("out"), err = files.Path("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT, 0600);
    // The actions run in this order, so the folder changes after the files are opened. The plain
    // file names among `words` then stand for files in `folder`.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Group 0 means a new group with the child's own ID, so kill(-command, ...) reaches the
    // command and the helpers that stay in its group, but not this test.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t command = 0;
    const int failure = posix_spawn(&command, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failure != 0)
        throw std::runtime_error("cannot run the command");

    // A run that hangs is killed after a minute and gets the status 137, so the test fails instead
    // of waiting for ever.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    int status = 0;
    bool pressed = !interrupt;
    // 0 means that the command still runs. It is not reaped before the loop ends, so its ID cannot
    // pass to another process while signals are sent to it.
    while (waitpid(command, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline)
            kill(-command, SIGKILL);
        // Ctrl-C once a helper program is at work.
        if (!pressed && !ChildrenOf(command).empty()) {
            std::this_thread::sleep_for(100ms);
            // If the signal could not be sent, the next round tries again. A command that ends
            // before a helper is seen gets no signal at all, which is why the interrupted runs
            // need slow files.
            pressed = kill(-command, SIGINT) == 0;
        }
        std::this_thread::sleep_for(5ms);
    }
    Outcome run{.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                .out = ReadFile(out),
                .err = ReadFile(err)};
    for (const auto& entry : std::filesystem::directory_iterator(temporary.Path()))
        run.leftInTemporaryFolder.push_back(entry.path().filename());
    run.processesLeft = catcher.Collect();
    return run;
}

// Each file's name with a hash of its bytes, so that two listings differ if a file was added,
// removed or changed. They are sorted because a directory is read in no fixed order.
std::vector<std::string> Listing(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string() + " " +
                        std::to_string(std::hash<std::string>()(ReadFile(entry.path()))));
    std::sort(names.begin(), names.end());
    return names;
}

struct Action {
    std::string name;
    /// The command's words, with small files and with slow ones.
    Words finishing;
    // Empty for a verb that has no slow run; SlowActions() passes over it.
    Words interrupted;
};

// GoogleTest finds this function by its name and makes the test's name from the text, so the names
// must be unique and hold only letters, digits and underscores.
void PrintTo(const Action& action, std::ostream* out)
{
    *out << action.name;
}

/// The files of the runs, made once: the documents to draw and print hold what is slow to draw.
const ScratchFolder& Files()
{
    // Made at the first call and kept until the process ends. The tests share the folder, so what
    // a verb changes in a document is still there for the tests after it.
    static const auto folder = [] {
        auto made = std::make_unique<ScratchFolder>();
        for (const auto& [name, bytes] : std::initializer_list<std::pair<std::string, std::string>>{
                 {"fast.eps", kFastEPS},
                 {"slow.eps", kSlowEPS},
                 {"small.mml", MathML(1, 2)},
                 {"large.mml", MathML(60, 30)},
                 {"small.svg", SVG(3)},
                 {"large.svg", SVG(40000)},
                 {"fast.txt", "place fast.eps\nmath small.mml\nplace small.svg --at 100,0\nrender -o lines.png\n"},
                 {"slow.txt", "place slow.eps\nmath large.mml\nplace large.svg\nrender -o lines.png\n"}}) {
            made->Write(name, bytes);
        }
        // An empty file name leaves the document empty. The first pair is spelled out so that the
        // type of the list can be deduced.
        for (const auto& [document, file] : {std::pair("doc.pwd", ""),
                                             {"fast-eps.pwd", "fast.eps"},
                                             {"slow-eps.pwd", "slow.eps"},
                                             {"fast-svg.pwd", "small.svg"},
                                             {"slow-svg.pwd", "large.svg"}}) {
            if (RunCommand(made->Path(), {"new", document}, false).status != 0 ||
                (*file && RunCommand(made->Path(), {"place", document, file}, false).status != 0))
                throw std::runtime_error(std::string("cannot make ") + document);
        }
        // The edits need the ID of what they edit.
        const std::string placed = RunCommand(made->Path(), {"place", "fast-eps.pwd", "fast.eps"}, false).out;
        // The ID is the first line that `place` prints. The edits work on this second copy and
        // delete it at the end; the first copy stays for the verbs that draw, print and update
        // fast-eps.pwd.
        made->Write("edits.txt", fmt::format("duplicate {0} --at 50,50\nresize {0} 20x20\nundo\nredo\ndelete {0}\n",
                                             placed.substr(0, placed.find('\n'))));
        return made;
    }();
    return *folder;
}

class Leftovers : public testing::TestWithParam<Action> {};
class Interrupted : public Leftovers {};

TEST_P(Leftovers, ARunThatFinishesLeavesNothing)
{
    const Outcome run = RunCommand(Files().Path(), GetParam().finishing, false);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.leftInTemporaryFolder, testing::IsEmpty());
    EXPECT_EQ(run.processesLeft, 0);
}

TEST_P(Interrupted, ARunInterruptedAtWorkLeavesNothingAndChangesNothing)
{
    const std::vector<std::string> before = Listing(Files().Path());
    const Outcome run = RunCommand(Files().Path(), GetParam().interrupted, true);
    // A command that the signal simply ended would have the status 130; 2 shows that it caught
    // Ctrl-C and exited by itself.
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_THAT(run.err, testing::HasSubstr("Cancelled."));
    EXPECT_THAT(run.leftInTemporaryFolder, testing::IsEmpty());
    EXPECT_EQ(run.processesLeft, 0);
    EXPECT_EQ(Listing(Files().Path()), before) << "the documents and outputs are not as they were";
}

const Action kActions[] = {
    {"PlaceEPS", {"place", "doc.pwd", "fast.eps"}, {"place", "doc.pwd", "slow.eps"}},
    {"PasteEPS", {"paste", "doc.pwd", "fast.eps"}, {"paste", "doc.pwd", "slow.eps"}},
    {"PreviewEPS", {"preview", "fast.eps", "-o", "out.png"}, {"preview", "slow.eps", "-o", "out.png"}},
    {"RenderEPS", {"render", "fast-eps.pwd", "-o", "out.png"}, {"render", "slow-eps.pwd", "-o", "out.png"}},
    {"Math", {"math", "doc.pwd", "small.mml"}, {"math", "doc.pwd", "large.mml"}},
    {"PlaceSVG", {"place", "doc.pwd", "small.svg"}, {"place", "doc.pwd", "large.svg"}},
    {"RenderSVG", {"render", "fast-svg.pwd", "-o", "out.png"}, {"render", "slow-svg.pwd", "-o", "out.png"}},
    {"PrintSVG", {"print", "fast-svg.pwd", "-o", "out.ps"}, {"print", "slow-svg.pwd", "-o", "out.ps"}},
    {"Batch", {"batch", "doc.pwd", "fast.txt"}, {"batch", "doc.pwd", "slow.txt"}},
    {"PrintEPS", {"print", "fast-eps.pwd", "-o", "out.ps", "--plate", "Process Cyan"}, {}},
    {"QRCode", {"qr", "doc.pwd", "url", "https://example.com/"}, {}},
    {"Swatch", {"swatch", "doc.pwd", "Gold", "--cmyk", "0,0.2,1,0.1", "--spot"}, {}},
    {"Info", {"info", "fast-svg.pwd"}, {}},
    {"Get", {"get", "fast-svg.pwd", "document", "font size"}, {}},
    {"Update", {"update", "fast-eps.pwd"}, {}},
    {"Set", {"set", "fast-eps.pwd", "document", "font size", "12"}, {}},
    {"Edits", {"batch", "fast-eps.pwd", "edits.txt"}, {}},
    {"New", {"new", "new.pwd"}, {}},
};

std::vector<Action> SlowActions()
{
    std::vector<Action> slow;
    std::copy_if(std::begin(kActions), std::end(kActions), std::back_inserter(slow),
                 [](const Action& action) { return !action.interrupted.empty(); });
    return slow;
}

INSTANTIATE_TEST_SUITE_P(Verbs, Leftovers, testing::ValuesIn(kActions), testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(Verbs, Interrupted, testing::ValuesIn(SlowActions()), testing::PrintToStringParamName());

} // namespace
