/*
 * Places the glyphs of one font and joins their outlines into a single path.
 */
#include "host/graphics/GlyphRun.h"

#include "host/graphics/GraphicsError.h"

// Only the linear part of the matrix is kept, because each glyph's origin supplies the
// translation.
GlyphRun::GlyphRun(Ref<Font> font, const TDXMatrix& fontMatrix, std::vector<Glyph> glyphs)
    : fFont(std::move(font)), fFontMatrix{fontMatrix.a, fontMatrix.b, fontMatrix.c, fontMatrix.d},
      fGlyphs(std::move(glyphs))
{
    if (!fFont)
        throw GraphicsError("text has no font");
}

TDXMatrix GlyphRun::MatrixOf(const Glyph& glyph) const
{
    // The origin is added after scaling, as it is already in the run's space and not in ems.
    return fFontMatrix.Then(TDXMatrix::Translation(glyph.origin.x, glyph.origin.y));
}

Ref<Path> GlyphRun::Outline() const
{
    Ref<Path> outline = MakeRef<Path>();
    for (const Glyph& glyph : fGlyphs)
        outline->Append(*fFont->Outline(glyph.id), MatrixOf(glyph));
    return outline;
}
