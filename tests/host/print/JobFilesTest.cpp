#include "tests/support/PrintedDocument.h"
#include "tests/support/SampleEPS.h"
#include "tests/support/SampleTIFF.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Words = Pagewell::Words;

std::string Box(std::string_view comments = {})
{
    return MakeEPS("1 0 0 setrgbcolor 0 0 100 100 rectfill", "0 0 100 100", comments);
}

std::string OPIPage(std::string_view image)
{
    return Box(std::string("%QDZImageFileName: ") + std::string(image) +
               "\n%QDZImagePosition: 0 0 0 100 100 100 100 0\n");
}

/// A source document, book.pwd, with one page that shows `eps` (placed with `options`) and inner.eps.
void WriteBook(const PrintedDocument& document, const std::string& eps, const Words& options = {})
{
    const auto bare = [&](const Words& words, std::string_view input = {}) {
        const ProgramResult result = document.TryBare(words, input);
        ASSERT_EQ(result.status, 0) << result.err;
    };
    document.folder.Write("inner.eps", Box());
    bare({"new", "book.pwd", "--size", "100x100"});
    std::string verbs = "place inner.eps\nplace " + eps;
    for (const std::string& option : options)
        verbs += " " + option;
    bare({"batch", "book.pwd"}, verbs + "\n");
}

TEST(PrintJobFiles, AnOutputThatIsAFileTheJobReadsIsRefusedAndTheFileKept)
{
    const PrintedDocument document("400x100", "2");
    document.Place("src.eps", Box());
    document.folder.Write("photo.tif", SampleTIFF{.width = 10, .height = 10}.Bytes());
    document.Place("opi.eps", OPIPage("photo.tif"), {"--read-opi", "--at", "100,0"});
    document.folder.Write("art/five.Cyan", Box());
    document.Place("art/five.eps", Box("%%CyanPlate: five.Cyan\n"), {"--at", "200,0"});
    WriteBook(document, "src.eps");
    document.Run({"place", "book.pwd", "--page", "2"});
    fs::create_symlink("src.eps", document.folder.Path("alias.ps"));
    fs::create_hard_link(document.folder.Path("photo.tif"), document.folder.Path("same.tif"));

    const struct {
        std::string output;
        std::string replaced;
        Words options;
    } cases[] = {
        {"src.eps", "src.eps", {}},
        {"alias.ps", "src.eps", {}},
        {"same.tif", "photo.tif", {"--opi", "replace"}},
        {"photo.tif", "photo.tif", {}},
        {"art/five.Cyan", "art/five.Cyan", {"--plate", "Process Cyan"}},
        {"book.pwd", "book.pwd", {}},
        {"inner.eps", "inner.eps", {}},
    };
    for (const auto& [output, replaced, options] : cases) {
        const std::string before = ReadFile(document.folder.Path(replaced));
        Words print{"print", "-o", output};
        print.insert(print.end(), options.begin(), options.end());
        EXPECT_TRUE(document.Refuses(
            print, 64, "the output would replace " + document.folder.Path(replaced) + ", which the job reads"))
            << output;
        EXPECT_TRUE(ReadFile(document.folder.Path(replaced)) == before) << output;
    }
    for (const nlohmann::json& item : document.Info()["items"]) {
        if (!item["link"].is_null()) {
            EXPECT_EQ(item["link"]["state"], "ok") << item["link"]["path"];
        }
    }
    EXPECT_EQ(document.Try({"print", "-o", "job.ps"}).status, 0);
}

} // namespace
