/*
 * Opens font programs with FreeType and gives their glyphs, names and advances, with lengths in
 * ems. A Font passes its questions to a Face, which owns the program's bytes, a FreeType library
 * and a mutex. Once built, the FreeType face is reached only through Locked and Glyph, which both
 * hold that mutex. Outlines and advances are read on first request and kept as long as the Face.
 * Find keeps the installed fonts that it has opened in a map shared by the whole process, while
 * FromBytes opens a new font at each call.
 */
#include "host/graphics/Font.h"

#include "host/graphics/InstalledFonts.h"
#include "sdk/support/ScopeExit.h"

#include <ft2build.h>
#include FT_FONT_FORMATS_H
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace {

/// Glyphs are loaded at this many pixels to the em, unhinted, in units of 1/64 pixel.
constexpr int32_t kLoadedSize = 1024;
// That is 65536 units to the em, so a FreeType coordinate of 32768 becomes 0.5.
constexpr float kUnitsPerEm = kLoadedSize * 64;

/// Builds a path from FreeType's walk over an outline.
struct OutlineBuilder {
    Path& path;
    // The last point reached. Conic needs it as the start of its curve, because FreeType passes
    // only the control point and the end.
    TDXPoint current = {};

    TDXPoint Advance(const FT_Vector* to) { return current = InEms(to); }
    static TDXPoint InEms(const FT_Vector* point)
    {
        return {float(point->x) / kUnitsPerEm, float(point->y) / kUnitsPerEm};
    }
    static OutlineBuilder& Of(void* self) { return *static_cast<OutlineBuilder*>(self); }

    static int Move(const FT_Vector* to, void* self)
    {
        // FreeType does not announce the end of a contour, so each move closes the one before it,
        // and ReadSlot closes the last.
        Of(self).path.Close();
        Of(self).path.MoveTo(Of(self).Advance(to));
        // Zero lets FreeType go on with the walk; any other value would stop it.
        return 0;
    }
    static int Line(const FT_Vector* to, void* self)
    {
        Of(self).path.LineTo(Of(self).Advance(to));
        return 0;
    }
    static int Conic(const FT_Vector* control, const FT_Vector* to, void* self)
    {
        // `start` must be read before Advance overwrites `current`. The quadratic curve is then
        // raised to a cubic one, whose control points lie two thirds of the way from each end to
        // the middle point: from 0 towards 3 that is (0 + 2 * 3) / 3 = 2.
        const TDXPoint start = Of(self).current, end = Of(self).Advance(to), middle = InEms(control);
        const auto towardsMiddle = [&](TDXPoint from) {
            return TDXPoint{(from.x + 2 * middle.x) / 3, (from.y + 2 * middle.y) / 3};
        };
        Of(self).path.CurveTo(towardsMiddle(start), towardsMiddle(end), end);
        return 0;
    }
    static int Cubic(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* self)
    {
        Of(self).path.CurveTo(InEms(control1), InEms(control2), Of(self).Advance(to));
        return 0;
    }
};

std::string WithoutSubsetTag(const std::string& name)
{
    constexpr size_t kTagLength = 6;
    // Only a first plus sign at index 6 marks a tag: "ABCDEF+Name" becomes "Name", while "AB+Name"
    // stays whole.
    return name.find('+') == kTagLength ? name.substr(kTagLength + 1) : name;
}

} // namespace

/// A font program as FreeType has opened it. Each has a library of its own, so that fonts need no common lock.
class Font::Face {
public:
    struct LoadedGlyph {
        Ref<Path> outline = MakeRef<Path>();
        float advance = 0;
        // Tells a blank glyph, such as a space, from one that could not be loaded; both have an
        // empty outline.
        bool isRead = false;
    };

    Face(std::string program, int32_t index) : fProgram(std::move(program))
    {
        const auto* bytes = reinterpret_cast<const FT_Byte*>(fProgram.data());
        // FreeType reads the face from this buffer without copying it, so fProgram must stay in
        // place and unchanged as long as the face is open.
        if (FT_Init_FreeType(&fLibrary) || FT_New_Memory_Face(fLibrary, bytes, FT_Long(fProgram.size()), index, &fFace))
            return;
        fIsUsable = FT_IS_SCALABLE(fFace) && FT_Set_Pixel_Sizes(fFace, kLoadedSize, kLoadedSize) == 0;
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    // Closing the library also closes the face opened in it, and must happen while fProgram still
    // exists.
    ~Face() { FT_Done_FreeType(fLibrary); }

    bool IsUsable() const { return fIsUsable; }

    /// Runs `use` on the face while no other thread does.
    template <class Use>
    auto Locked(Use use)
    {
        const std::lock_guard lock(fMutex);
        return use(fFace);
    }

    const LoadedGlyph& Glyph(GlyphID id)
    {
        const std::lock_guard lock(fMutex);
        const auto [entry, isNew] = fGlyphs.try_emplace(id);
        // The entry is made before loading, so a glyph that fails is tried only once and keeps an
        // empty outline and an advance of 0. A map never moves its entries and a finished one is
        // not written again, so the reference returned can be read after the lock is released.
        if (isNew && FT_Load_Glyph(fFace, id, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
            ReadSlot(entry->second);
        return entry->second;
    }

private:
    // Reads the face's single glyph slot, which the next load overwrites, so it must run under the
    // same lock as the load.
    void ReadSlot(LoadedGlyph& glyph) const
    {
        const FT_Outline_Funcs steps = {OutlineBuilder::Move, OutlineBuilder::Line, OutlineBuilder::Conic,
                                        OutlineBuilder::Cubic};
        OutlineBuilder builder{*glyph.outline};
        FT_Outline_Decompose(&fFace->glyph->outline, &steps, &builder);
        glyph.outline->Close();
        glyph.advance = float(fFace->glyph->advance.x) / kUnitsPerEm;
        glyph.isRead = true;
    }

    const std::string fProgram;
    FT_Library fLibrary = nullptr;
    FT_Face fFace = nullptr;
    bool fIsUsable = false;
    std::mutex fMutex;
    std::map<GlyphID, LoadedGlyph> fGlyphs;
};

Font::Font(std::unique_ptr<Face> face, std::string name) : fFace(std::move(face)), fName(std::move(name)) {}

Font::~Font() = default;

Ref<Font> Font::FromBytes(std::string program, std::string name, int32_t faceIndex)
{
    auto face = std::make_unique<Face>(std::move(program), faceIndex);
    if (!face->IsUsable())
        return {};
    // The caller's name wins over the program's. FreeType may return null here, and the name then
    // stays empty.
    if (const char* ownName = face->Locked(FT_Get_Postscript_Name); ownName && name.empty())
        name = ownName;
    return new Font(std::move(face), WithoutSubsetTag(name));
}

Ref<Font> Font::Find(std::string_view name)
{
    static std::mutex mutex;
    static std::map<std::string, Ref<Font>> opened;

    const std::optional<FontFile> file = LocateFont(name);
    if (!file)
        return {};
    // Held while the file is read, so that two threads asking for the same font do not both open
    // it.
    const std::lock_guard lock(mutex);
    // A font that fails to open leaves a null entry, which makes the next call try again.
    Ref<Font>& font = opened[std::string(name)];
    if (!font) {
        std::ostringstream program;
        program << std::ifstream(file->path, std::ios::binary).rdbuf();
        if ((font = FromBytes(program.str(), std::string(name), file->faceIndex)))
            font->fInstalled = true;
    }
    return font;
}

GYFontTraits Font::Traits() const
{
    constexpr FT_UShort kLicenceBits = 0xF;
    const std::string_view format = fFace->Locked(FT_Get_Font_Format);
    // Only the restricted bit alone among the low four forbids embedding. Flags of 0x0102 mask to
    // 2 and are restricted, but 0x0006 masks to 6, where a milder permission is also set, and may
    // be embedded.
    const bool isRestricted =
        (fFace->Locked(FT_Get_FSType_Flags) & kLicenceBits) == FT_FSTYPE_RESTRICTED_LICENSE_EMBEDDING;
    // A CFF program counts as kType1 with isCFF set, since every format but TrueType falls to
    // kType1.
    return {.technology = format == "TrueType" ? GYTechnology::kTrueType : GYTechnology::kType1,
            .isCFF = format == "CFF",
            .permissions = isRestricted ? 0 : kGYMayEmbed};
}

GlyphID Font::GlyphCount() const
{
    return fFace->Locked([](FT_Face face) { return GlyphID(face->num_glyphs); });
}

GlyphID Font::GlyphForSymbolCode(uint8_t code) const
{
    return fFace->Locked([&](FT_Face face) {
        constexpr FT_ULong kSymbolArea = 0xF000;
        // GlyphFor looks characters up in whichever charmap is current, so the selection made here
        // must not outlast this call.
        const ScopedValue usual(face->charmap, face->charmap);
        // If the font has no such charmap the selection fails and the current one stays in use.
        FT_Select_Charmap(face, FT_ENCODING_ADOBE_CUSTOM);
        const GlyphID glyph = FT_Get_Char_Index(face, code);
        // Symbol fonts in TrueType form often keep their codes from 0xF000 up, so a code of 0x41
        // that finds nothing is tried again as 0xF041.
        return glyph ? glyph : FT_Get_Char_Index(face, kSymbolArea + code);
    });
}

GlyphID Font::GlyphFor(char32_t character) const
{
    return fFace->Locked([&](FT_Face face) { return FT_Get_Char_Index(face, character); });
}

std::string Font::GlyphName(GlyphID glyph) const
{
    // Starts as zeros, so a failed call gives an empty name; a name beyond 127 characters is cut.
    char name[128] = {};
    fFace->Locked([&](FT_Face face) { return FT_Get_Glyph_Name(face, glyph, name, sizeof name); });
    return name;
}

float Font::Advance(GlyphID glyph) const
{
    return fFace->Glyph(glyph).advance;
}

Ref<Path> Font::Outline(GlyphID glyph) const
{
    // This is the cached path itself, shared by all who ask for the glyph, so callers must not
    // change it.
    return fFace->Glyph(glyph).outline;
}

bool Font::ReadsEveryGlyph() const
{
    // Loads each glyph into the cache until one fails, so the first call on a large font is slow
    // and later ones are cheap.
    for (GlyphID glyph = 0, count = GlyphCount(); glyph < count; ++glyph) {
        if (!fFace->Glyph(glyph).isRead)
            return false;
    }
    return true;
}
