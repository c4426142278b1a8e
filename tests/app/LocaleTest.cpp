// The user's locale, even one with a decimal comma, changes nothing that the command writes.
#include "tests/support/Barcode.h"
#include "tests/support/Pagewell.h"
#include "tests/support/SampleEPS.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sqlite3.h>

using testing::HasSubstr;

namespace {

/// The EPS that the document keeps for its QR code.
std::string StoredEPS(const std::string& document)
{
    sqlite3* file = nullptr;
    std::string eps;
    sqlite3_stmt* query = nullptr;
    // Each step is taken only if the one before it succeeded, so a failure at any of them leaves
    // the answer empty. The cast makes instr() compare bytes instead of text.
    if (sqlite3_open_v2(document.c_str(), &file, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(file, "SELECT bytes FROM streams WHERE instr(bytes, CAST('%!PS-' AS BLOB)) > 0", -1, &query,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW) {
        // Copied at once, as SQLite's pointer holds only until the query is stepped again or
        // finalized.
        eps.assign(static_cast<const char*>(sqlite3_column_blob(query, 0)),
                   static_cast<size_t>(sqlite3_column_bytes(query, 0)));
    }
    // Both calls accept null, so they also serve when a step above failed. The query must go
    // first, or the database could not be closed.
    sqlite3_finalize(query);
    sqlite3_close(file);
    const size_t start = eps.find("%!PS-");
    return start == std::string::npos ? std::string() : eps.substr(start);
}

class Locales : public testing::Test {
protected:
    /// Makes a small document afresh and answers what each verb printed or wrote.
    std::map<std::string, std::string> Outputs() const
    {
        // Both rounds start without a document, so that they go through the same steps.
        std::filesystem::remove(fCommand.DocumentPath());
        std::map<std::string, std::string> outputs;
        // Keeps all that the verb printed and answers its first line, which for `math` and `place`
        // is the ID that later steps use. A failure is noted without ending the round.
        const auto run = [&](const std::string& name, const Pagewell::Words& words) {
            const ProgramResult result = fCommand.TryBare(words);
            EXPECT_EQ(result.status, 0) << name << ": " << result.err;
            outputs[name] = result.out;
            return result.out.substr(0, result.out.find('\n'));
        };
        // The sizes, colours and places have fractions, so that a number read or written with a
        // decimal comma can show in the outputs.
        run("new", {"new", "doc.pwd", "--size", "200.5x100.25"});
        run("swatch", {"swatch", "doc.pwd", "Gold", "--cmyk", "0,0.25,1,0.1", "--spot"});
        run("tint", {"swatch", "doc.pwd", "Half", "--cmyk", "0.5,0.125,0,0"});
        run("place", {"place", "doc.pwd", "drawing.eps", "--at", "10.5,3.25", "--quiet"});
        run("qr", {"qr", "doc.pwd", "text", "1,5 and 0.25", "--at", "100.5,0.5", "--swatch", "Gold"});
        const std::string math = run("math", {"math", "doc.pwd", "sum.mml", "--at", "3.5,60.75"});
        const std::string svg = run("svg", {"place", "doc.pwd", "box.svg", "--at", "120.25,50"});
        run("resize", {"resize", "doc.pwd", svg, "30.5x20.25"});
        run("set", {"set", "doc.pwd", math, "font size", "10.5"});
        run("get", {"get", "doc.pwd", math, "font size"});
        run("info", {"info", "doc.pwd"});
        run("render", {"render", "doc.pwd", "-o", "page.png", "--dpi", "100"});
        run("print", {"print", "doc.pwd", "-o", "job.ps"});
        run("plate", {"print", "doc.pwd", "-o", "plate.ps", "--plate", "Gold"});
        for (const std::string file : {"page.png", "job.ps", "plate.ps"})
            outputs[file] = ReadFile(fCommand.folder.Path(file));
        outputs["QR code"] = StoredEPS(fCommand.DocumentPath());
        return outputs;
    }

    Pagewell fCommand;
};

TEST_F(Locales, ADecimalCommaChangesNoOutput)
{
    fCommand.folder.Write("drawing.eps", MakeEPS("0.25 0.5 0.75 setrgbcolor 0 0 100.5 99.75 rectfill 0 setgray\n"
                                                 "/Helvetica 9.5 selectfont 2.5 80 moveto (Text 1.5) show\n"
                                                 "/NoSuchFont-Bold 9.5 selectfont 2.5 40 moveto (Unknown font) show",
                                                 "0 0 101 100", "%%HiResBoundingBox: 0 0 100.5 99.75\n"));
    fCommand.folder.Write("sum.mml", R"(<math xmlns="http://www.w3.org/1998/Math/MathML"><mn>1.5</mn>)"
                                     R"(<mo>+</mo><mfrac><mn>1</mn><mn>4</mn></mfrac></math>)");
    fCommand.folder.Write("box.svg",
                          R"(<svg xmlns="http://www.w3.org/2000/svg" width="40.5" height="30.25">)"
                          R"(<rect x="0.5" width="39.75" height="30.25" fill="#f80"/>)"
                          R"(<text x="2.5" y="20.5" font-family="sans-serif" font-size="9.5">2,5</text></svg>)");
    const auto usual = Outputs();
    // The usual outputs are checked on their own, since two rounds that were wrong in the same way
    // would compare as equal.
    EXPECT_EQ(usual.at("get"), "10.5\n");
    EXPECT_EQ(ScanBarcode(DrawEPSWithGhostscript(usual.at("QR code"), 144)), "1,5 and 0.25");

    const ScratchFolder locales;
    // Built here from the system's locale sources, so the finished locale need not be installed.
    ASSERT_EQ(RunProgram({"localedef", "-i", "de_DE", "-f", "UTF-8", locales.Path("de_DE.UTF-8")}).status, 0);
    // The programs started from here on inherit both variables. LOCPATH names the folder in which
    // glibc looks for the locale.
    setenv("LOCPATH", locales.Path().c_str(), 1);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    // Asked while the variables are set: a program that cannot find its locale goes on with the C
    // locale, and the comparison would then prove nothing.
    const std::string point = OutputOf({"locale", "-k", "decimal_point"});
    const auto german = Outputs();
    // Comes before the assertion on `point`, which would leave the test at once, with the
    // variables still set for the tests after it.
    unsetenv("LC_ALL");
    unsetenv("LOCPATH");

    ASSERT_THAT(point, HasSubstr("\",\"")) << "the locale is not in force";
    // Two empty outputs would be equal as well.
    for (const std::string written : {"info", "page.png", "job.ps", "plate.ps"})
        EXPECT_FALSE(usual.at(written).empty()) << written;
    // Compares with == because a failed EXPECT_EQ would print both outputs in full, the image
    // included; this shows 2000 bytes at most.
    for (const auto& [name, output] : usual)
        EXPECT_TRUE(german.at(name) == output) << name << " differs:\n" << german.at(name).substr(0, 2000);
}

} // namespace
