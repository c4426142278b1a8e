// The wrappers of the font engine.
#pragma once

#include "enginebinding/NEXWrapper.h"
#include "sdk/engine/GYProcs.h"

/// One reference to an object of the font engine; empty when the engine does not keep it.
using CGYObject = NEXReference<GYBaseProcs>;

/// The two versions of the font-dictionary table; null for one that the engine does not offer.
inline const GYFontDictProcsV2* GetGYFontDictInterfaceV2()
{
    return NEXTable<GYFontDictProcsV2>::Load();
}

inline const GYFontDictProcs* GetGYFontDictInterface()
{
    return NEXTable<GYFontDictProcs>::Load();
}

/// A font.
class CGYFontDict : public CGYObject {
public:
    using CGYObject::CGYObject;

    /// The PostScript name; empty when the engine offers neither version of its font-dictionary table.
    CNEXStringAtom GetName() const
    {
        if (const auto* procs = GetGYFontDictInterfaceV2())
            return {NEXAsk(procs->GetName, Get()), kAdopt};
        if (const auto* procs = GetGYFontDictInterface())
            return {NEXAsk(procs->GetName, Get()), kAdopt};
        return {};
    }

    /// Those of a plain Type 1 font when the engine offers neither version.
    GYFontTraits GetTraits() const
    {
        if (const auto* procs = NEXTable<GYFontDictProcsV2>::Load())
            return NEXAsk(procs->GetTraits, Get());
        const auto* procs = NEXTable<GYFontDictProcs>::Load();
        return procs ? NEXAsk(procs->GetTraits, Get()) : GYFontTraits();
    }
};

/// The fonts that one graphic may use.
class CGYFontSet : public NEXInterfaceWrapper<GYFontSetProcs, CGYObject> {
public:
    using NEXWrapper::NEXWrapper;

    /// Adds a font, which hides any other of its name.
    void AddFont(const CGYFontDict& font) const { Call(&GYFontSetProcs::AddFont, font.Get()); }
    /// The font of that UTF-8 name and technology; empty when there is none.
    CGYFontDict FindFont(std::string_view name, GYTechnology technology, uint32_t options) const
    {
        return CGYFontDict(Ask(&GYFontSetProcs::FindFont, name, technology, options), kAdopt);
    }
};

/// What the bytes of a text mean.
class CGYEncoding : public NEXInterfaceWrapper<GYEncodingProcs, CGYObject> {
public:
    using NEXWrapper::NEXWrapper;

    static CGYEncoding NewFromPreDefEncoding(GYPreDefEncoding encoding)
    {
        return NEXNew<CGYEncoding>(&GYEncodingProcs::NewFromPreDefEncoding, encoding);
    }
};

/// Translates the texts of a font into one encoding.
class CGYTranslator : public NEXInterfaceWrapper<GYTranslatorProcs, CGYObject> {
public:
    using NEXWrapper::NEXWrapper;

    /// Empty without a font or an encoding.
    static CGYTranslator NewTranslator(const CGYFontDict& font, const CGYEncoding& target)
    {
        return font && target ? NEXNew<CGYTranslator>(&GYTranslatorProcs::NewTranslator, font.Get(), target.Get())
                              : CGYTranslator();
    }

    /// The encoding that it translates into.
    CGYEncoding GetEncoding() const { return CGYEncoding(Ask(&GYTranslatorProcs::GetEncoding), kAdopt); }
    /// Nothing when the bytes are no text of `source`, or hold a character that the translator's encoding lacks.
    std::optional<std::string> TranslateEncoding(const CGYEncoding& source, std::string_view bytes) const
    {
        return Ask(&GYTranslatorProcs::TranslateEncoding, source.Get(), bytes);
    }
};

/// The font engine itself.
class GlyphaneMain {
public:
    /// A set without fonts of its own, which holds all installed ones when `includesInstalled` is set.
    static CGYFontSet NewFontSet(bool includesInstalled)
    {
        return NEXNew<CGYFontSet>(&GYFontSetProcs::NewFontSet, includesInstalled);
    }
    /// The set of all installed fonts.
    static CGYFontSet GetMainFontSet() { return NEXNew<CGYFontSet>(&GYFontSetProcs::GetMainFontSet); }
};
