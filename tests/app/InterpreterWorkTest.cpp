// What the command's children are asked to do: results kept across runs, and interpreters started ahead of need.
#include "sdk/support/ScopeExit.h"
#include "tests/support/Pagewell.h"
#include "tests/support/SampleEPS.h"

#include <algorithm>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

constexpr Pixel kRed{255, 0, 0};
constexpr Pixel kBlue{0, 0, 255};
/// The file that marks a folder as a cache's, as the cache directory tagging convention has it.
const std::string kTag = "CACHEDIR.TAG";

std::string Solid(const std::string& rgb)
{
    return MakeEPS(rgb + " setrgbcolor 0 0 100 100 rectfill");
}

/// An interpreter on PATH that notes each start, used or not, before it hands over to the real one. A start that is
/// handed a job on its standard input counts apart from one that is asked a question about the interpreter.
class CountedInterpreters {
public:
    CountedInterpreters()
    {
        const std::string script = "#!/bin/sh\ncd '" + fFolder.Path() +
                                   "' || exit 1\n"
                                   "case \" $* \" in *' -_ '*) echo >>starts.log ;; *) echo >>questions.log ;; esac\n"
                                   "[ -f searched ] && GS_LIB=$(cat searched) && export GS_LIB\n"
                                   "[ -f delay ] && sleep $(cat delay)\n"
                                   "here=$PWD\n"
                                   "cd \"$OLDPWD\" || exit 1\n"
                                   "[ -f \"$here/afterwards\" ] || exec /usr/bin/gs \"$@\"\n"
                                   "/usr/bin/gs \"$@\"\n"
                                   "status=$?\n"
                                   ". \"$here/afterwards\"\n"
                                   "exit $status\n";
        RunProgram({"chmod", "+x", fFolder.Write("bin/gs", script)});
        setenv("PATH", (fFolder.Path("bin") + ":" + fPath).c_str(), 1);
    }
    CountedInterpreters(const CountedInterpreters&) = delete;
    CountedInterpreters& operator=(const CountedInterpreters&) = delete;
    ~CountedInterpreters() { setenv("PATH", fPath.c_str(), 1); }

    /// Has each interpreter wait before it starts.
    void Delay(const std::string& seconds) const { fFolder.Write("delay", seconds); }
    /// Has each interpreter run shell commands in its folder when it has ended, keeping its status; none when empty.
    void Afterwards(const std::string& commands) const
    {
        if (commands.empty())
            std::remove(fFolder.Path("afterwards").c_str());
        else
            fFolder.Write("afterwards", commands);
    }
    /// Has each interpreter look for its files in the folder too, as one installed with that folder would.
    void SearchAlso(const std::string& folder) const { fFolder.Write("searched", folder); }

    /// The starts given a job since the last call.
    long Starts() const { return Count("starts.log"); }
    /// The starts asked a question since the last call.
    long Questions() const { return Count("questions.log"); }

private:
    long Count(const std::string& name) const
    {
        const std::string log = fFolder.Path(name);
        const long starts = std::ranges::count(ReadFile(log), '\n');
        std::remove(log.c_str());
        return starts;
    }

    const std::string fPath = getenv("PATH");
    ScratchFolder fFolder;
};

/// Each test has a cache of its own; the others run with none.
class KeptResults : public testing::Test {
protected:
    void SetUp() override { setenv("PAGEWELL_CACHE", Cache().c_str(), 1); }

    void TearDown() override
    {
        setenv("PAGEWELL_CACHE", "off", 1);
        unsetenv("PAGEWELL_CACHE_MEGABYTES");
    }

    std::string Cache() const { return fKept.Path("cache"); }

    /// The names in a folder of the cache, in order, but for the tag that marks it and the entry that keeps the
    /// interpreter's answer about the folders that it looks in: after the header, a line for each folder.
    std::vector<std::string> Entries(const std::string& folder) const
    {
        constexpr size_t kHeaderSize = 60;
        std::vector<std::string> names;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
            const std::string bytes = entry.is_regular_file() ? ReadFile(entry.path().string()) : "";
            if (entry.path().filename() != kTag && !(bytes.size() > kHeaderSize && bytes[kHeaderSize] == '/'))
                names.push_back(entry.path().filename().string());
        }
        std::ranges::sort(names);
        return names;
    }
    std::vector<std::string> Entries() const { return Entries(Cache()); }

    /// Whether the folder bears the cache's tag.
    static bool IsTagged(const std::string& folder)
    {
        const std::string tag = ReadFile(folder + "/" + kTag);
        return tag.starts_with("Signature: 8a477f597d28d172789f06886806bc55\n");
    }

    std::string EntryPath(const std::string& name) const { return Cache() + "/" + name; }

    /// The bytes of the page drawn at high quality, with the cache or without.
    std::string Drawn(bool kept, const std::string& name = "page.png") const
    {
        setenv("PAGEWELL_CACHE", kept ? Cache().c_str() : "off", 1);
        fApp.Run({"render", "-o", name, "--dpi", "100"});
        setenv("PAGEWELL_CACHE", Cache().c_str(), 1);
        return ReadFile(fApp.folder.Path(name));
    }

    /// Draws the place dialog's preview of a file of the folder.
    void Preview(const std::string& name) const
    {
        const ProgramResult result = fApp.TryBare({"preview", name, "-o", name + ".png", "--size", "20x20"});
        EXPECT_EQ(result.status, 0) << result.err;
    }

    ScratchFolder fKept;
    CountedInterpreters fInterpreters;
    Pagewell fApp{{"--size", "300x300"}};
};

TEST_F(KeptResults, ALaterRunDrawsWhatAFreshOneDrawsAndStartsNoChild)
{
    fApp.folder.Write("text.eps", MakeEPS("0.1 0.7 0.2 0 setcmykcolor 0 0 100 50 rectfill 0 setgray "
                                          "/Helvetica findfont 24 scalefont setfont 10 60 moveto (Kept) show"));
    fApp.folder.Write("shapes.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80">)"
                                    R"(<circle cx="40" cy="40" r="30" fill="#06c" fill-opacity="0.6"/>)"
                                    R"(<text x="5" y="75" font-family="DejaVu Sans">SVG</text></svg>)");
    fApp.Run({"place", "text.eps", "--at", "10,10"});
    fApp.Run({"place", "shapes.svg", "--at", "150,10"});
    for (const char* text : {"First", "Second"})
        fApp.Run({"qr", "text", text, "--at", text[0] == 'F' ? "10,150" : "150,150"});
    EXPECT_EQ(fInterpreters.Starts(), 3);
    EXPECT_THAT(Entries(), SizeIs(4));

    fInterpreters.Questions();
    const std::string kept = Drawn(true);
    EXPECT_EQ(fInterpreters.Starts(), 0);
    EXPECT_EQ(fInterpreters.Questions(), 0);
    EXPECT_EQ(Drawn(false, "fresh.png"), kept);
    EXPECT_GE(fInterpreters.Starts(), 3);
    EXPECT_THAT(Entries(), SizeIs(4));
}

TEST_F(KeptResults, AChangedFileIsNeverDrawnFromAnOldEntry)
{
    // The same name, size and time of change: only the bytes tell the two apart.
    const std::string file = fApp.folder.Write("art.eps", Solid("1 0 0"));
    const fs::file_time_type changed = fs::last_write_time(file);
    fApp.Run({"place", "art.eps"});
    EXPECT_TRUE(IsNear(fApp.Render().At(50, 50), kRed));

    fApp.folder.Write("art.eps", Solid("0 0 1"));
    fs::last_write_time(file, changed);
    EXPECT_TRUE(IsNear(fApp.Render().At(50, 50), kBlue));
    EXPECT_EQ(fInterpreters.Starts(), 2);
    EXPECT_THAT(Entries(), SizeIs(2));
}

TEST_F(KeptResults, AKeptFailureAsksWithTheInterpretersOwnWords)
{
    fApp.folder.Write("broken.eps", MakeEPS("0 0 9 9 rectfill nonsense"));
    const std::string question = "cannot be shown on screen: undefined: nonsense.";
    for (const long starts : {1, 0}) {
        EXPECT_TRUE(fApp.Refuses({"place", "broken.eps"}, 2, question));
        EXPECT_EQ(fInterpreters.Starts(), starts);
    }
    EXPECT_THAT(Entries(), SizeIs(1));
}

TEST_F(KeptResults, AFontInstalledSinceIsNeverLeftOut)
{
    const ScratchFolder home;
    const std::string fonts = home.Path(".fonts");
    fs::create_directories(fonts);
    const std::string usual = getenv("HOME");
    setenv("HOME", home.Path().c_str(), 1);
    const ScopeExit restore([&] { setenv("HOME", usual.c_str(), 1); });
    fApp.folder.Write("art.eps", Solid("1 0 0"));
    for (int run = 0; run < 2; ++run)
        Preview("art.eps");
    EXPECT_EQ(fInterpreters.Starts(), 1);

    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", fonts + "/Added.ttf");
    Preview("art.eps");
    EXPECT_EQ(fInterpreters.Starts(), 1);
}

/// A Type 1 font of one glyph, "a": a square of that side, in thousandths of the em. Sides of 108 to 1131 make files
/// of one size.
std::string SquareFont(const std::string& name, int side)
{
    constexpr char kLineTo = 5, kClosePath = 9, kSideBearing = 13, kEndGlyph = 14, kMoveTo = 21;
    const auto number = [](int value) {
        if (value >= -107 && value <= 107)
            return std::string(1, char(value + 139));
        const int far = std::abs(value) - 108;
        return std::string{char((far >> 8) + (value > 0 ? 247 : 251)), char(far & 255)};
    };
    const auto encrypted = [](std::string_view plain, uint16_t key) {
        std::string cipher(4, '\0');
        cipher += plain;
        for (char& byte : cipher) {
            byte = char(uint8_t(byte) ^ (key >> 8));
            key = uint16_t((uint8_t(byte) + key) * 52845 + 22719);
        }
        return cipher;
    };
    const auto glyph = [&](const std::string& name, const std::string& program) {
        const std::string bytes = encrypted(program, 4330);
        return "/" + name + " " + std::to_string(bytes.size()) + " RD " + bytes + " ND\n";
    };
    const std::string square = number(0) + number(1000) + kSideBearing + number(100) + number(0) + kMoveTo +
                               number(side) + number(0) + kLineTo + number(0) + number(side) + kLineTo + number(-side) +
                               number(0) + kLineTo + kClosePath + kEndGlyph;
    const std::string secret =
        "dup /Private 8 dict dup begin\n/RD {string currentfile exch readstring pop} executeonly def\n"
        "/ND {noaccess def} executeonly def\n/NP {noaccess put} executeonly def\n/MinFeature {16 16} def\n"
        "/password 5839 def\n/BlueValues [] def\n/Subrs 0 array\nND\n2 index /CharStrings 2 dict dup begin\n" +
        glyph(".notdef", number(0) + number(500) + kSideBearing + kEndGlyph) + glyph("a", square) +
        "end\nend\nreadonly put\nnoaccess put\ndup /FontName get exch definefont pop\nmark currentfile closefile\n";
    std::string font = "%!PS-AdobeFont-1.0: " + name +
                       " 001.000\n12 dict begin\n/FontInfo 3 dict dup begin /FamilyName (" + name +
                       ") def /FullName (" + name + ") def /Weight (Regular) def end readonly def\n/FontName /" + name +
                       " def\n/PaintType 0 def\n/FontType 1 def\n/FontMatrix [0.001 0 0 0.001 0 0] readonly def\n"
                       "/Encoding StandardEncoding def\n/FontBBox {0 0 1000 1000} readonly def\ncurrentdict end\n"
                       "currentfile eexec\n";
    const std::string cipher = encrypted(secret, 55665);
    for (size_t at = 0; at < cipher.size(); ++at)
        font += fmt::format("{:02x}{}", uint8_t(cipher[at]), at % 32 == 31 ? "\n" : "");
    for (int line = 0; line < 8; ++line)
        font += "\n" + std::string(64, '0');
    return font + "\ncleartomark\n";
}

/// The folders where a font may come from: the user's own, one reached through a link in it, and one where the
/// interpreter looks of its own accord.
struct FontFolders {
    std::string own, linked, searched;
};

struct FontChange {
    const char* name;
    /// The font's file, which is there before the change when `replaced`, and else comes with it.
    std::string (*file)(const FontFolders&);
    bool replaced;
};

void PrintTo(const FontChange& change, std::ostream* out)
{
    *out << change.name;
}

class KeptFonts : public KeptResults, public testing::WithParamInterface<FontChange> {
protected:
    KeptFonts()
    {
        for (const std::string& folder : {fFolders.own, fFolders.linked + "/deeper", fFolders.searched})
            fs::create_directories(folder);
        fs::create_directory_symlink(fFolders.linked, fFolders.own + "/linked");
        setenv("HOME", fHome.Path().c_str(), 1);
        fInterpreters.SearchAlso(fFolders.searched);
    }
    ~KeptFonts() override { setenv("HOME", fUsualHome.c_str(), 1); }

    const std::string fUsualHome = getenv("HOME");
    ScratchFolder fHome;
    const FontFolders fFolders{fHome.Path(".fonts"), fHome.Path("elsewhere"), fHome.Path("searched")};
};

TEST_P(KeptFonts, AChangedFontIsNeverDrawnFromAnOldEntry)
{
    const std::string font = GetParam().file(fFolders);
    if (GetParam().replaced)
        std::ofstream(font) << SquareFont("PagewellSquare", 800);
    fApp.folder.Write("text.eps", MakeEPS("/PagewellSquare findfont 80 scalefont setfont 10 10 moveto (a) show"));
    fApp.Run({"place", "text.eps"});
    const std::string before = Drawn(true);

    // Rewritten where it is, a font keeps its file's name, size and time of change, and its folder's time.
    std::optional<fs::file_time_type> changed;
    if (GetParam().replaced)
        changed = fs::last_write_time(font);
    std::ofstream(font) << SquareFont("PagewellSquare", GetParam().replaced ? 300 : 800);
    if (changed)
        fs::last_write_time(font, *changed);
    const std::string fresh = Drawn(false, "fresh.png");
    EXPECT_FALSE(fresh == before) << "the change is not to be seen";
    EXPECT_TRUE(Drawn(true) == fresh) << "the old picture was drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, KeptFonts,
    testing::Values(FontChange{"OverwrittenInPlace",
                               [](const FontFolders& at) { return at.own + "/PagewellSquare.pfa"; }, true},
                    FontChange{"AddedUnderALinkedFolder",
                               [](const FontFolders& at) { return at.linked + "/deeper/PagewellSquare.pfa"; }, false},
                    FontChange{"AddedWhereTheInterpreterLooksOfItsOwnAccord",
                               [](const FontFolders& at) { return at.searched + "/PagewellSquare"; }, false}),
    [](const testing::TestParamInfo<FontChange>& info) { return std::string(info.param.name); });

TEST_F(KeptResults, NothingIsKeptWhileAFolderOfFontsHoldsMoreThanTheKeyLooksAt)
{
    const ScratchFolder searched;
    for (int file = 0; file < 50000; ++file)
        std::ofstream(searched.Path(std::to_string(file)));
    fInterpreters.SearchAlso(searched.Path());
    fApp.folder.Write("art.eps", Solid("1 0 0"));
    fApp.Run({"place", "art.eps"});
    fInterpreters.Starts();
    const std::string drawn = Drawn(true);
    EXPECT_EQ(fInterpreters.Starts(), 1);
    EXPECT_EQ(Drawn(true), drawn);
    EXPECT_EQ(fInterpreters.Starts(), 1) << "what the key did not look at could have changed";
}

TEST_F(KeptResults, ADamagedEntryIsMadeAgain)
{
    fApp.folder.Write("art.eps", Solid("1 0 0"));
    fApp.folder.Write("other.eps", Solid("0 1 0"));
    fApp.Run({"place", "art.eps"});
    ASSERT_THAT(Entries(), SizeIs(1));
    const std::string entry = Entries().front();
    const std::string whole = ReadFile(EntryPath(entry));
    Preview("other.eps");
    ASSERT_THAT(Entries(), SizeIs(2));
    const std::string other = ReadFile(EntryPath(Entries().front() == entry ? Entries().back() : Entries().front()));
    const std::string fresh = Drawn(false);

    std::string changed = whole;
    changed[changed.size() / 2] ^= 1;
    const std::pair<const char*, std::string> damages[] = {
        {"cut short", whole.substr(0, whole.size() - 1)},
        {"one byte changed", changed},
        {"empty", ""},
        {"another key's", other},
        {"longer", whole + "x"},
    };
    for (const auto& [damage, bytes] : damages) {
        std::ofstream(EntryPath(entry), std::ios::binary) << bytes;
        fInterpreters.Starts();
        EXPECT_EQ(Drawn(true), fresh) << damage;
        EXPECT_EQ(fInterpreters.Starts(), 1) << damage;
        EXPECT_EQ(Drawn(true), fresh) << damage;
        EXPECT_EQ(fInterpreters.Starts(), 0) << damage;
    }
}

/// Runs the job; should it still wait on the pipe after a minute, which no run of it needs, opens the pipe's other end
/// so that it goes on. Whether it had to.
bool WaitedOnPipe(const std::string& pipe, const std::function<void()>& job)
{
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false, waited = false;
    std::thread guard([&] {
        std::unique_lock lock(mutex);
        if (ended.wait_for(lock, std::chrono::minutes(1), [&] { return done; }))
            return;
        // Opening it to write succeeds only while a reader waits.
        const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        waited = writer >= 0;
        if (writer >= 0)
            close(writer);
    });
    job();
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    ended.notify_one();
    guard.join();
    return waited;
}

TEST_F(KeptResults, WhatIsNoFileOfTheUsersInPlaceOfAnEntryIsRemovedUnread)
{
    fApp.folder.Write("art.eps", Solid("1 0 0"));
    fApp.Run({"place", "art.eps"});
    ASSERT_THAT(Entries(), SizeIs(1));
    const std::string entry = EntryPath(Entries().front());
    const std::string whole = ReadFile(entry);
    const std::string fresh = Drawn(false);
    const std::pair<const char*, std::function<void()>> plantings[] = {
        {"a pipe", [&] { ASSERT_EQ(mkfifo(entry.c_str(), 0600), 0); }},
        {"a folder", [&] { fs::create_directories(entry + "/inside"); }},
        {"a link to a whole entry", [&] { fs::create_symlink(fApp.folder.Write("elsewhere", whole), entry); }},
    };
    for (const auto& [planting, plant] : plantings) {
        fs::remove_all(entry);
        plant();
        fInterpreters.Starts();
        std::string drawn;
        EXPECT_FALSE(WaitedOnPipe(entry, [&] { drawn = Drawn(true); })) << planting;
        EXPECT_EQ(drawn, fresh) << planting;
        EXPECT_EQ(fInterpreters.Starts(), 1) << planting;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry))) << planting;
        EXPECT_EQ(Drawn(true), fresh) << planting;
        EXPECT_EQ(fInterpreters.Starts(), 0) << planting;
    }

    // Looking through the folder for the bound removes the same, under names that no key of this run has.
    const std::string other(64, 'e'), another(64, 'f'), shared(64, 'd');
    ASSERT_EQ(mkfifo(EntryPath(other).c_str(), 0600), 0);
    fs::create_directories(EntryPath(another) + "/inside");
    std::ofstream(EntryPath(shared)) << whole;
    fs::permissions(EntryPath(shared), fs::perms(0666));
    fApp.folder.Write("blue.eps", Solid("0 0 1"));
    Preview("blue.eps");
    for (const std::string& name : {other, another, shared})
        EXPECT_FALSE(fs::exists(fs::symlink_status(EntryPath(name)))) << name;
}

TEST_F(KeptResults, ProcessesThatFillOneEntryAtOnceAllSucceed)
{
    // Each run finds the entry missing, and they all fill it at about the same time.
    fInterpreters.Delay("1");
    fApp.folder.Write("art.eps", Solid("1 0 0"));
    for (int round = 0; round < 2; ++round) {
        fs::remove_all(Cache());
        std::vector<std::thread> runs;
        for (int run = 0; run < 4; ++run)
            runs.emplace_back([&, run] {
                const ProgramResult result =
                    fApp.TryBare({"preview", "art.eps", "-o", std::to_string(run) + ".png", "--size", "30x30"});
                EXPECT_EQ(result.status, 0) << result.err;
            });
        for (std::thread& run : runs)
            run.join();
        for (int run = 1; run < 4; ++run)
            EXPECT_EQ(ReadFile(fApp.folder.Path(std::to_string(run) + ".png")), ReadFile(fApp.folder.Path("0.png")));
        EXPECT_THAT(Entries(), SizeIs(1));
        Preview("art.eps");
        EXPECT_EQ(fInterpreters.Starts(), 4);
    }
}

TEST_F(KeptResults, TheBoundDropsTheLeastRecentlyUsedFirst)
{
    for (const char* name : {"a.eps", "b.eps", "c.eps"})
        fApp.folder.Write(name, Solid(name[0] == 'a' ? "1 0 0" : name[0] == 'b' ? "0 1 0" : "0 0 1"));
    Preview("a.eps");
    const std::vector<std::string> a = Entries();
    Preview("b.eps");
    const std::vector<std::string> both = Entries();
    ASSERT_THAT(both, SizeIs(2));
    const std::string b = both.front() == a.front() ? both.back() : both.front();

    // Room for two entries of this size, not three.
    const double megabytes = 2.5 * double(fs::file_size(EntryPath(b))) / (1 << 20);
    setenv("PAGEWELL_CACHE_MEGABYTES", std::to_string(megabytes).c_str(), 1);
    fInterpreters.Starts();
    Preview("a.eps");
    EXPECT_EQ(fInterpreters.Starts(), 0);
    Preview("c.eps");
    EXPECT_EQ(fInterpreters.Starts(), 1);
    const std::vector<std::string> left = Entries();
    EXPECT_THAT(left, SizeIs(2));
    EXPECT_EQ(std::ranges::count(left, b), 0);
    EXPECT_EQ(std::ranges::count(left, a.front()), 1);
}

TEST_F(KeptResults, TheFolderIsPrivateToItsUser)
{
    fApp.folder.Write("art.eps", Solid("1 0 0"));
    fApp.folder.Write("other.eps", Solid("0 1 0"));
    Preview("art.eps");
    EXPECT_EQ(fs::status(Cache()).permissions(), fs::perms(0700));
    // Opened to others since, the folder that the cache made is made private again.
    fs::permissions(Cache(), fs::perms(0755));
    Preview("other.eps");
    EXPECT_EQ(fs::status(Cache()).permissions(), fs::perms(0700));
    ASSERT_THAT(Entries(), SizeIs(2));
    for (const std::string& entry : Entries())
        EXPECT_EQ(fs::status(EntryPath(entry)).permissions(), fs::perms(0600));
    EXPECT_EQ(fInterpreters.Starts(), 2);

    // The superuser can give a folder away; anyone else finds one of another user's that all may write to.
    std::string others = "/tmp";
    if (geteuid() == 0) {
        others = fKept.Path("others");
        fs::create_directories(others);
        ASSERT_EQ(chown(others.c_str(), 65534, 65534), 0);
    }
    struct stat status {};
    ASSERT_EQ(stat(others.c_str(), &status), 0);
    ASSERT_NE(status.st_uid, geteuid()) << others;
    // What the cache would leave there: entries named by their key, and files on their way to being one.
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(others)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".new-") ||
                (name.size() == 64 && name.find_first_not_of("0123456789abcdef") == std::string::npos))
                names.push_back(name);
        }
        return names;
    };
    const std::vector<std::string> before = listing();
    setenv("PAGEWELL_CACHE", others.c_str(), 1);
    for (int run = 0; run < 2; ++run)
        Preview("art.eps");
    EXPECT_EQ(fInterpreters.Starts(), 2);
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(stat(others.c_str(), &status), 0);
    EXPECT_NE(status.st_uid, geteuid());
}

TEST_F(KeptResults, AFolderThatTheCacheDidNotMakeIsUsedThroughOneThatItMakesInside)
{
    // A folder that all may share, holding a file that is no entry but has an entry's name, beyond the bound.
    const std::string shared = fKept.Path("shared");
    fs::create_directories(shared);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string foreign = shared + "/" + std::string(64, 'a');
    const std::string bytes(2 << 20, 'x');
    std::ofstream(foreign, std::ios::binary) << bytes;
    const std::string link = fKept.Path("link");
    fs::create_directory_symlink(shared, link);
    setenv("PAGEWELL_CACHE_MEGABYTES", "1", 1);
    fApp.folder.Write("art.eps", Solid("1 0 0"));

    for (const std::string& named : {shared, link, link + "/"}) {
        setenv("PAGEWELL_CACHE", named.c_str(), 1);
        for (int run = 0; run < 2; ++run)
            Preview("art.eps");
        EXPECT_EQ(fInterpreters.Starts(), 1) << named;
        struct stat status {};
        ASSERT_EQ(stat(shared.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 01777u) << named;
        EXPECT_TRUE(ReadFile(foreign) == bytes) << named;
        const std::string inside = shared + "/pagewell-cache";
        EXPECT_TRUE(IsTagged(inside)) << named;
        EXPECT_THAT(Entries(inside), SizeIs(1)) << named;
        EXPECT_THAT(Entries(shared), ElementsAre(std::string(64, 'a'), "pagewell-cache")) << named;
        fs::remove_all(inside);
    }
}

TEST_F(KeptResults, AnEntryThatAnotherUserCouldHaveWrittenIsNeverRead)
{
    // A folder that others could write to until it was made private: what they left in it is not to be trusted.
    fApp.folder.Write("red.eps", Solid("1 0 0"));
    fApp.folder.Write("blue.eps", Solid("0 0 1"));
    fApp.Run({"place", "red.eps"});
    fs::permissions(Cache(), fs::perms(0777));
    ASSERT_THAT(Entries(), SizeIs(1));
    const std::string red = Entries().front();
    Preview("blue.eps");
    ASSERT_THAT(Entries(), SizeIs(2));
    const std::string blue = Entries().front() == red ? Entries().back() : Entries().front();

    // Blue's result, under red's key in the header, which no check of the bytes alone can tell.
    const std::string redEntry = ReadFile(EntryPath(red));
    std::string forged = ReadFile(EntryPath(blue));
    constexpr size_t kDigestAt = 16, kDigestSize = 32;
    forged.replace(kDigestAt, kDigestSize, redEntry.substr(kDigestAt, kDigestSize));
    std::vector<std::pair<const char*, std::function<void(const std::string&)>>> plantings = {
        {"writable by others", [](const std::string& path) { fs::permissions(path, fs::perms(0666)); }},
    };
    // Only the superuser can give a file to another user, as CI's runs are.
    if (geteuid() == 0)
        plantings.emplace_back("another user's",
                               [](const std::string& path) { ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0); });
    for (const auto& [planting, plant] : plantings) {
        fs::remove(EntryPath(red));
        std::ofstream(EntryPath(red), std::ios::binary) << forged;
        plant(EntryPath(red));
        fInterpreters.Starts();
        EXPECT_TRUE(IsNear(fApp.Render().At(50, 50), kRed)) << planting;
        EXPECT_EQ(fInterpreters.Starts(), 1) << planting;
    }
}

TEST_F(KeptResults, LiveInTheUsersCacheFolderUnlessMoved)
{
    fApp.folder.Write("art.eps", Solid("1 0 0"));
    const std::string usual = getenv("HOME");
    const ScopeExit restore([&] {
        setenv("HOME", usual.c_str(), 1);
        unsetenv("XDG_CACHE_HOME");
    });
    const ScratchFolder home;
    setenv("HOME", home.Path().c_str(), 1);
    // A relative folder is not one of the user's.
    const std::pair<std::string, std::string> places[] = {
        {"", home.Path(".cache/pagewell")},
        {"relative", home.Path(".cache/pagewell")},
        {home.Path("elsewhere"), home.Path("elsewhere/pagewell")},
    };
    unsetenv("PAGEWELL_CACHE");
    for (const auto& [cacheHome, folder] : places) {
        setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
        Preview("art.eps");
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms(0700)) << cacheHome;
        EXPECT_TRUE(IsTagged(folder)) << cacheHome;
        EXPECT_THAT(Entries(folder), SizeIs(1)) << cacheHome;
        fs::remove_all(folder);
    }
    EXPECT_EQ(fInterpreters.Starts(), 3);
}

TEST(SpareInterpreters, AVerbOfOneJobStartsOneAndABatchKeepsItsPool)
{
    const CountedInterpreters interpreters;
    const Pagewell app;
    app.folder.Write("a.eps", Solid("1 0 0"));
    app.folder.Write("b.eps", Solid("0 0 1"));
    app.Run({"place", "a.eps"});
    EXPECT_EQ(interpreters.Starts(), 1);
    app.Run({"batch"}, "place b.eps --at 100,0\n");
    EXPECT_EQ(interpreters.Starts(), 2);
}

} // namespace

/// A run whose status says that it ended well, while its other signs say otherwise.
struct BadEnding {
    std::string name;
    /// What the interpreter does when it has ended.
    std::string afterwards;
    /// Whether the run's temporary folder is a small file system that the job fills.
    bool fullFolder = false;
    /// What the question about the failure says.
    std::string words;
    /// Whether the image's pixels follow it in the file, which has the interpreter fail as it writes the page.
    bool pixelsInTheFile = false;

    friend void PrintTo(const BadEnding& ending, std::ostream* out) { *out << ending.name; }
};

class BadEndings : public KeptResults, public testing::WithParamInterface<BadEnding> {
protected:
    /// Places the file with a temporary folder of 560 KB; without a file system of that size, has the interpreter end
    /// as it does in one.
    ProgramResult PlaceInAFullFolder(const std::string& file) const
    {
        const ScratchFolder temporary;
        const std::string small = temporary.Path("small");
        fs::create_directories(small);
        const bool mounted = [&] {
            try {
                return RunProgram({"mount", "-t", "tmpfs", "-o", "size=560k", "tmpfs", small}).status == 0;
            } catch (const std::runtime_error&) {
                return false;
            }
        }();
        const ScopeExit unmount([&] {
            if (mounted)
                RunProgram({"umount", small});
        });
        if (!mounted)
            fInterpreters.Afterwards("truncate -s 4096 result.pdf\necho 'ERROR: ioerror (-12) on closing pdfwrite "
                                     "device.' >&2\n");
        const ProgramResult result = RunProgram(
            {"env", "TMPDIR=" + small, BuiltFile("bin/pagewell"), "place", "doc.pwd", file}, {}, fApp.folder.Path());
        fInterpreters.Afterwards("");
        EXPECT_TRUE(fs::is_empty(small)) << "a temporary file was left behind";
        return result;
    }
};

TEST_P(BadEndings, FailAsAnErrorOfTheInterpreterDoesAndAreNotKept)
{
    // An image of 300 x 300 RGB pixels that the PostScript makes, so that the source is small and the PDF is not.
    std::string image = R"(/row 900 string def 0 1 899 { row exch dup 7 mul 255 mod put } for
/n 0 def 300 300 scale 300 300 8 [300 0 0 300 0 0] { /n n 1 add def row 0 n 3 mod put row } false 3 colorimage)";
    if (GetParam().pixelsInTheFile) {
        std::string row;
        for (int index = 0; index < 900; ++index)
            row += fmt::format("{:02x}", index * 7 % 255);
        image = "300 300 scale 300 300 8 [300 0 0 300 0 0] { currentfile 900 string readhexstring pop } false 3 "
                "colorimage\n";
        for (int line = 0; line < 300; ++line)
            image += row + "\n";
    }
    fApp.folder.Write("image.eps", MakeEPS(image, "0 0 300 300"));
    const std::string before = ReadFile(fApp.DocumentPath());
    fInterpreters.Afterwards(GetParam().afterwards);
    const ProgramResult result =
        GetParam().fullFolder ? PlaceInAFullFolder("image.eps") : fApp.Try({"place", "image.eps"});
    fInterpreters.Afterwards("");
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, testing::HasSubstr("cannot be shown on screen: " + GetParam().words + "."));
    EXPECT_EQ(ReadFile(fApp.DocumentPath()), before);
    EXPECT_THAT(Entries(), IsEmpty());

    fApp.Run({"place", "image.eps"});
    EXPECT_EQ(Drawn(true), Drawn(false, "fresh.png"));
    EXPECT_THAT(Entries(), SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, BadEndings,
    testing::Values(
        BadEnding{.name = "AFullTemporaryFolder",
                  .fullFolder = true,
                  .words = "ioerror (-12) on closing "
                           "pdfwrite device"},
        BadEnding{.name = "AFullTemporaryFolderAsAPageIsWritten",
                  .fullFolder = true,
                  .words = "ioerror (-12) on closing pdfwrite device",
                  .pixelsInTheFile = true},
        BadEnding{.name = "APDFCutShortInSilence", .afterwards = "truncate -s -300 result.pdf\n", .words = "IO error"},
        BadEnding{.name = "AFailureOnTheErrorStream",
                  .afterwards = "echo 'Interpreter 1.0: ERROR: limitcheck in the device.' >&2\n",
                  .words = "limitcheck in the device"}),
    [](const auto& info) { return info.param.name; });

/// A result that is drawn as it comes, but that a later run cannot take for its own.
struct PassingResult {
    std::string name;
    /// Draws a bar from the lower left corner, 20 points high.
    std::string postScript;
    std::string afterwards;

    friend void PrintTo(const PassingResult& result, std::ostream* out) { *out << result.name; }
};

class PassingResults : public KeptResults, public testing::WithParamInterface<PassingResult> {};

TEST_P(PassingResults, AreDrawnButNotKept)
{
    fApp.folder.Write("art.eps", MakeEPS(GetParam().postScript));
    fInterpreters.Afterwards(GetParam().afterwards);
    fApp.Run({"place", "art.eps", "--at", "0,200"});
    EXPECT_THAT(Entries(), IsEmpty());
    for (int run = 0; run < 2; ++run) {
        fInterpreters.Starts();
        EXPECT_TRUE(IsNear(fApp.Render({"--quality", "high"}).At(0, 299), Pixel{0, 0, 0}));
        EXPECT_EQ(fInterpreters.Starts(), 1);
    }
    EXPECT_THAT(Entries(), IsEmpty());
    fInterpreters.Afterwards("");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PassingResults,
    testing::Values(
        PassingResult{"TheCalendar", "0 0 (%Calendar%) currentdevparams /Second get 1 add 20 rectfill"},
        PassingResult{"TheRealTime", "0 0 realtime 1000 idiv 60 mod 1 add 20 rectfill"},
        PassingResult{"TheTimeOfUse", "0 0 usertime 60 mod 1 add 20 rectfill"},
        PassingResult{"TheTimesOfAFile", "0 0 (art.eps) status { pop pop pop 60 mod } { 0 } ifelse 1 add 20 rectfill"},
        PassingResult{"TheClockWithinASaveThatIsRestored", "save realtime pop restore 0 0 10 20 rectfill"},
        PassingResult{"TheClockFromTheSystemsDictionary", "0 0 systemdict /realtime get exec pop 10 20 rectfill"},
        PassingResult{"TheClockWithTheSystemsDictionaryOpen", "systemdict begin 0 0 usertime pop 10 20 rectfill end"},
        PassingResult{"TheClockThroughTheSystemsDictionaryOfItsOwn",
                      "0 0 countdictstack array systemdict /systemdict get /dictstack get exec 0 get /realtime get "
                      "exec pop 10 20 "
                      "rectfill"},
        PassingResult{"TheClockAsASystemValue", "0 0 /realtime .systemvar exec pop 10 20 rectfill"},
        PassingResult{"TheClockFromTheDictionaryStack",
                      "0 0 countdictstack array dictstack 0 get /realtime get exec pop 10 20 rectfill"},
        PassingResult{"TheClockWhereAnOperatorIs",
                      "0 0 /moveto where pop /currentdevparams get (%Calendar%) exch exec pop 10 20 rectfill"},
        PassingResult{"TheClockFromTheRecordOfAnErrorThatTheInterpreterCaught",
                      "$error /recordstacks true put /NoSuchFontAtAll findfont pop "
                      "0 0 $error /dstack get 0 get /realtime get exec pop 10 20 rectfill"},
        PassingResult{"AWarningOfTheInterpreter", "0 0 10 20 rectfill",
                      "echo 'Page object was reserved, but no such page was drawn.' >&2\n"}),
    [](const auto& info) { return info.param.name; });

/// Where the PostScript might find an operator that reads the clock, or a file's times, without the job's noticing.
struct Hideout {
    std::string name;
    /// Leaves the object to be looked through.
    std::string postScript;

    friend void PrintTo(const Hideout& hideout, std::ostream* out) { *out << hideout.name; }
};

class ClockOperators : public KeptResults, public testing::WithParamInterface<Hideout> {};

TEST_P(ClockOperators, AreOutOfReach)
{
    // Looks through what it can read, down to any depth, for one of the operators themselves: a bar 40 points wide
    // when it finds one, else 10.
    constexpr std::string_view kSearch = R"(
/seen 50000 dict def /found false def
/visit { % object depth
  dup 12 gt { pop pop } {
  1 index type dup /dicttype eq exch dup /arraytype eq exch /packedarraytype eq or or {
    1 index rcheck { 1 index seen exch known { pop pop } {
      1 index seen exch true put 1 add exch
      dup type /dicttype eq { { exch pop 1 index visit } forall } { { 1 index visit } forall } ifelse pop
    } ifelse } { pop pop } ifelse
  } { pop dup type /operatortype eq {
    50 string cvs [(realtime) (usertime) (currentdevparams) (status)] { 1 index eq { /found true def } if } forall
  } if pop } ifelse } ifelse
} def
)";
    fApp.folder.Write("art.eps", MakeEPS(fmt::format("{}{} 0 visit 0 0 found {{ 40 }} {{ 10 }} ifelse 20 rectfill",
                                                     kSearch, GetParam().postScript)));
    fApp.Run({"place", "art.eps", "--at", "0,200"});
    const Picture drawn = fApp.Render({"--quality", "high"});
    EXPECT_TRUE(IsNear(drawn.At(5, 299), Pixel{0, 0, 0}));
    EXPECT_TRUE(IsNear(drawn.At(25, 299), Pixel{255, 255, 255}));
}

INSTANTIATE_TEST_SUITE_P(
    Places, ClockOperators,
    testing::Values(Hideout{"AProcedureOfTheSystems", "/.sethireshalftone load"},
                    Hideout{"AProcedureOfTheStatusDictionary", "statusdict /setpagetype get"},
                    Hideout{"TheJobsOwnTransfer", "/settransfer load"},
                    Hideout{"TheJobsOwnCommentProcedure", "currentuserparams /ProcessComment get"},
                    Hideout{"TheRecordOfAnError", "$error /recordstacks true put { nosuchname } stopped pop $error"},
                    Hideout{"WhatCanBeReachedAtAll", "[ userdict systemdict globaldict $error errordict statusdict "
                                                     "countexecstack array execstack currentuserparams ]"}),
    [](const auto& info) { return info.param.name; });

TEST_F(KeptResults, AConversionThatTheConverterFaultsOnItsErrorStreamFailsAndIsNotKept)
{
    fApp.folder.Write("text.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80">)"
                                  R"(<text x="5" y="75" font-family="DejaVu Sans">SVG</text></svg>)");
    const std::string broken = fApp.folder.Write("fonts.conf", "<fontconfig><dir>/usr/share/fonts</dir><unclosed");
    const char* usual = getenv("FONTCONFIG_FILE");
    const std::string kept = usual ? usual : "";
    setenv("FONTCONFIG_FILE", broken.c_str(), 1);
    const ScopeExit restore([&] { usual ? setenv("FONTCONFIG_FILE", kept.c_str(), 1) : unsetenv("FONTCONFIG_FILE"); });
    EXPECT_TRUE(fApp.Refuses({"place", "text.svg"}, 1, "The file is damaged"));
    EXPECT_THAT(Entries(), IsEmpty());
}
