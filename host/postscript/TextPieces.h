#pragma once

#include "host/graphics/GlyphRun.h"

/// Glyphs of a run that one string sets in their places, given two spacings; or glyphs that no string sets.
struct TextPiece {
    std::vector<Glyph> glyphs;
    /// As `VRNTextRun` has them.
    int32_t charSpacing = 0;
    int32_t wordSpacing = 0;
    /// Whether the characters of the glyphs are known and `font` has them; else the glyphs stay outlines.
    bool isText = true;
};

/// Splits a run wherever its glyphs leave the places that the advances of `font` and even spacing give them, and
/// around the glyphs whose characters are unknown or missing from `font`. Nothing when the run's glyphs have no size.
std::vector<TextPiece> SplitIntoPieces(const GlyphRun& run, const Font& font);

/// The glyphs' characters as UTF-8.
std::string TextOf(const std::vector<Glyph>& glyphs);
