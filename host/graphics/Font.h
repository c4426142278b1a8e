#pragma once

#include "host/graphics/Path.h"
#include "sdk/engine/GYFontTraits.h"

#include <memory>
#include <string>
#include <string_view>

using GlyphID = uint32_t;

/// An outline font, measured in ems with y upwards. Safe on several threads.
class Font : public EngineObject {
public:
    /// The installed font of that PostScript name, or null. The 35 standard names find their free equivalents.
    static Ref<Font> Find(std::string_view name);
    /// A font from a Type 1, CFF, TrueType or OpenType program, or null. Without a name it takes the program's.
    static Ref<Font> FromBytes(std::string program, std::string name = {}, int32_t faceIndex = 0);
    ~Font() override;

    /// The PostScript name, without the tag of a subset.
    const std::string& Name() const { return fName; }
    /// Whether `Find` gave the font; any other came with a graphic, and may be a subset.
    bool IsInstalled() const { return fInstalled; }

    GYFontTraits Traits() const;

    GlyphID GlyphCount() const;
    /// The glyph for a byte of a symbol font, which has an encoding of its own.
    GlyphID GlyphForSymbolCode(uint8_t code) const;
    /// 0, the missing glyph, when the font lacks the character.
    GlyphID GlyphFor(char32_t character) const;
    /// Empty when the font does not name its glyphs.
    std::string GlyphName(GlyphID glyph) const;
    float Advance(GlyphID glyph) const;
    /// Filled by the non-zero rule; empty for a glyph that the font lacks.
    Ref<Path> Outline(GlyphID glyph) const;
    /// Whether the outline of every glyph can be read: a damaged program can open and yet lack some.
    bool ReadsEveryGlyph() const;

private:
    class Face;
    Font(std::unique_ptr<Face> face, std::string name);

    std::unique_ptr<Face> fFace;
    std::string fName;
    bool fInstalled = false;
};
