#pragma once

#include "host/metafile/Player.h"

namespace Metafile {

/// A font as a picture asks for it.
struct Typeface {
    enum class Kind { kSans, kSerif, kMonospaced };

    std::string name = {};
    /// What stands in for a name that says nothing.
    Kind kind = Kind::kSans;
    bool bold = false;
    bool italic = false;
    bool underlined = false;
    bool struckOut = false;

    /// In ems, as the fonts that pictures name have them; the installed equivalents differ.
    struct Metrics {
        float ascent;
        float descent;
        float averageWidth;
    };
    Metrics GetMetrics() const;
    /// Whether bytes mean symbols, whatever the code page.
    bool IsSymbolic() const;
};

/// One character of a text, and how many of its bytes or units stand for it.
struct Character {
    char32_t code = 0;
    size_t length = 1;
};

/// `charset` is a name that iconv knows. Bytes that it cannot read count as Latin-1.
std::vector<Character> DecodeText(ByteSpan bytes, const char* charset);
std::vector<Character> DecodeUTF16(std::span<const char16_t> units);

/// A line of text in the installed fonts that come closest. It is measured in ems from the start of its baseline, with
/// y upwards.
class Lettering {
public:
    explicit Lettering(Typeface typeface);

    /// Sets a character at the pen, and answers its own advance without moving the pen.
    float Add(char32_t character);
    void Advance(TDXPoint distance) { fPen = {fPen.x + distance.x, fPen.y + distance.y}; }
    TDXPoint Pen() const { return fPen; }

    /// The glyphs and the lines under and through them; `matrix` maps ems into picture space.
    std::vector<Shape> Shapes(const TDXMatrix& matrix) const;

private:
    struct Run {
        Ref<Font> font;
        std::vector<Glyph> glyphs;
    };

    Typeface fTypeface;
    Ref<Font> fFont;
    bool fIsSymbolic;
    std::vector<Run> fRuns;
    TDXPoint fPen;
};

} // namespace Metafile
