#pragma once

#include "host/graphics/Font.h"

struct Glyph {
    GlyphID id = 0;
    /// 0 when it is not known.
    char32_t character = 0;
    TDXPoint origin;
};

/// Placed glyphs of one font at one size. It never changes.
class GlyphRun : public EngineObject {
public:
    /// `fontMatrix` maps ems to the space of the origins; its translation is ignored.
    GlyphRun(Ref<Font> font, const TDXMatrix& fontMatrix, std::vector<Glyph> glyphs);

    const Ref<Font>& GetFont() const { return fFont; }
    const TDXMatrix& FontMatrix() const { return fFontMatrix; }
    const std::vector<Glyph>& Glyphs() const { return fGlyphs; }

    /// Maps the glyph's outline to its place in the run.
    TDXMatrix MatrixOf(const Glyph& glyph) const;
    /// All the glyphs as one path.
    Ref<Path> Outline() const;

private:
    Ref<Font> fFont;
    TDXMatrix fFontMatrix;
    std::vector<Glyph> fGlyphs;
};
