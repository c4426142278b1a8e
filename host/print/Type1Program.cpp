/*
 * Builds a Type 1 font program as PostScript text. The glyphs are gathered under their names, each
 * outline becomes an encrypted charstring, and the font dictionary takes these one by one before
 * the font is defined. Charstrings are written as hex text or raw bytes, as the caller asks.
 */
#include "host/print/Type1Program.h"

#include "host/print/PostScriptWriter.h"

#include <map>

namespace {

constexpr float kUnitsPerEm = 1000;
constexpr int32_t kCodeCount = 256;

/// The program of one glyph.
class CharString {
public:
    CharString(const Font& font, GlyphID glyph)
    {
        // With a side bearing of 0 the current point starts at the origin, as `fX` and `fY` do.
        AddNumber(0);
        AddNumber(InUnits(font.Advance(glyph)));
        fBytes += kSideBearingAndWidth;
        font.Outline(glyph)->ForEachSegment([&](Path::Verb verb, const TDXPoint* points) { AddSegment(verb, points); });
        fBytes += kEndChar;
    }

    std::string Encrypted() const
    {
        uint16_t key = 4330;
        std::string cipher;
        for (const char plain : fBytes) {
            cipher += char(plain ^ (key >> 8));
            // Each key depends on the cipher byte before it, so the order matters: 4330 >> 8 is
            // 16, the first zero becomes 16, and the next key is 48945. The product can exceed a
            // signed int, hence the unsigned factors.
            key = uint16_t((uint8_t(cipher.back()) + key) * 52845u + 22719u);
        }
        return cipher;
    }

private:
    enum Command : char {
        kLineTo = 5,
        kCurveTo = 8,
        kClosePath = 9,
        kSideBearingAndWidth = 13,
        kEndChar = 14,
        kMoveTo = 21
    };

    static int32_t InUnits(float ems) { return int32_t(std::lround(ems * kUnitsPerEm)); }

    void AddSegment(Path::Verb verb, const TDXPoint* points)
    {
        using enum Path::Verb;
        for (const TDXPoint& point : std::span(points, verb == kCurve ? 3 : verb == kClose ? 0 : 1)) {
            // Steps run between rounded positions, so rounding does not add up: 100.4, 200.8 and
            // 301.2 units give steps of 100, 101 and 100, which end at 301.
            AddNumber(InUnits(point.x) - std::exchange(fX, InUnits(point.x)));
            AddNumber(InUnits(point.y) - std::exchange(fY, InUnits(point.y)));
        }
        fBytes += verb == kMove ? kMoveTo : verb == kLine ? kLineTo : verb == kCurve ? kCurveTo : kClosePath;
    }

    /// A number takes one, two or five bytes.
    void AddNumber(int32_t number)
    {
        // 107 becomes the byte 246. 500 has an excess of 392 and becomes 248 and 136; -500 becomes
        // 252 and 136. From 1132 on, 255 is followed by four bytes, the high one first.
        const int32_t excess = std::abs(number) - 108;
        if (excess < 0)
            fBytes += char(number + 139);
        else if (excess < 1024)
            fBytes += {char((number > 0 ? 247 : 251) + (excess >> 8)), char(excess)};
        else
            fBytes += {char(255), char(number >> 24), char(number >> 16), char(number >> 8), char(number)};
    }

    /// The first four bytes only start the cipher.
    std::string fBytes = std::string(4, '\0');
    int32_t fX = 0;
    int32_t fY = 0;
};

/// The glyphs, by PostScript that gives their names. A font without names gets those of its Latin-1 characters.
std::map<std::string, GlyphID> NamedGlyphs(const Font& font)
{
    std::map<std::string, GlyphID> glyphs;
    // Glyph 0 is added as .notdef below. When glyphs share a name, the first keeps it.
    for (GlyphID glyph = 1; glyph < font.GlyphCount(); ++glyph) {
        if (const std::string name = font.GlyphName(glyph); !name.empty())
            glyphs.emplace(PSString(name), glyph);
    }
    if (glyphs.empty()) {
        for (char32_t code = ' '; code < kCodeCount; ++code) {
            if (const GlyphID glyph = font.GlyphFor(code))
                glyphs.emplace(fmt::format("ISOLatin1Encoding {} get", uint32_t(code)), glyph);
        }
        // ISOLatin1Encoding has /minus at the code of '-', while StandardEncoding asks for
        // /hyphen.
        glyphs.emplace("/hyphen", font.GlyphFor('-'));
    }
    glyphs.emplace("/.notdef", 0);
    return glyphs;
}

std::string EncodingOf(const Font& font)
{
    const std::string nameOfA = font.GlyphName(font.GlyphFor('A'));
    if (nameOfA == "A" || nameOfA.empty())
        return "StandardEncoding";
    // A font that names its A otherwise gets an array of its own names, one for each symbol code.
    std::string names = "[";
    for (int32_t code = 0; code < kCodeCount; ++code)
        names +=
            PSString(font.GlyphName(font.GlyphForSymbolCode(uint8_t(code)))) + (code % 8 == 7 ? " cvn\n" : " cvn ");
    return names + ']';
}

std::string DataOperand(const std::string& bytes, bool binary)
{
    constexpr size_t kBytesPerLine = 64;
    // RD reads this many bytes after a single space, so the count and the space must be exact.
    if (binary)
        return fmt::format("{} RD {}", bytes.size(), bytes);
    std::string text = "<";
    for (size_t i = 0; i < bytes.size(); ++i)
        fmt::format_to(std::back_inserter(text), "{}{:02x}", i > 0 && i % kBytesPerLine == 0 ? "\n" : "",
                       uint8_t(bytes[i]));
    return text + '>';
}

} // namespace

std::string MakeType1Program(const Font& font, std::string_view name, bool binary)
{
    const std::map<std::string, GlyphID> glyphs = NamedGlyphs(font);
    std::string program = fmt::format(R"ps(12 dict begin
/FontName {} cvn def /FontType 1 def /PaintType 0 def
/FontMatrix [0.001 0 0 0.001 0 0] def /FontBBox {{0 0 0 0}} def
/Encoding {} def
/Private << /BlueValues [] /MinFeature {{16 16}} /password 5839 >> def
/RD {{string currentfile exch readstring pop}} bind def
/CharStrings {} dict
)ps",
                                      PSString(name), EncodingOf(font), glyphs.size());
    // The CharStrings dictionary stays on the stack: `dup` lets each line store into it, and the
    // closing `def` binds it.
    for (const auto& [key, glyph] : glyphs)
        program += fmt::format("dup {} {} put\n", key, DataOperand(CharString(font, glyph).Encrypted(), binary));
    return program + "def\nFontName currentdict end definefont pop\n";
}
