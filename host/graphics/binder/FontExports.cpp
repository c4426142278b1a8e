/*
 * Fills the procedure tables for reference counting, font sets, font properties, encodings and
 * translators, and exports them through the binder. Each row is a lambda without captures that
 * `Serve` turns into a procedure. An encoding made here is kept as the target of a translator,
 * which later converts bytes from whatever source encoding a call names.
 */
#include "host/graphics/FontSet.h"
#include "host/graphics/binder/FontEncoding.h"
#include "host/graphics/binder/Serve.h"
#include "host/graphics/binder/StringAtom.h"

namespace {

/// Every font of this engine shows Unicode characters, so a translation does not depend on the font.
struct Translator final : EngineObject {
    // Holds the target only; the source encoding comes with each translation, so one translator
    // serves many sources.
    explicit Translator(Ref<FontEncoding> encoding) : target(std::move(encoding)) {}

    const Ref<FontEncoding> target;
};

// Both versions of the table have these two rows, so one body fills either type.
template <class Procs>
void ExportFontDict(Binder& binder)
{
    Procs procs;
    Serve(procs.GetName, [](Font& font) { return NEXStringAtom::Intern(font.Name()); });
    Serve(procs.GetTraits, [](Font& font) { return font.Traits(); });
    binder.Export(procs);
}

void ExportFonts(Binder& binder)
{
    GYBaseProcs base;
    ServeCounting(base);
    binder.Export(base);

    GYFontSetProcs sets;
    Serve(sets.NewFontSet, [](bool includesInstalled) { return MakeRef<FontSet>(includesInstalled); });
    Serve(sets.AddFont, [](FontSet& set, Font& font) { set.Add(&font); });
    Serve(sets.GetMainFontSet, [] { return MakeRef<FontSet>(true); });
    Serve(sets.FindFont, [](FontSet& set, std::string_view name, GYTechnology technology, uint32_t) {
        const Ref<Font> font = set.Find(name);
        // The technology is checked after the search by name: a font of that name with another
        // technology gives a null handle, not an error.
        return font && font->Traits().technology == technology ? font : Ref<Font>();
    });
    binder.Export(sets);

    ExportFontDict<GYFontDictProcs>(binder);
    ExportFontDict<GYFontDictProcsV2>(binder);
}

void ExportEncodings(Binder& binder)
{
    GYEncodingProcs encodings;
    Serve(encodings.NewFromPreDefEncoding,
          [](GYPreDefEncoding encoding) { return FontEncoding::Predefined(encoding); });
    binder.Export(encodings);

    GYTranslatorProcs translators;
    // The font goes unused, but as it is taken by reference, a missing font handle still raises an
    // error.
    Serve(translators.NewTranslator, [](Font&, FontEncoding& target) { return MakeRef<Translator>(&target); });
    Serve(translators.GetEncoding, [](Translator& translator) { return translator.target; });
    Serve(translators.TranslateEncoding, [](Translator& translator, FontEncoding& source, std::string_view bytes) {
        return source.Translate(bytes, *translator.target);
    });
    binder.Export(translators);
}

const BinderExports kExports([](Binder& binder) {
    ExportFonts(binder);
    ExportEncodings(binder);
});

} // namespace
