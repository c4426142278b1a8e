/*
 * Pastes a small EPS with one line of text into a document and checks the text item that comes of
 * it. Properties are read and set through the command line program, and the page is then compared
 * with Ghostscript's drawing of an EPS that should look the same. The last test edits the
 * document's database directly to imitate a file of an older format.
 */
#include "components/pageitems/eps/EPSID.h"
#include "tests/support/Pagewell.h"
#include "tests/support/RawBytes.h"
#include "tests/support/SampleEPS.h"

#include <fmt/core.h>
#include <sqlite3.h>

using nlohmann::json;

namespace {

std::string Hex(const std::string& bytes)
{
    std::string digits;
    for (const uint8_t byte : bytes)
        digits += fmt::format("{:02x}", byte);
    return digits;
}

/// A page with one text item, which says "HIH" in red.
class EPSTextItems : public testing::Test {
protected:
    static std::string Showing(const std::string& text, const std::string& setUp = "1 0 0 setrgbcolor")
    {
        // setUp runs after moveto, so a scale in it shrinks the letters but leaves the starting
        // point at 10, 30.
        return MakeEPS("/Helvetica-Bold 40 selectfont 10 30 moveto " + setUp + " (" + text + ") show");
    }

    std::string Paste(const std::string& eps) const
    {
        fDocument.folder.Write("clip.eps", eps);
        return fDocument.Run({"paste", "clip.eps"});
    }

    json Get(const std::string& id, const char* property) const
    {
        return json::parse(fDocument.Run({"get", id, property}));
    }
    void Set(const char* property, const json& value) const { fDocument.Run({"set", fID, property, value.dump()}); }

    testing::AssertionResult DrawsAs(const std::string& eps) const
    {
        return LooksLike(fDocument.Render(), DrawEPSWithGhostscript(eps), 0.005);
    }

    void RunSQL(const std::string& sql) const
    {
        sqlite3* file = nullptr;
        sqlite3_open(fDocument.DocumentPath().c_str(), &file);
        EXPECT_EQ(sqlite3_exec(file, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(file);
    }

    const Pagewell fDocument{{"--size", "100x100"}};
    // Relies on fDocument being initialized before it, as pasting runs a command on that document.
    const std::string fID = Paste(Showing("HIH"));
    /// Where the count of font values lies in the digits of the item's text data.
    const size_t fCountAt = 2 * (4 + Counted("Helvetica-Bold").size() + 9 * 8 + Counted("HIH").size());
};

TEST_F(EPSTextItems, TextDataCarriesTheRunButNotItsColor)
{
    EXPECT_EQ(fDocument.Item(fID)["fonts"], json({"Helvetica-Bold"}));
    const std::string other = Paste(Showing("LOL", "0 0 1 setrgbcolor"));
    const json data = Get(other, "ETFC");
    // Removed so that only the first item is drawn below. It must then show the pasted letters in
    // its own red, not in blue.
    fDocument.Run({"delete", other});
    EXPECT_THAT(data.get<std::string>(), testing::StartsWith("000100020000000e" + Hex("Helvetica-Bold")));

    Set("ETFC", data);
    EXPECT_EQ(Get(fID, "ETFC"), data);
    EXPECT_TRUE(DrawsAs(Showing("LOL")));
}

TEST_F(EPSTextItems, IncompleteTextDataChangesNothingAndSurplusFontValuesAreDropped)
{
    const std::string sound = Get(fID, "ETFC");
    ASSERT_EQ(sound.substr(fCountAt, 8), "00000010");
    // One text lacks its last byte. The other claims 0xf4240, or 1000000, font values where 16 are
    // stored.
    for (const std::string& data :
         {sound.substr(0, sound.size() - 2), std::string(sound).replace(fCountAt, 8, "000f4240")})
        EXPECT_TRUE(fDocument.Refuses({"set", fID, "ETFC", json(data).dump()}, 1, "incomplete"));
    for (const std::string& digits : {sound.substr(0, sound.size() - 1), "zz" + sound})
        EXPECT_TRUE(fDocument.Refuses({"set", fID, "ETFC", json(digits).dump()}, 1, "hexadecimal"));

    // Raises the count from 16 to 18 and adds eight zero bytes, four for each extra value. Reading
    // back must give the 16 again.
    Set("ETFC", std::string(sound).replace(fCountAt, 8, "00000012" + std::string(16, '0')));
    EXPECT_EQ(Get(fID, "ETFC"), sound);
}

TEST_F(EPSTextItems, TheRunIsFittedFromItsStoredBoundsIntoItsGeometry)
{
    const json bounds = Get(fID, "ETSC");
    const double top = bounds[0], left = bounds[1], bottom = bounds[2], right = bounds[3];
    EXPECT_TRUE(fDocument.Refuses({"set", fID, "ETSC", "[1, 2, 3]"}, 1, ""));

    // Only the stored bounds become twice as wide. Fitting them into the unchanged geometry halves
    // the letters' width.
    Set("ETSC", {top, left, bottom, left + 2 * (right - left)});
    EXPECT_TRUE(DrawsAs(Showing("HIH", "1 0 0 setrgbcolor 0.5 1 scale")));
    // Bounds without width or height give no scale to fit by, so the run is drawn as it stands.
    Set("ETSC", {top, left, top, left});
    EXPECT_TRUE(DrawsAs(Showing("HIH")));
}

TEST_F(EPSTextItems, OnlyDashesMakeAStrokeDashed)
{
    // Without dash lengths the stroke stays solid, and a first dash of 0 counts as having none.
    // Six lengths are accepted and seven are not.
    Set("stty", "dashed");
    EXPECT_EQ(Get(fID, "stty"), "sold");
    Set("Sdag", {0, 4});
    EXPECT_EQ(Get(fID, "Sdag"), nullptr);

    EXPECT_TRUE(fDocument.Refuses({"set", fID, "Sdag", "[1, 2, 3, 4, 5, 6, 7]"}, 1, ""));
    Set("Sdag", {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(Get(fID, "Sdag"), json({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Get(fID, "stty"), "dash");
    Set("stty", "solid");
    EXPECT_EQ(Get(fID, "Sdag"), nullptr);
}

TEST_F(EPSTextItems, ARecordOfTheOldFormatIsConvertedOnOpening)
{
    // The matrix sets the letters at size 40, 10 from the left and 70 down from the top of the
    // page, which is 30 from the bottom. The 5 after it is the extra space that ashow adds to each
    // letter.
    const std::string run = Raw(0x10002) + Counted("Helvetica-Bold") + Raw(40., 0., 0., 40., 10., 70., 5., 0., 0.);
    const std::string paint =
        Raw(0) + Shorts(0) + Raw(0) + Shorts(0, 0) + Raw(1., 0, 0, 10., 0, 0.) + std::string(88, 0);
    RunSQL(fmt::format("UPDATE streams SET bytes = x'{}' WHERE implementation = {}", Hex(run + Counted("OLD") + paint),
                       kEPSTextItemDataImpl.value));
    // The same bytes are damaged when read as the current format. Only the older format number
    // below makes them convertible.
    EXPECT_TRUE(fDocument.Refuses({"info"}, 1, "damaged"));
    RunSQL("UPDATE formats SET major = 2");
    EXPECT_TRUE(fDocument.Refuses({"info"}, 1, "unknown format"));

    RunSQL("UPDATE formats SET major = 0, minor = 394");
    const std::string spaced = Showing("", "1 0 0 setrgbcolor 5 0 (OLD) ashow");
    EXPECT_TRUE(DrawsAs(spaced));
    fDocument.Run({"swatch", "Saved", "--cmyk", "0,0,0,1"});
    // Drawn again after a command has changed the document, to show that the converted text
    // outlasts that.
    EXPECT_TRUE(DrawsAs(spaced));
}

} // namespace
