/*
 * Finds installed outline fonts by PostScript name and condenses the font setup into a digest for
 * result keys. Both uses share the one Settings object of the process, which takes the lists of
 * files and folders when it is built and reads the fonts themselves only when Fonts is called.
 * LocateFont triggers that slower reading through ReadCatalogue, while AddInstalledFonts needs the
 * lists alone. Catalogue and digest are each made at the first call that needs them and then kept
 * for the life of the process.
 */
#include "host/graphics/InstalledFonts.h"

#include "host/core/ChildProcess.h"

#include <fontconfig/fontconfig.h>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Pairs a standard PostScript name with the name of the font that stands in for it. Both are
// matched exactly, so a standard name whose equivalent is not installed is found only if a font of
// that very name is.
constexpr std::pair<std::string_view, std::string_view> kStandardFonts[] = {
    {"AvantGarde-Book", "URWGothic-Book"},
    {"AvantGarde-BookOblique", "URWGothic-BookOblique"},
    {"AvantGarde-Demi", "URWGothic-Demi"},
    {"AvantGarde-DemiOblique", "URWGothic-DemiOblique"},
    {"Bookman-Light", "URWBookman-Light"},
    {"Bookman-LightItalic", "URWBookman-LightItalic"},
    {"Bookman-Demi", "URWBookman-Demi"},
    {"Bookman-DemiItalic", "URWBookman-DemiItalic"},
    {"Courier", "NimbusMonoPS-Regular"},
    {"Courier-Oblique", "NimbusMonoPS-Italic"},
    {"Courier-Bold", "NimbusMonoPS-Bold"},
    {"Courier-BoldOblique", "NimbusMonoPS-BoldItalic"},
    {"Helvetica", "NimbusSans-Regular"},
    {"Helvetica-Oblique", "NimbusSans-Italic"},
    {"Helvetica-Bold", "NimbusSans-Bold"},
    {"Helvetica-BoldOblique", "NimbusSans-BoldItalic"},
    {"Helvetica-Narrow", "NimbusSansNarrow-Regular"},
    {"Helvetica-Narrow-Oblique", "NimbusSansNarrow-Oblique"},
    {"Helvetica-Narrow-Bold", "NimbusSansNarrow-Bold"},
    {"Helvetica-Narrow-BoldOblique", "NimbusSansNarrow-BoldOblique"},
    {"NewCenturySchlbk-Roman", "C059-Roman"},
    {"NewCenturySchlbk-Italic", "C059-Italic"},
    {"NewCenturySchlbk-Bold", "C059-Bold"},
    {"NewCenturySchlbk-BoldItalic", "C059-BdIta"},
    {"Palatino-Roman", "P052-Roman"},
    {"Palatino-Italic", "P052-Italic"},
    {"Palatino-Bold", "P052-Bold"},
    {"Palatino-BoldItalic", "P052-BoldItalic"},
    {"Symbol", "StandardSymbolsPS"},
    {"Times-Roman", "NimbusRoman-Regular"},
    {"Times-Italic", "NimbusRoman-Italic"},
    {"Times-Bold", "NimbusRoman-Bold"},
    {"Times-BoldItalic", "NimbusRoman-BoldItalic"},
    {"ZapfChancery-MediumItalic", "Z003-MediumItalic"},
    {"ZapfDingbats", "D050000L"},
};

using Catalogue = std::map<std::string, FontFile, std::less<>>;

/// fontconfig's settings, read once for the process: the fingerprint of a child's fonts and the catalogue of our own
/// come from the same reading. The files and folders are taken before any font is read, since reading the fonts adds
/// the folders found below the named ones.
class Settings {
public:
    Settings() : fConfig(FcInitLoadConfig(), FcConfigDestroy)
    {
        // Without a configuration both lists stay empty and Fonts returns null, so callers see a
        // system without fonts and not an error.
        if (!fConfig)
            return;
        TakeEach(FcConfigGetConfigFiles(fConfig.get()), fFiles);
        TakeEach(FcConfigGetFontDirs(fConfig.get()), fFolders);
    }

    static Settings& Process()
    {
        static Settings settings;
        return settings;
    }

    const std::vector<std::string>& Files() const { return fFiles; }
    const std::vector<std::string>& Folders() const { return fFolders; }

    /// The installed fonts, read at the first call. Null when fontconfig could not start.
    const FcFontSet* Fonts()
    {
        // The outcome is kept even when the reading fails, so it is not tried again. The set
        // returned below belongs to the configuration, and callers must not destroy it.
        std::call_once(fFontsRead, [&] { fHasFonts = fConfig && FcConfigBuildFonts(fConfig.get()); });
        return fHasFonts ? FcConfigGetFonts(fConfig.get(), FcSetSystem) : nullptr;
    }

private:
    static void TakeEach(FcStrList* list, std::vector<std::string>& paths)
    {
        // Frees the list on every way out, even if storing a path throws. The paths are copied
        // because they belong to the list, and a null list adds none.
        const std::unique_ptr<FcStrList, void (*)(FcStrList*)> owner(list, FcStrListDone);
        while (const FcChar8* path = list ? FcStrListNext(list) : nullptr)
            paths.emplace_back(reinterpret_cast<const char*>(path));
    }

    const std::unique_ptr<FcConfig, void (*)(FcConfig*)> fConfig;
    std::vector<std::string> fFiles;
    std::vector<std::string> fFolders;
    std::once_flag fFontsRead;
    bool fHasFonts = false;
};

std::string TextOf(const FcPattern* font, const char* property)
{
    // fontconfig hands out a pointer into the pattern, which the returned string copies. Only the
    // first value of the property is asked for, and a property that is absent gives an empty
    // string.
    FcChar8* text = nullptr;
    return FcPatternGetString(font, property, 0, &text) == FcResultMatch ? reinterpret_cast<const char*>(text) : "";
}

void AddFont(Catalogue& catalogue, const FcPattern* font)
{
    const std::string name = TextOf(font, FC_POSTSCRIPT_NAME);
    FcBool hasOutlines = false;
    FcPatternGetBool(font, FC_OUTLINE, 0, &hasOutlines);
    // Bitmap fonts and fonts that do not state the property are left out, since hasOutlines starts
    // as false.
    if (name.empty() || !hasOutlines)
        return;
    FontFile file{TextOf(font, FC_FILE)};
    FcPatternGetInteger(font, FC_INDEX, 0, &file.faceIndex);
    // The first font of a name wins, as emplace does not replace an entry.
    catalogue.emplace(name, std::move(file));
}

Catalogue ReadCatalogue()
{
    Catalogue catalogue;
    const FcFontSet* fonts = Settings::Process().Fonts();
    for (int i = 0; fonts && i < fonts->nfont; ++i)
        AddFont(catalogue, fonts->fonts[i]);
    // This runs after the installed fonts are in, so a real font named Helvetica keeps its entry.
    // Otherwise Helvetica gets the file and face of NimbusSans-Regular, if that is installed.
    for (const auto& [standard, equivalent] : kStandardFonts) {
        if (const auto found = catalogue.find(equivalent); found != catalogue.end())
            catalogue.emplace(standard, found->second);
    }
    return catalogue;
}

} // namespace

std::optional<FontFile> LocateFont(std::string_view name)
{
    // Built once, even when several threads arrive together. Fonts installed later are not seen by
    // this process.
    static const Catalogue catalogue = ReadCatalogue();
    // The map's transparent comparison lets the view be looked up without making a string of it.
    const auto found = catalogue.find(name);
    return found == catalogue.end() ? std::nullopt : std::optional(found->second);
}

void AddInstalledFonts(ResultKey& key)
{
    // fontconfig's settings are read without its fonts, which would take longer. A font folder counts by each file
    // in it, down through links, since a font rewritten in place changes no folder's time.
    static const ResultKey::Digest fonts = [] {
        ResultKey fingerprint("fonts");
        for (const std::string& setting : ChildProcess::InheritFontSettings())
            fingerprint.Add(setting);
        const Settings& settings = Settings::Process();
        for (const std::string& file : settings.Files())
            fingerprint.AddFiles(file);
        for (const std::string& folder : settings.Folders())
            fingerprint.AddFiles(folder);
        return fingerprint.Finish();
    }();
    key.Add(fonts);
}
