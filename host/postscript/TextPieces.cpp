/*
 * Cuts a glyph run into strings that a given font can set again, and into stretches that it
 * cannot. A `Setter` follows the pen with that font's advances and takes glyphs as long as one
 * character spacing and one word spacing explain where they stand; the next glyph then starts a
 * new piece. The pieces keep the run's order and hold all of its glyphs. A font matrix without an
 * inverse gives no pieces.
 */
#include "host/postscript/TextPieces.h"

#include "sdk/values/XoString.h"

namespace {

/// In ems.
constexpr float kTolerance = 0.01F;
constexpr float kMaxSpacing = 1;
/// What a server can translate in one go.
constexpr size_t kMaxPieceLength = 120;
constexpr float kSpacingUnit = 0.001F;

/// Follows the pen along the baseline that a first glyph starts.
class Setter {
public:
    Setter(const Font& font, const TDXMatrix& toEms, const Glyph& first) : fFont(font), fToEms(toEms) { Set(first); }

    /// Adds the glyph when it stands where the string would put it.
    bool TryAdd(const Glyph& glyph)
    {
        // Measured from the first glyph and not from the one before, so small deviations cannot
        // add up unseen.
        const TDXPoint start = fGlyphs.front().origin;
        const TDXPoint place = fToEms.Apply(TDXPoint{glyph.origin.x - start.x, glyph.origin.y - start.y});
        // A space is invisible, so its place along the line is not checked. Any gap it leaves
        // shows at the next glyph, as word spacing.
        const bool fits = fGlyphs.size() < kMaxPieceLength && std::abs(place.y) <= kTolerance &&
                          (glyph.character == U' ' || TrySpace(place.x - fPen));
        if (fits)
            Set(glyph);
        return fits;
    }

    TextPiece Finish() { return {std::move(fGlyphs), fCharSpacing.value_or(0), fWordSpacing.value_or(0)}; }

private:
    /// The first gap of its kind settles that spacing.
    bool TrySpace(float gap)
    {
        std::optional<int32_t>& spacing = fGlyphs.back().character == U' ' ? fWordSpacing : fCharSpacing;
        // A first gap of 0.05 em settles the spacing at 50. A later gap of 0.055 is within the
        // tolerance and fits, while one of 0.08 ends the piece. A first gap of 0.004 counts as
        // none.
        if (!spacing && std::abs(gap) <= kMaxSpacing)
            spacing = std::abs(gap) <= kTolerance ? 0 : static_cast<int32_t>(std::lround(gap / kSpacingUnit));
        if (!spacing || !(std::abs(gap - float(*spacing) * kSpacingUnit) <= kTolerance))
            return false;
        // The pen moves by the settled spacing and not by the measured gap, as it will when the
        // string is set.
        fPen += float(*spacing) * kSpacingUnit;
        return true;
    }

    void Set(const Glyph& glyph)
    {
        fGlyphs.push_back(glyph);
        fPen += fFont.Advance(fFont.GlyphFor(glyph.character));
    }

    const Font& fFont;
    const TDXMatrix fToEms;
    std::vector<Glyph> fGlyphs;
    float fPen = 0;
    std::optional<int32_t> fCharSpacing;
    std::optional<int32_t> fWordSpacing;
};

bool IsOneUnit(char32_t character)
{
    return character != 0 && character <= 0xFFFF;
}

std::optional<TDXMatrix> ToEms(const GlyphRun& run)
{
    TDXMatrix matrix = run.FontMatrix();
    // Only differences between origins are mapped, so the translation must not take part.
    matrix.tx = matrix.ty = 0;
    return matrix.Inverse();
}

} // namespace

std::vector<TextPiece> SplitIntoPieces(const GlyphRun& run, const Font& font)
{
    const std::optional<TDXMatrix> toEms = ToEms(run);
    if (!toEms)
        return {};
    const auto canSet = [&](const Glyph& glyph) {
        return IsOneUnit(glyph.character) && font.GlyphFor(glyph.character);
    };
    std::vector<TextPiece> pieces;
    for (auto glyph = run.Glyphs().begin(); glyph != run.Glyphs().end();) {
        if (!canSet(*glyph)) {
            const auto end = std::find_if(glyph, run.Glyphs().end(), canSet);
            pieces.push_back({.glyphs = {glyph, end}, .isText = false});
            glyph = end;
            continue;
        }
        // The first glyph is taken without a test, so each round moves on.
        Setter setter(font, *toEms, *glyph++);
        while (glyph != run.Glyphs().end() && canSet(*glyph) && setter.TryAdd(*glyph))
            ++glyph;
        pieces.push_back(setter.Finish());
    }
    return pieces;
}

std::string TextOf(const std::vector<Glyph>& glyphs)
{
    WideString characters;
    // The replacement is for runs that were kept whole; text pieces from `SplitIntoPieces` hold
    // only characters of one unit.
    for (const Glyph& glyph : glyphs)
        characters += IsOneUnit(glyph.character) ? static_cast<char16_t>(glyph.character) : u'\uFFFD';
    return XoString::FromWide(characters).GetUTF8String();
}
