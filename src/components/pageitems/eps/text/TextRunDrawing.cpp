/*
 * Shows a stored run through a graphics port in one of two ways. A plain run is handed over as
 * text, and the port lays it out. A run with spacing or font values is turned into glyphs with
 * positions worked out here, using a font instance made for the record's matrix.
 */
#include "components/pageitems/eps/text/TextRunDrawing.h"

#include "sdk/document/IDocument.h"
#include "sdk/drawing/IGraphicsPort.h"
#include "sdk/fonts/IFontManager.h"
#include "sdk/session/ISession.h"

#include <algorithm>

namespace {

bool NeedsPlacedGlyphs(const EPSTextRecord& record)
{
    return !NearlyEqual(record.charSpacing, 0) || !NearlyEqual(record.wordSpacing, 0) || record.fontValueCount != 0;
}

bool IsBlank(char16_t character)
{
    return character == u' ' || character == u'\t';
}

/// What is added before a glyph. A run may have more glyphs than characters.
XoReal SpacingBefore(size_t glyph, const WideString& text, const EPSTextRecord& record)
{
    // With `charSpacing` 2 and `wordSpacing` 5, the run "ab c" gets 2 before the b, nothing before
    // the space and 5 before the c. The bounds check keeps surplus glyphs from indexing past the
    // text.
    if (record.fontValueCount != 0 || glyph == 0 || glyph >= text.size() || IsBlank(text[glyph]))
        return 0;
    return IsBlank(text[glyph - 1]) ? record.wordSpacing : record.charSpacing;
}

std::vector<PlacedGlyph> PlaceGlyphs(const IFontInstance& font, const EPSTextRecord& record)
{
    const WideString text = record.text.GetWideString();
    std::vector<PlacedGlyph> glyphs;
    // The pen starts at the matrix's translation, so the positions already include the origin of
    // the run.
    XoPoint pen{record.textMatrix.tx, record.textMatrix.ty};
    for (const uint32_t glyph : font.GetGlyphIDs(text)) {
        (record.fontKindFlag ? pen.y : pen.x) += SpacingBefore(glyphs.size(), text, record);
        // `glyphs.size()` served above as the index of this glyph, so the glyph must be added
        // after its spacing is looked up.
        glyphs.push_back({glyph, float(pen.x), float(pen.y)});
        pen.x += font.GetAdvance(glyph);
    }
    return glyphs;
}

void ShowPlacedGlyphs(IGraphicsPort* port, IXoFont& font, const EPSTextRecord& record, uint32_t mode)
{
    // The values are copied only if the font has exactly as many design coordinates; otherwise it
    // keeps its own. This has to happen before the instance is made from the font.
    if (const std::span<int32_t> design = font.GetDesignVector(); std::ssize(design) == record.fontValueCount)
        std::copy_n(record.fontValues.begin(), design.size(), design.begin());
    using Direction = IFontManager::WritingDirection;
    const auto instance = QuerySession<IFontManager>()->NewFontInstance(
        font, record.textMatrix, record.fontKindFlag ? Direction::kVertical : Direction::kHorizontal);
    port->ShowGlyphs(*instance, PlaceGlyphs(*instance, record), mode, record.verticalFlag != 0);
}

} // namespace

void DrawTextRun(IGraphicsPort* port, IDataBase* document, const EPSTextRecord& record, uint32_t mode)
{
    const auto fonts = QueryDocument<IFontManager>(document);
    const std::unique_ptr<IXoFont> font = fonts ? fonts->FindFont(record.fontName) : nullptr;
    if (!font)
        return;
    if (NeedsPlacedGlyphs(record))
        ShowPlacedGlyphs(port, *font, record, mode);
    else if (!record.text.IsEmpty())
        port->ShowText(*font, record.textMatrix, record.text.GetWideString(), mode,
                       record.fontKindFlag != 0 || record.verticalFlag != 0);
}
