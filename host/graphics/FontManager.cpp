// The font manager offers the font engine's installed fonts to the session and its documents.
#include "host/core/BossTable.h"
#include "host/graphics/Font.h"
#include "sdk/document/DocumentID.h"
#include "sdk/fonts/IFontManager.h"
#include "sdk/objects/CXoUnknown.h"

namespace {

// Wraps an engine font for the session and documents, and shares ownership of it.
class FoundFont final : public IXoFont {
public:
    explicit FoundFont(Ref<Font> font) : fFont(std::move(font)) {}

    Status GetStatus() const override { return fFont->IsInstalled() ? Status::kInstalled : Status::kNotInstalled; }
    /// The font engine knows a font in one design only.
    std::span<int32_t> GetDesignVector() override { return {}; }
    // The handle carries no reference, so it is good only while this object or another owner keeps
    // the font.
    NEXContainerHandle GetEngineFont() const override { return fFont.get(); }

private:
    const Ref<Font> fFont;
};

// One engine font under a matrix and a writing direction. These affect the advances but not the
// choice of glyphs.
class FontInstance final : public IFontInstance {
public:
    FontInstance(Ref<Font> font, const XoMatrix& matrix, bool vertical)
        : fFont(std::move(font)), fMatrix(matrix), fVertical(vertical)
    {
    }

    std::vector<uint32_t> GetGlyphIDs(std::u16string_view text) const override
    {
        std::vector<uint32_t> glyphs;
        // Gives one glyph for each UTF-16 unit, so an index into the result is also an index into
        // the text. A unit that the font lacks gives glyph 0.
        for (const char16_t unit : text)
            glyphs.push_back(fFont->GlyphFor(unit));
        return glyphs;
    }

    // The font's advance is in ems, so it is multiplied by the length of the matrix's first row:
    // with a = 12 and b = 0, an advance of 0.5 gives 6. Vertical text uses the second row instead.
    // Being a length, the result is never negative through a mirrored matrix.
    XoReal GetAdvance(uint32_t glyph) const override
    {
        // In a vertical line every glyph takes one em.
        return fVertical ? std::hypot(fMatrix.c, fMatrix.d) : fFont->Advance(glyph) * std::hypot(fMatrix.a, fMatrix.b);
    }

    const XoMatrix& GetMatrix() const override { return fMatrix; }
    NEXContainerHandle GetEngineFont() const override { return fFont.get(); }

private:
    const Ref<Font> fFont;
    const XoMatrix fMatrix;
    const bool fVertical;
};

// Holds no fonts itself; those it finds live in the map inside Font::Find.
class FontManager final : public CXoUnknown<IFontManager> {
public:
    using CXoUnknown::CXoUnknown;

    XoString GetDefaultFontName() const override { return XoString::Plain("Times-Roman"); }

    // This opens the font, so a name counts only when its file can be read as a font and not
    // merely located.
    bool HasFont(const XoString& name) const override { return FindFont(name) != nullptr; }

    std::unique_ptr<IXoFont> FindFont(const XoString& name) const override
    {
        // Repeated calls wrap the same engine font in a new FoundFont each time.
        Ref<Font> font = Font::Find(name.GetPlatformString());
        return font ? std::make_unique<FoundFont>(std::move(font)) : nullptr;
    }

    std::unique_ptr<IFontInstance> NewFontInstance(const IXoFont& font, const XoMatrix& matrix,
                                                   WritingDirection direction) const override
    {
        // The handle must lead to an engine Font. The instance takes a reference of its own, so it
        // may outlive `font`.
        return std::make_unique<FontInstance>(FromHandle<Font>(font.GetEngineFont()), matrix,
                                              direction == WritingDirection::kVertical);
    }
};

HOST_IMPLEMENTATION(FontManager);

const BossTable kBosses{
    AddTo(kSessionBoss, {{IID_IFONTMANAGER, Host("FontManager")}}),
    AddTo(kDocumentBoss, {{IID_IFONTMANAGER, Host("FontManager")}}),
};

} // namespace
