// File names that a shell or a PostScript comment could misread go through every verb that takes a file.
#include "tests/support/Pagewell.h"
#include "tests/support/SampleEPS.h"
#include "tests/support/SampleMetafiles.h"

#include <sstream>

using JSON = nlohmann::json;
using Words = Pagewell::Words;
using testing::UnorderedElementsAreArray;

namespace {

constexpr Pixel kBlue{0, 0, 255};

/// The text of a comment's argument: a word as it stands, or a PostScript string.
std::string DSCArgument(std::string_view text)
{
    // Without an opening parenthesis there are no escapes to undo.
    if (!text.starts_with('('))
        return std::string(text);
    std::string decoded;
    // Stops at the first parenthesis that closes the string. An escaped one is passed over inside
    // the loop, so (a\)b) gives a)b.
    for (size_t i = 1; i < text.size() && text[i] != ')'; ++i) {
        if (text[i] != '\\') {
            decoded += text[i];
        } else if (i + 3 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            // Three octal digits stand for one byte: \303\274 gives the two bytes of a UTF-8 "ü".
            // The loop's own step then moves past the last digit.
            decoded += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 3)), nullptr, 8));
            i += 3;
        } else {
            // An escaped parenthesis or backslash stands for itself.
            decoded += text[++i];
        }
    }
    return decoded;
}

/// The arguments of one comment, each time it stands in a job.
std::vector<std::string> CommentArguments(const std::string& job, const std::string& comment)
{
    // Repeats are kept, in the job's order, so that a caller can count them. The comment is passed
    // with its colon and space, which leaves just the argument.
    std::vector<std::string> arguments;
    std::istringstream lines(job);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(comment))
            arguments.push_back(DSCArgument(line.substr(comment.size())));
    return arguments;
}

/// A word for a line of a batch, in single quotes as a shell takes it.
std::string Quoted(const std::string& word)
{
    // Nothing can be escaped inside single quotes, so an apostrophe closes them, stands escaped
    // and opens them again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char letter : word)
        quoted += letter == '\'' ? std::string("'\\''") : std::string(1, letter);
    return quoted + "'";
}

// The parameter is the awkward stem that a test's file names share.
class FileNames : public testing::TestWithParam<std::string> {
protected:
    std::string Name(const std::string& ending) const { return GetParam() + ending; }

    /// Runs a verb with its options first, then the files after "--", as a script would pass any name.
    std::string Run(const std::string& verb, Words options, const Words& files) const
    {
        // Gives, for instance, place --at 0,150 -- -dash.pwd -dash.eps. Without the "--" a name
        // that starts with a dash would be taken for an option.
        options.insert(options.begin(), verb);
        options.push_back("--");
        options.insert(options.end(), files.begin(), files.end());
        const ProgramResult result = fCommand.TryBare(options);
        // Throws instead of recording a failure, since the steps that follow need this one's
        // result.
        if (result.status != 0)
            throw std::runtime_error(verb + " ended with " + std::to_string(result.status) + ": " + result.err);
        return result.out;
    }

    /// The items that `info` lists.
    JSON Items() const { return JSON::parse(Run("info", {}, {Name(".pwd")})).at("items"); }

    Pagewell fCommand;
};

TEST_P(FileNames, WorkInEveryVerbAndInThePrintedJob)
{
    const std::string document = Name(".pwd");
    // The files to place, and later the list of paths that `info` must report.
    std::vector<std::string> linked{Name(".eps"), Name(".svg"), Name(".svgz"), Name(" source.pwd")};
    fCommand.folder.Write(Name(".eps"), MakeEPS("0 0 1 setrgbcolor 0 0 100 100 rectfill"));
    for (const SampleMetafile& picture : SampleMetafiles()) {
        std::string ending = "." + picture.name;
        std::transform(ending.begin(), ending.end(), ending.begin(), [](char letter) { return std::tolower(letter); });
        linked.push_back(Name(ending));
        fCommand.folder.Write(linked.back(), picture.bytes);
    }
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                            R"(<rect width="40" height="40" fill="#0f0"/></svg>)";
    fCommand.folder.Write(Name(".svg"), svg);
    fCommand.folder.Write(Name(".svgz"), OutputOf({"gzip", "-c"}, svg));
    fCommand.folder.Write(Name(".mml"), R"(<math xmlns="http://www.w3.org/1998/Math/MathML"><mi>x</mi></math>)");
    fCommand.folder.Write(Name(" paste.ps"), MakeEPS("1 0 0 setrgbcolor 0 0 10 10 rectfill"));

    // This document is placed into the other one, so it has to exist before the loop below.
    Run("new", {"--size", "600x400"}, {Name(" source.pwd")});
    Run("new", {"--size", "600x400"}, {document});
    int x = 0;
    for (const std::string& file : linked) {
        // This row starts 150 down, which leaves the top of the page free for the items whose
        // pixels are checked.
        Run("place", {"--at", std::to_string(x) + ",150"}, {document, file});
        x += 60;
    }
    // The EPS is placed a second time, at the corner, so that the point 50,50 lies in its blue
    // square of 100 by 100.
    Run("place", {"--at", "0,0"}, {document, Name(".eps")});
    Run("paste", {"--at", "200,0"}, {document, Name(" paste.ps")});
    Run("math", {"--at", "300,0"}, {document, Name(".mml")});

    std::vector<std::string> paths;
    for (const JSON& item : Items()) {
        // Frames have no link, and neither may the pasted and the typeset item: their files are
        // not in the list that is compared below.
        if (item["link"].is_null())
            continue;
        paths.push_back(item["link"]["path"]);
        EXPECT_EQ(item["link"]["state"], "ok") << item;
    }
    // Added once more for its second placement, as the comparison counts repeats.
    linked.push_back(Name(".eps"));
    EXPECT_THAT(paths, UnorderedElementsAreArray(linked));

    // An edited file is read again by its name.
    fCommand.folder.Write(Name(".eps"), MakeEPS("0 0 1 setrgbcolor 0 0 100 100 rectfill 0 setgray 0 0 1 1 rectfill"));
    // The new content differs by one small black square in a corner, so the middle stays blue for
    // the checks below.
    Run("update", {}, {document});
    for (const JSON& item : Items())
        EXPECT_TRUE(item["link"].is_null() || item["link"]["state"] == "ok") << item;

    Run("render", {"-o", Name(".png")}, {document});
    const Picture page = Picture::FromPNG(fCommand.folder.Path(Name(".png")));
    EXPECT_EQ(page.At(50, 50), kBlue);

    Run("print", {"-o", Name(".ps")}, {document});
    const std::string job = ReadFile(fCommand.folder.Path(Name(".ps")));
    EXPECT_THAT(CommentArguments(job, "%%BeginDocument: "), testing::Each(Name(".eps")));
    // Each() also holds for an empty list, so the count of two placements is checked as well.
    EXPECT_EQ(CommentArguments(job, "%%BeginDocument: ").size(), 2u);
    EXPECT_TRUE(LooksLike(DrawWithGhostscript(fCommand.folder.Path(Name(".ps"))), page, 0.02));

    Run("preview", {"-o", Name(" preview.png"), "--size", "50x50"}, {Name(".eps")});
    EXPECT_EQ(Picture::FromPNG(fCommand.folder.Path(Name(" preview.png"))).At(25, 25), kBlue);

    // Names inside a batch pass through its own splitting into words, so they are quoted here, and
    // "--" is needed once more.
    fCommand.folder.Write(Name(".txt"),
                          "render -o " + Quoted(Name(" batch.png")) + "\nplace --at 400,0 -- " + Quoted(Name(".eps")));
    const size_t before = Items().size();
    Run("batch", {}, {document, Name(".txt")});
    EXPECT_TRUE(FileExists(fCommand.folder.Path(Name(" batch.png"))));
    EXPECT_EQ(Items().size(), before + 2) << "the EPS and its frame";
}

// Spaces, both kinds of quotes, a leading dash, percent signs, parentheses, a backslash and
// letters beyond ASCII. The tests are named by index, because GoogleTest does not allow such
// characters in a test's name.
INSTANTIATE_TEST_SUITE_P(Awkward, FileNames,
                         testing::Values("with space", "it's \"quoted\"", "-dash", "%percent", "%% (parens) \\",
                                         "Grüße ñandú Ωμέγα"),
                         [](const testing::TestParamInfo<std::string>& name) { return std::to_string(name.index); });

} // namespace
