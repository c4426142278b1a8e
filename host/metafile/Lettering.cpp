/*
 * Turns bytes or UTF-16 units into characters, and characters into glyphs of installed fonts. A
 * Lettering looks up its font once, when it is built; the caller then alternates Add, which places
 * a glyph at the pen, with Advance, which moves the pen, and at last asks Shapes for the result.
 * Substitution has two levels: a family stands in for a font that is not installed, and the
 * fallback font for single characters that the chosen font lacks.
 */
#include "host/metafile/Lettering.h"

#include "host/graphics/binder/FontEncoding.h"

#include <array>

namespace Metafile {

namespace {

struct Family {
    /// The fonts whose names hold one of these words, in lower case.
    std::vector<std::string_view> words;
    /// Plain, bold, italic and bold italic.
    std::array<const char*, 4> fonts;
    Typeface::Metrics metrics;
    bool symbolic = false;
};

const Family kNarrow{
    {"narrow"},
    {"Helvetica-Narrow", "Helvetica-Narrow-Bold", "Helvetica-Narrow-Oblique", "Helvetica-Narrow-BoldOblique"},
    {0.922F, 0.210F, 0.362F}};
const Family kSans{{"arial", "helv", "sans", "geneva", "chicago", "calibri", "tahoma", "verdana", "segoe"},
                   {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"},
                   {0.905F, 0.212F, 0.441F}};
const Family kSerif{{"times", "roman", "serif", "new york", "georgia", "garamond", "cambria"},
                    {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"},
                    {0.891F, 0.216F, 0.401F}};
const Family kMonospaced{{"courier", "mono", "monaco", "consol", "fixed"},
                         {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"},
                         {0.833F, 0.300F, 0.600F}};
const Family kPalatino{{"palatino", "antiqua"},
                       {"Palatino-Roman", "Palatino-Bold", "Palatino-Italic", "Palatino-BoldItalic"},
                       {0.923F, 0.282F, 0.446F}};
const Family kDingbats{
    {"dingbats"}, {"ZapfDingbats", "ZapfDingbats", "ZapfDingbats", "ZapfDingbats"}, {0.820F, 0.143F, 0.746F}, true};
const Family kSymbol{{"symbol"}, {"Symbol", "Symbol", "Symbol", "Symbol"}, {1.005F, 0.220F, 0.600F}, true};

/// Has the characters that the standard fonts lack.
constexpr const char* kFallbackFont = "DejaVuSans";

/// What the codes from 0x20 and from 0xA0 mean in the Symbol font.
constexpr std::u32string_view kLowSymbols =
    U" !∀#∃%&∋()∗+,−./0123456789:;<=>?≅ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ[∴]⊥_‾αβχδεφγηιϕκλμνοπθρστυϖωξψζ{|}∼";
constexpr std::u32string_view kHighSymbols =
    U"€ϒ′≤⁄∞ƒ♣♦♥♠↔←↑→↓°±″≥×∝∂•÷≠≡≈…⏐⎯↵ℵℑℜ℘⊗⊕∅∩∪⊃⊇⊄⊂⊆∈∉∠∇®©™∏√⋅¬∧∨⇔⇐⇑⇒⇓◊⟨®©™∑⎛⎜⎝⎡⎢⎣⎧⎨⎩⎪ ⟩∫⌠⎮⌡⎞⎟⎠⎤⎥⎦⎫⎬⎭";

const Family& FamilyOf(const Typeface& typeface)
{
    std::string name = typeface.name;
    for (char& letter : name)
        letter = letter >= 'A' && letter <= 'Z' ? char(letter - 'A' + 'a') : letter;
    // The first match wins, so the order matters: "Arial Narrow" holds words of two families and
    // has to reach the narrow one before "arial" is tried.
    for (const Family* family : {&kNarrow, &kMonospaced, &kSans, &kSerif, &kPalatino, &kDingbats, &kSymbol}) {
        for (const std::string_view word : family->words) {
            if (name.find(word) != std::string::npos)
                return *family;
        }
    }
    using Kind = Typeface::Kind;
    return typeface.kind == Kind::kSerif ? kSerif : typeface.kind == Kind::kMonospaced ? kMonospaced : kSans;
}

Ref<Font> FindFont(const Typeface& typeface)
{
    // Plain is 0, bold 1, italic 2 and both 3, which is the order of the fonts in a Family.
    const size_t style = typeface.bold + 2 * typeface.italic;
    std::string name = typeface.name;
    std::erase(name, ' ');
    const Ref<Font> own = Font::Find(name + std::array{"", "-Bold", "-Italic", "-BoldItalic"}[style]);
    return own ? own : Font::Find(FamilyOf(typeface).fonts[style]);
}

/// Symbol fonts come in two makes: one knows its glyphs by their codes, the other by what they mean.
char32_t SymbolFor(char32_t character, const Font& font)
{
    constexpr char32_t kPrivatePage = 0xF000;
    const char32_t code = (character & ~0xFFU) == kPrivatePage ? character - kPrivatePage : character;
    // A font with a glyph for alpha goes by meaning and needs the tables below; any other gets the
    // bare code.
    if (!font.GlyphFor(U'α'))
        return code;
    // The subtraction is unsigned, so a code below 0x20 wraps to a huge number and one comparison
    // checks both ends. A character 0xF061 has become 0x61 by now, and entry 0x41 of the table is
    // alpha.
    if (code - 0x20 < kLowSymbols.size())
        return kLowSymbols[code - 0x20];
    return code - 0xA0 < kHighSymbols.size() ? kHighSymbols[code - 0xA0] : code;
}

} // namespace

Typeface::Metrics Typeface::GetMetrics() const
{
    return FamilyOf(*this).metrics;
}

bool Typeface::IsSymbolic() const
{
    return FamilyOf(*this).symbolic;
}

std::vector<Character> DecodeText(ByteSpan bytes, const char* charset)
{
    const FontEncoding source(charset), unicode("UTF-32LE");
    const auto first = [&](ByteSpan rest) -> Character {
        // A byte below 0x80 stands for itself. From 0x80 up, one byte is tried and then two, so a
        // lead byte that means nothing alone is read together with the next.
        for (size_t length = 1; rest[0] >= 0x80 && length <= std::min<size_t>(rest.size(), 2); ++length) {
            const auto translated = source.Translate(AsText(rest.first(length)), unicode);
            if (translated && !translated->empty())
                return {ByteReader(AsBytes(*translated)).U32LE(), length};
        }
        return {rest[0]};
    };
    std::vector<Character> text;
    for (; !bytes.empty(); bytes = bytes.subspan(text.back().length))
        text.push_back(first(bytes));
    return text;
}

std::vector<Character> DecodeUTF16(std::span<const char16_t> units)
{
    std::vector<Character> text;
    for (const char16_t unit : units) {
        // The units D83D and DE00 give 0x10000 + (0x3D << 10 | 0x200) = 0x1F600, with length 2. A
        // half without its partner stays a character of its own.
        const bool endsPair = (unit & 0xFC00) == 0xDC00 && !text.empty() && (text.back().code & ~0x3FFU) == 0xD800;
        if (endsPair)
            text.back() = {0x10000 + ((text.back().code & 0x3FF) << 10 | (unit & 0x3FF)), 2};
        else
            text.push_back({unit});
    }
    return text;
}

// The font and the symbolic flag are worked out from fTypeface, not from the argument that was
// moved away, so fTypeface has to stay the first member of the class.
Lettering::Lettering(Typeface typeface)
    : fTypeface(std::move(typeface)), fFont(FindFont(fTypeface)), fIsSymbolic(fTypeface.IsSymbolic())
{
}

float Lettering::Add(char32_t character)
{
    if (character < U' ')
        return 0;
    if (fIsSymbolic && fFont)
        character = SymbolFor(character, *fFont);
    const Ref<Font> font = fFont && fFont->GlyphFor(character) ? fFont : Font::Find(kFallbackFont);
    if (!font)
        return 0;
    // A run has one font, so a single fallback character in the middle of a line splits it into
    // three runs.
    if (fRuns.empty() || fRuns.back().font != font)
        fRuns.push_back({font});
    const GlyphID glyph = font->GlyphFor(character);
    fRuns.back().glyphs.push_back({glyph, character, fPen});
    return font->Advance(glyph);
}

std::vector<Shape> Lettering::Shapes(const TDXMatrix& matrix) const
{
    std::vector<Shape> shapes;
    // The run is a copy, so its glyphs can be moved into the shape while the Lettering stays
    // intact for another call.
    for (Run run : fRuns) {
        for (Glyph& glyph : run.glyphs)
            glyph.origin = matrix.Apply(glyph.origin);
        shapes.push_back({MakeRef<GlyphRun>(run.font, matrix, std::move(run.glyphs))});
    }
    if (fTypeface.underlined)
        shapes.push_back({Path::Rectangle({0, -0.17F, fPen.x, -0.11F}), matrix});
    if (fTypeface.struckOut)
        shapes.push_back({Path::Rectangle({0, 0.23F, fPen.x, 0.29F}), matrix});
    return shapes;
}

} // namespace Metafile
