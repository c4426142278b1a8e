#pragma once

#include "host/graphics/GlyphRun.h"

/// Glyphs of a run that one string sets in their places, given two spacings.
struct TextPiece {
    std::vector<Glyph> glyphs;
    /// As `VRNTextRun` has them.
    int32_t charSpacing = 0;
    int32_t wordSpacing = 0;
};

/// Whether the characters of the run, set in `font`, look like its glyphs.
bool CanSetAgain(const GlyphRun& run, const Font& font);

/// Splits a run wherever its glyphs leave the places that the advances of `font` and even spacing give them.
std::vector<TextPiece> SplitIntoPieces(const GlyphRun& run, const Font& font);

/// The glyphs' characters as UTF-8.
std::string TextOf(const std::vector<Glyph>& glyphs);
