#include "tests/support/Pagewell.h"
#include "tests/support/SampleEPS.h"

#include <fmt/core.h>
#include <functional>
#include <set>

using nlohmann::json;
using testing::HasSubstr;

namespace {

constexpr char kArtwork[] = R"(50 20 translate
1 0 0 setrgbcolor 10 10 moveto 60 10 lineto 35 60 lineto closepath fill
0 1 0 0 setcmykcolor 100 35 25 0 360 arc 112 35 moveto 100 35 12 0 360 arc eofill
0 setgray 5 setlinewidth [9 5] 0 setdash 140 10 moveto 160 80 180 -20 200 60 curveto stroke [] 0 setdash
gsave 250 35 30 0 360 arc 265 35 moveto 250 35 15 0 360 arc eoclip newpath
  0 0 1 setrgbcolor 220 5 60 40 rectfill grestore
/Helvetica 20 selectfont 10 80 moveto (Hello \256 \361) show 130 80 moveto 6 0 32 3 0 (well apart) awidthshow
gsave 20 110 translate 30 rotate /Times-Bold 22.5 selectfont 0 0 moveto (Turned) show grestore
gsave 120 110 translate 20 rotate 40 40 scale 2 2 8 [2 0 0 2 0 0] <ff000000ff000000ffffff00> false 3 colorimage grestore
gsave 180 110 translate 40 40 scale 0 .5 0 setrgbcolor 8 4 true [8 0 0 4 0 0] <ff81f181> imagemask grestore)";

constexpr char kShadings[] = R"(/Run << /FunctionType 2 /N 1 /Domain [0 1] /C0 [0 0 1 0] /C1 [1 0 0 0] >> def
gsave 10 10 translate 15 rotate 0 0 60 30 rectclip
  << /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 60 0] /Function Run >> shfill grestore
<< /ShadingType 4 /ColorSpace /DeviceRGB /DataSource [0 80 10 1 0 0  0 140 10 0 1 0  0 110 50 0 0 1] >> shfill
<< /PatternType 2 /Shading << /ShadingType 3 /ColorSpace /DeviceCMYK /Extend [true true] /Coords [50 80 0 50 80 70]
   /Function Run >> >> matrix makepattern setpattern 8 setlinewidth 10 62 40 30 rectstroke
gsave 70 55 translate 20 rotate /Helvetica-Bold 40 selectfont 0 0 moveto (HH) show grestore)";

/// Text runs and images count as items as well as painted paths do.
constexpr char kTextAndImage[] = R"(
/Helvetica 10 selectfont 10 80 moveto (T) show gsave 40 80 translate 9 9 scale 1 1 8 [1 0 0 1 0 0] <80> image grestore)";

std::string Squares(int count, const std::string& more = "")
{
    return MakeEPS(
        fmt::format("0 1 {} {{ dup 2 mod 0 0 setrgbcolor dup 25 mod 4 mul exch 25 idiv 4 mul 4 4 rectfill }} for",
                    count - 1) +
        more);
}

/// A document whose page is as large as the bounding box of some PostScript.
struct Paster : Pagewell {
    explicit Paster(const std::string& eps) : Paster(eps, DrawEPSWithGhostscript(eps)) {}

    Paster(const std::string& eps, const Picture& picture)
        : Pagewell({"--size", fmt::format("{}x{}", picture.width, picture.height)}), source(picture)
    {
        folder.Write("clip.eps", eps);
    }

    std::map<std::string, int> CountKinds() const
    {
        std::map<std::string, int> kinds;
        const json info = Info();
        for (const json& item : info["items"])
            ++kinds[item["kind"]];
        return kinds;
    }

    const Picture source;
};

using Kinds = std::map<std::string, int>;

/// A TrueType program, read as a Type 42 font carries it.
class TrueType {
public:
    explicit TrueType(std::string program) : fProgram(std::move(program))
    {
        for (uint32_t table = 0; table < U16(4); ++table) {
            const size_t entry = 12 + 16 * size_t(table);
            fTables[fProgram.substr(entry, 4)] = {U32(entry + 8), U32(entry + 12)};
        }
        ReadUnicodeMap();
    }

    /// The glyph that the program's cmap gives the character; 0 for none.
    uint32_t GlyphOf(char32_t character) const
    {
        const auto found = fGlyphs.find(character);
        return found == fGlyphs.end() ? 0 : found->second;
    }
    /// A glyph with an outline that no character leads to.
    uint32_t UnmappedGlyph() const
    {
        std::set<uint32_t> mapped;
        for (const auto& [character, glyph] : fGlyphs)
            mapped.insert(glyph);
        uint32_t glyph = 1;
        while (mapped.contains(glyph) || GlyphStart(glyph + 1) == GlyphStart(glyph))
            ++glyph;
        return glyph;
    }

    /// Makes the post table name no glyph, as in the subsets that report writers embed: then only the cmap tells
    /// which character a glyph draws.
    void ForgetGlyphNames() { fProgram.replace(fTables.at("post").first, 4, std::string("\0\3\0\0", 4)); }

    /// Gives the program a cmap of one subtable of format 12 in which each character is a group of its own, as in a
    /// font whose glyphs are not in the order of their characters, followed by `more` private characters.
    void MapEachCharacterAlone(uint32_t more)
    {
        std::vector<std::pair<uint32_t, uint32_t>> groups(fGlyphs.begin(), fGlyphs.end());
        const uint32_t glyphs = GlyphCount();
        for (uint32_t extra = 0; extra < more; ++extra)
            groups.emplace_back(0xF0000 + extra, 1 + extra % (glyphs - 1));
        std::string table;
        for (const uint32_t word : {0x00000001U, 0x0003000AU, 12U, 0x000C0000U, 16 + 12 * uint32_t(groups.size()), 0U,
                                    uint32_t(groups.size())})
            table += BigEndian(word);
        fProgram.resize((fProgram.size() + 3) / 4 * 4, '\0');
        for (const auto& [character, glyph] : groups) {
            fBreaks.insert(fProgram.size() + table.size());
            table += BigEndian(character) + BigEndian(character) + BigEndian(glyph);
        }
        const size_t entry = TableEntry("cmap");
        fProgram.replace(entry + 8, 8, BigEndian(uint32_t(fProgram.size())) + BigEndian(uint32_t(table.size())));
        fTables["cmap"] = {fProgram.size(), table.size()};
        fProgram += table;
    }

    /// Leaves the cmap only its Macintosh subtable, whose codes are those of the Roman character set, as in a font
    /// made for that system alone.
    void KeepOnlyTheMacCmap()
    {
        const size_t cmap = fTables.at("cmap").first;
        for (uint32_t index = 0; index < U16(cmap + 2); ++index) {
            const size_t entry = cmap + 4 + 8 * size_t(index);
            if (U32(entry) == 0x00010000) {
                fProgram.replace(cmap + 4, 8, fProgram.substr(entry, 8));
                fProgram.replace(cmap + 2, 2, std::string("\0\1", 2));
                return;
            }
        }
        throw std::out_of_range("no Macintosh cmap");
    }

    uint32_t GlyphCount() const { return U16(fTables.at("maxp").first + 4); }

    /// The program as the strings of `/sfnts`, parted only where a table or a glyph begins, which here is at an even
    /// offset: the last byte of a string of odd length would count as padding.
    std::string Strings() const
    {
        std::set<size_t> starts = fBreaks;
        starts.insert(fProgram.size());
        for (const auto& [tag, table] : fTables)
            starts.insert(table.first);
        for (uint32_t glyph = 0; glyph <= U16(fTables.at("maxp").first + 4); ++glyph)
            starts.insert(GlyphStart(glyph));
        constexpr size_t kMostBytes = 65534;
        std::string strings;
        size_t begin = 0, end = 0;
        for (const size_t start : starts) {
            if (start - begin > kMostBytes) {
                strings += "<" + Hex(fProgram.substr(begin, end - begin)) + ">\n";
                begin = end;
            }
            end = start;
        }
        return strings + "<" + Hex(fProgram.substr(begin)) + ">\n";
    }

private:
    static std::string BigEndian(uint32_t word)
    {
        return {char(word >> 24), char(word >> 16), char(word >> 8), char(word)};
    }

    size_t TableEntry(std::string_view tag) const
    {
        for (uint32_t table = 0; table < U16(4); ++table) {
            if (fProgram.substr(12 + 16 * size_t(table), 4) == tag)
                return 12 + 16 * size_t(table);
        }
        throw std::out_of_range("no such table");
    }

    static std::string Hex(std::string_view bytes)
    {
        std::string digits;
        for (const unsigned char byte : bytes)
            digits += fmt::format("{:02x}", byte);
        return digits;
    }

    uint32_t U16(size_t at) const { return uint32_t(uint8_t(fProgram.at(at))) << 8 | uint8_t(fProgram.at(at + 1)); }
    uint32_t U32(size_t at) const { return U16(at) << 16 | U16(at + 2); }

    /// Where the outline of a glyph begins in the program, as `loca` says.
    size_t GlyphStart(uint32_t glyph) const
    {
        const bool isShort = U16(fTables.at("head").first + 50) == 0;
        const size_t loca = fTables.at("loca").first;
        return fTables.at("glyf").first + (isShort ? 2 * size_t(U16(loca + 2 * glyph)) : U32(loca + 4 * glyph));
    }

    /// From the Windows Unicode subtable of format 4.
    void ReadUnicodeMap()
    {
        const size_t cmap = fTables.at("cmap").first;
        for (uint32_t index = 0; index < U16(cmap + 2); ++index) {
            const size_t entry = cmap + 4 + 8 * size_t(index), table = cmap + U32(entry + 4);
            if (U16(entry) != 3 || U16(entry + 2) != 1 || U16(table) != 4)
                continue;
            const size_t segments = U16(table + 6) / 2, ends = table + 14, starts = ends + 2 * segments + 2;
            const size_t deltas = starts + 2 * segments, ranges = deltas + 2 * segments;
            for (size_t segment = 0; segment < segments; ++segment) {
                const uint32_t first = U16(starts + 2 * segment), last = std::min(U16(ends + 2 * segment), 0xFFFEU);
                const uint32_t delta = U16(deltas + 2 * segment), range = U16(ranges + 2 * segment);
                for (uint32_t code = first; code <= last; ++code) {
                    const uint32_t listed = range == 0 ? code : U16(ranges + 2 * segment + range + 2 * (code - first));
                    const uint32_t glyph = listed == 0 ? 0 : (listed + delta) & 0xFFFF;
                    if (glyph != 0)
                        fGlyphs.try_emplace(code, glyph);
                }
            }
        }
    }

    std::string fProgram;
    std::map<std::string, std::pair<size_t, size_t>> fTables;
    std::map<char32_t, uint32_t> fGlyphs;
    /// Where a string may end inside a table, besides where each glyph begins.
    std::set<size_t> fBreaks;
};

/// A Type 42 font of that TrueType program that names the glyphs of ASCII letters as usual and those of codes 128 and
/// up, in the order in which `lines` use them, /c80 and on, which says nothing of what they draw. Each line is shown
/// in its own place; a character of 0 stands for the glyph that no character leads to.
struct Type42 {
    /// Go into the font's dictionary too.
    std::string_view entries = "";
    /// Makes the font there.
    bool inGlobalMemory = false;
    /// What defines it.
    std::string_view define = "definefont";
    /// Names every glyph of the program /g1 and on besides, as a converter that writes the whole font does.
    bool namesEveryGlyph = false;
};

std::string ShowInType42(const TrueType& font, const std::vector<std::u32string>& lines, const Type42& type42 = {})
{
    const auto& [entries, inGlobalMemory, define, namesEveryGlyph] = type42;
    std::string encoding,
        charStrings = fmt::format("/.notdef 0 /space {} /colon {}", font.GlyphOf(U' '), font.GlyphOf(U':'));
    for (uint32_t glyph = 1; namesEveryGlyph && glyph < font.GlyphCount(); ++glyph)
        charStrings += fmt::format(" /g{0} {0}", glyph);
    std::map<char32_t, int> codes;
    for (char letter = 'A'; letter <= 'z'; ++letter) {
        if (std::isalpha(letter))
            charStrings += fmt::format(" /{} {}", letter, font.GlyphOf(char32_t(letter)));
    }
    std::string shows;
    double y = 20 + 30. * double(lines.size());
    for (const std::u32string& line : lines) {
        std::string bytes;
        for (const char32_t character : line) {
            if (character != 0 && character < 0x80) {
                bytes += char(character);
                continue;
            }
            const auto [entry, isNew] = codes.try_emplace(character, 0x80 + int(codes.size()));
            if (isNew) {
                const uint32_t glyph = character == 0 ? font.UnmappedGlyph() : font.GlyphOf(character);
                encoding += fmt::format("Encoding {0} /c{0:02x} put\n", entry->second);
                charStrings += fmt::format(" /c{:02x} {}", entry->second, glyph);
            }
            bytes += fmt::format("\\{:03o}", entry->second);
        }
        shows += fmt::format("10 {} moveto ({}) show\n", y -= 30, bytes);
    }
    return fmt::format(R"({0} setglobal 12 dict begin /FontType 42 def /FontName /DejaVuSansMono def /PaintType 0 def
/FontMatrix [1 0 0 1 0 0] def /FontBBox [0 -300 700 900] def {1}
/Encoding StandardEncoding 256 array copy def
{2}/CharStrings << {3} >> def
/sfnts [
{4}] def
FontName currentdict end {6} pop false setglobal
/DejaVuSansMono 20 selectfont
{5})",
                       inGlobalMemory, entries, encoding, charStrings, font.Strings(), shows, define);
}

/// The text of each text item, as the item's stored data has it.
std::multiset<std::string> TextsOfItems(const Pagewell& document)
{
    std::multiset<std::string> texts;
    const json info = document.Info();
    for (const json& item : info["items"]) {
        if (item["kind"] != "text")
            continue;
        const std::string digits = json::parse(document.Run({"get", to_string(item["id"]), "text data"}));
        std::string data;
        for (size_t at = 0; at + 1 < digits.size(); at += 2)
            data += char(std::stoi(digits.substr(at, 2), nullptr, 16));
        // The stream is big-endian.
        const auto counted = [&](size_t at) {
            uint32_t count = 0;
            for (size_t byte = at; byte < at + 4 && byte < data.size(); ++byte)
                count = count << 8 | uint8_t(data[byte]);
            return count;
        };
        // The record's flags and font name, and nine numbers, come before the text.
        const size_t textAt = 4 + 4 + counted(4) + 9 * 8;
        texts.insert(data.substr(textAt + 4, counted(textAt)));
    }
    return texts;
}

TEST(Paste, PostScriptBecomesItemsThatDrawAsItDid)
{
    const Paster document(MakeEPS(kArtwork, "50 20 350 190"));
    const std::string id = document.Run({"paste", "clip.eps"});
    EXPECT_EQ(document.Item(id)["kind"], "group");
    EXPECT_EQ(document.CountKinds(), (Kinds{{"group", 1}, {"path", 4}, {"frame", 3}, {"text", 3}, {"image", 2}}));
    EXPECT_TRUE(LooksLike(document.Render(), document.source, 0.005));

    const std::string copy = document.Run({"duplicate", id});
    document.Run({"delete", id});
    EXPECT_EQ(document.CountKinds().at("image"), 2);
    document.Run({"delete", copy});
    EXPECT_EQ(document.CountKinds(), Kinds());
}

TEST(Paste, OneUndoRemovesAllThatItMade)
{
    const Paster document(MakeEPS(kArtwork, "50 20 350 190"));
    const json before = document.Info();
    document.Run({"batch"}, "paste clip.eps\nundo\n");
    EXPECT_EQ(document.Info(), before);
    document.Run({"batch"}, "paste clip.eps\nundo\nredo\n");
    EXPECT_TRUE(LooksLike(document.Render(), document.source, 0.005));
}

TEST(Paste, TheSameBytesPlacedAsAFileStayOneItem)
{
    const Paster document(MakeEPS(kArtwork, "50 20 350 190"));
    document.Run({"place", "clip.eps"});
    EXPECT_EQ(document.CountKinds(), (Kinds{{"frame", 1}, {"eps", 1}}));
}

TEST(Paste, ShadingsFillPathsStrokesAndText)
{
    const Paster document(MakeEPS(kShadings, "0 0 150 110"));
    document.Run({"paste", "clip.eps"});
    EXPECT_FALSE(document.CountKinds().contains("eps"));
    EXPECT_TRUE(LooksLike(document.Render(), document.source));
}

class PastedSamples : public testing::TestWithParam<SampleEPS> {};

TEST_P(PastedSamples, DrawAsThePlacedFileDoes)
{
    const Paster document(GetParam().make());
    const std::string placed = document.Run({"place", "clip.eps"});
    const Picture expected = document.Render();
    document.Run({"batch"}, "delete " + placed + "\npaste clip.eps\n");
    EXPECT_TRUE(LooksLike(document.Render(), expected, 0.005));
}

INSTANTIATE_TEST_SUITE_P(Paste, PastedSamples, testing::ValuesIn(SampleDrawings()), testing::PrintToStringParamName());

TEST(Paste, InksBecomeSwatchesOnce)
{
    const Paster document(MakeEPS(R"([/Separation (Gold) /DeviceCMYK {0 exch dup 0.2 mul exch 0}] setcolorspace
        0.5 setcolor 0 0 50 50 rectfill 0.1 0 0 1 setcmykcolor 50 50 50 50 rectfill)"));
    document.Run({"batch"}, "paste clip.eps\npaste clip.eps\n");
    const json info = document.Info();
    EXPECT_EQ(info["swatches"], json::parse(R"([
        {"name": "Gold", "space": "cmyk", "values": [0, 0.2, 1, 0], "spot": true},
        {"name": "C=10 M=0 Y=0 K=100", "space": "cmyk", "values": [0.1, 0, 0, 1], "spot": false}])"));
    EXPECT_EQ(info["items"][1]["inks"], json({"Gold"}));
    EXPECT_TRUE(LooksLike(document.Render(), document.source));
}

TEST(Paste, ProcessColoursAreNamedAfterTheNumbersThatWereWritten)
{
    // The interpreter hands 0.8 back as 0.800781 and 0.45 as 0.449951.
    const struct {
        const char* color;
        const char* name;
        const char* values;
    } cases[] = {
        {"0.8 0.2 0.2 setrgbcolor", "R=204 G=51 B=51", "[0.8, 0.2, 0.2]"},
        {"0.33 0.5 0.6 setrgbcolor", "R=84.15 G=127.5 B=153", "[0.33, 0.5, 0.6]"},
        {"0.0042 1 0.07 setrgbcolor", "R=1.071 G=255 B=17.85", "[0.0042, 1, 0.07]"},
        {"0.55 0.45 0.07 0.25 setcmykcolor", "C=55 M=45 Y=7 K=25", "[0.55, 0.45, 0.07, 0.25]"},
        {"0.2324 0.0625 0.015 0.9 setcmykcolor", "C=23.24 M=6.25 Y=1.5 K=90", "[0.2324, 0.0625, 0.015, 0.9]"},
    };
    std::string fills;
    json expected = json::array();
    for (size_t i = 0; i < std::size(cases); ++i) {
        fills += fmt::format("{} {} 0 10 10 rectfill\n", cases[i].color, i * 10);
        const json values = json::parse(cases[i].values);
        expected.push_back({{"name", cases[i].name},
                            {"space", values.size() == 4 ? "cmyk" : "rgb"},
                            {"values", values},
                            {"spot", false}});
    }
    const Paster document(MakeEPS(fills, "0 0 50 10"));
    document.Run({"paste", "clip.eps"});
    EXPECT_EQ(document.Info()["swatches"], expected);
}

TEST(Paste, FiveHundredPathsConvert)
{
    const Paster document(Squares(500));
    EXPECT_EQ(document.Try({"paste", "clip.eps"}).err, "");
    EXPECT_EQ(document.CountKinds(), (Kinds{{"group", 1}, {"path", 500}}));

    const Paster mixed(Squares(498, kTextAndImage));
    EXPECT_EQ(mixed.Try({"paste", "clip.eps"}).err, "");
    EXPECT_EQ(mixed.CountKinds(), (Kinds{{"group", 1}, {"path", 498}, {"text", 1}, {"frame", 1}, {"image", 1}}));
}

TEST(Paste, WhatCannotConvertStaysOneEPSItemWithAnAlert)
{
    const std::string tiling = MakeEPS(R"(<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 20
        /YStep 20 /PaintProc { pop 0 0 10 10 rectfill } >> matrix makepattern setpattern 0 0 80 80 rectfill)");
    for (const auto& [eps, alert] :
         {std::pair(Squares(501), "too many page items"), std::pair(Squares(499, kTextAndImage), "too many page items"),
          std::pair(tiling, "uses colors")}) {
        const Paster document(eps);
        EXPECT_THAT(document.Try({"paste", "clip.eps"}).err, HasSubstr(alert));
        EXPECT_EQ(document.CountKinds(), (Kinds{{"frame", 1}, {"eps", 1}}));
        document.folder.Write("clip.eps", "");
        EXPECT_TRUE(LooksLike(document.Render(), document.source, 0.02));
    }
}

TEST(Paste, ASinglePathIsABareItemWhereItsBoxPutsIt)
{
    const Paster document(MakeEPS("10 20 moveto 40 60 lineto stroke"));
    const json path = document.Item(document.Run({"paste", "clip.eps"}));
    EXPECT_EQ(path["kind"], "path");
    EXPECT_EQ(path["parent"], nullptr);
    EXPECT_EQ(path["bounds"], json({10, 40, 40, 80}));
    EXPECT_EQ(document.Item(document.Run({"paste", "clip.eps", "--at", "5,7"}))["bounds"], json({15, 47, 45, 87}));
}

TEST(Paste, NoSegmentIsLostAtTheOriginOrOnTheWayHome)
{
    const Paster document(MakeEPS(R"(4 setlinewidth 1 setlinejoin 1 setlinecap
        40 60 moveto 40 90 lineto 0 100 lineto stroke
        60 60 moveto 90 60 lineto 90 90 lineto 60 60 lineto stroke
        10 10 moveto 40 10 lineto 40 60 0 60 10 10 curveto stroke
        60 10 moveto 90 10 lineto 90 40 lineto closepath 60 45 lineto stroke)"));
    document.Run({"paste", "clip.eps"});
    EXPECT_TRUE(LooksLike(document.Render(), document.source));
}

TEST(Paste, AnOpenPathKeepsBothEndsAtItsStartAndAPathOfNoLengthItsCaps)
{
    const Paster document(MakeEPS(R"(10 setlinewidth 1 setlinecap 20 50 moveto 0 0 rlineto stroke
        2 setlinecap 50 50 moveto 0 0 rlineto stroke 0 setlinecap 80 50 moveto 0 0 rlineto stroke
        20 setlinewidth 0 setlinejoin 100 20 moveto 180 20 lineto 140 100 lineto 100 20 lineto stroke)",
                                  "0 0 200 130"));
    document.Run({"paste", "clip.eps"});
    const Picture drawn = document.Render();
    EXPECT_TRUE(LooksLike(drawn, document.source));
    // The round dot, and the notch where the triangle's two butt ends meet at its start, which a join would fill.
    EXPECT_EQ(document.source.At(20, 80), kBlackPixel);
    EXPECT_EQ(document.source.At(92, 116), kWhitePixel);
    for (const auto& [x, y] : {std::pair(20, 80), {92, 116}})
        EXPECT_TRUE(IsNear(drawn.At(x, y), document.source.At(x, y))) << x << "," << y;
}

TEST(Paste, AClosedPathOfNoLengthIsADotOfItsRoundCaps)
{
    // Closed after a lone move, after a line or a curve that go nowhere; with butt caps nothing is drawn.
    const Paster document(MakeEPS(R"(10 setlinewidth 1 setlinecap 20 20 moveto closepath stroke
        50 20 moveto 0 0 rlineto closepath stroke 80 20 moveto 80 20 80 20 80 20 curveto closepath stroke
        0 setlinecap 110 20 moveto 0 0 rlineto closepath 140 20 moveto closepath stroke)",
                                  "0 0 160 40"));
    document.Run({"paste", "clip.eps"});
    const Picture drawn = document.Render();
    EXPECT_TRUE(LooksLike(drawn, document.source));
    for (const int x : {20, 50, 80, 110, 140}) {
        EXPECT_EQ(document.source.At(x, 20), x < 100 ? kBlackPixel : kWhitePixel) << x;
        EXPECT_TRUE(IsNear(drawn.At(x, 20), document.source.At(x, 20))) << x;
    }
}

TEST(Paste, AStrokeUnderAStretchOrASkewKeepsThePenOfItsSpaceOnScreenAndInPrint)
{
    // A straight line, a round dot, a dashed curve and a mitred corner, each drawn with a pen of 10 in its own space.
    constexpr char kStrokes[] = R"(10 setlinewidth 10 20 moveto 50 20 lineto stroke
        1 setlinecap 20 70 moveto 0 0 rlineto stroke 0 setlinecap
        [12 6] 0 setdash 60 40 moveto 70 90 90 0 110 60 curveto stroke [] 0 setdash
        0 setlinejoin 120 10 moveto 140 40 lineto 160 10 lineto stroke)";
    const struct {
        const char* transform;
        const char* box;
        /// Pixels where the pen's shape shows: under 3 1 scale the line is 10 high, and the dot 30 wide and 10 high.
        std::vector<std::pair<int, int>> probes = {};
    } cases[] = {
        {"3 1 scale", "0 0 500 100", {{90, 76}, {90, 87}, {73, 30}, {60, 37}}},
        {"1 2.5 scale", "0 0 170 250"},
        {"[1 0 0.8 1 0 0] concat", "0 0 260 110"},
        {"150 0 translate 30 rotate 1 0.25 scale", "0 0 300 180"},
        {"500 0 translate -3 1 scale", "0 0 500 100"},
        {"90 0 translate 30 rotate", "0 0 200 160"},
    };
    for (const auto& [transform, box, probes] : cases) {
        const Paster document(MakeEPS(fmt::format("gsave {} {} grestore", transform, kStrokes), box));
        document.Run({"paste", "clip.eps"});
        const Picture drawn = document.Render();
        EXPECT_TRUE(LooksLike(drawn, document.source, 0.005)) << transform;
        for (const auto& [x, y] : probes)
            EXPECT_TRUE(IsNear(drawn.At(x, y), document.source.At(x, y))) << transform << " at " << x << "," << y;
        document.Run({"print", "-o", document.folder.Path("job.ps")});
        EXPECT_TRUE(LooksLike(DrawWithGhostscript(document.folder.Path("job.ps")), document.source, 0.005))
            << transform;
    }
}

TEST(Paste, TrueTypeTextReadsTheCharactersOfItsGlyphsAndAGlyphOfNoneIsAnOutline)
{
    TrueType font(ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
    font.ForgetGlyphNames();
    const std::vector<std::u32string> lines = {U"Greek: αβγδε ΔΣΩ", U"Ærøskøbing", U"Cyrillic: Жизнь щука",
                                               U"Sign: € ∞ ≠ →", std::u32string(U"Ab") + char32_t(0)};
    const struct {
        const char* entries;
        bool inGlobalMemory;
        const char* greek;
        const char* define = "definefont";
    } cases[] = {
        {"", false, "Greek: αβγδε ΔΣΩ"},
        {"", true, "Greek: αβγδε ΔΣΩ"},
        // What the font's own table says of a name holds.
        {"/FontInfo << /GlyphNames2Unicode << /c81 16#42 >> >> readonly def", false, "Greek: αBγδε ΔΣΩ"},
        {"", false, "Greek: αβγδε ΔΣΩ", "systemdict /definefont get exec"},
        {"", false, "Greek: αβγδε ΔΣΩ", "/Font defineresource"},
    };
    for (const auto& [entries, inGlobalMemory, greek, define] : cases) {
        const Paster document(
            MakeEPS(ShowInType42(font, lines, {.entries = entries, .inGlobalMemory = inGlobalMemory, .define = define}),
                    "0 0 300 180"));
        document.Run({"paste", "clip.eps"});
        // The glyph of no character is a path of its own, and the letters before it stay text.
        EXPECT_EQ(TextsOfItems(document),
                  (std::multiset<std::string>{greek, "Ærøskøbing", "Cyrillic: Жизнь щука", "Sign: € ∞ ≠ →", "Ab"}))
            << entries << inGlobalMemory << define;
        EXPECT_EQ(document.CountKinds(), (Kinds{{"group", 1}, {"text", 5}, {"path", 1}}))
            << entries << inGlobalMemory << define;
    }
    const Paster document(MakeEPS(ShowInType42(font, lines), "0 0 300 180"));
    document.Run({"paste", "clip.eps"});
    EXPECT_TRUE(LooksLike(document.Render(), document.source, 0.005));
}

TEST(Paste, TrueTypeTextReadsItsCharactersFromACmapOfManyGroupsOrOfTheMacintosh)
{
    const struct {
        const char* cmap;
        std::function<void(TrueType&)> make;
        bool namesEveryGlyph;
        std::multiset<std::string> texts;
    } cases[] = {
        // Each group of a font whose glyphs are not in the order of its characters maps one character, and a
        // converter that writes the whole font names every glyph: the cmap is read once, not once for each glyph.
        {"groups of one character",
         [](TrueType& font) { font.MapEachCharacterAlone(100000); },
         true,
         {"Ærøskøbing", "Sign: ∞ ≠ ±", "Greek: αβγ"}},
        // The Roman character set has no Greek.
        {"Macintosh only",
         [](TrueType& font) { font.KeepOnlyTheMacCmap(); },
         false,
         {"Ærøskøbing", "Sign: ∞ ≠ ±", "Greek: "}},
    };
    for (const auto& [cmap, make, namesEveryGlyph, texts] : cases) {
        TrueType font(ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
        font.ForgetGlyphNames();
        make(font);
        const Paster document(MakeEPS(
            ShowInType42(font, {U"Ærøskøbing", U"Sign: ∞ ≠ ±", U"Greek: αβγ"}, {.namesEveryGlyph = namesEveryGlyph}),
            "0 0 300 180"));
        document.Run({"paste", "clip.eps"});
        EXPECT_EQ(TextsOfItems(document), texts) << cmap;
    }
}

TEST(Paste, ArtworkWithPlatesStaysOneItem)
{
    const Paster document(MakeEPS("1 0 0 setrgbcolor 30 50 40 20 rectfill 0 0 1 setrgbcolor 30 70 20 20 rectfill",
                                  "20 40 100 100", "%%CyanPlate: art.c\n%%BlackPlate: art.k\n"));
    EXPECT_EQ(document.Item(document.Run({"paste", "clip.eps"}))["bounds"], json({0, 0, 80, 60}));
    EXPECT_EQ(document.CountKinds(), (Kinds{{"eps", 1}}));
    EXPECT_TRUE(LooksLike(document.Render(), document.source));
}

TEST(Paste, FailuresLeaveTheDocumentAlone)
{
    const Pagewell document;
    for (const auto& [bytes, message] : {std::pair(MakeEPS("0 0 9 9 rectfill nonsense"), "EPS Import"),
                                         std::pair(MakeEPS(""), "Curvamentor import failed")}) {
        document.folder.Write("clip.eps", bytes);
        EXPECT_TRUE(document.Refuses({"paste", "clip.eps"}, 1, message));
    }

    // The preflight is bounded as every interpretation is, so endless PostScript cannot hang the paste.
    const std::string before = ReadFile(document.DocumentPath());
    const ProgramResult endless =
        RunProgram({"env", "PAGEWELL_INTERPRETER_SECONDS=1", BuiltFile("bin/pagewell"), "paste",
                    document.DocumentPath(), document.folder.Write("loop.eps", MakeEPS("{} loop")), "--quiet"});
    EXPECT_EQ(endless.status, 1);
    EXPECT_NE(endless.err.find("EPS Import: "), std::string::npos) << endless.err;
    EXPECT_EQ(ReadFile(document.DocumentPath()), before);
}

} // namespace
