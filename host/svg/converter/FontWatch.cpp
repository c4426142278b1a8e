/*
 * Records the font families requested from Pango while an SVG is drawn, and works out which of
 * them are installed. The program's own pango_attr_font_desc_new puts each request in gRequests
 * and then calls Pango's. Report has to run after the drawing and before the FontWatch goes, since
 * its destructor empties that set, which the whole process shares.
 */
#include "host/svg/converter/FontWatch.h"

#include "host/svg/converter/Owned.h"

#include <algorithm>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <glib.h>
#include <vector>

namespace {

/// What librsvg asks for when a text names no font.
constexpr std::string_view kDefaultFamily = "Times New Roman";
constexpr const char* kGenericFamilies[] = {"serif",   "sans-serif", "sans",  "monospace", "cursive",
                                            "fantasy", "system-ui",  "emoji", "math"};

std::set<std::string> gRequests;

template <class Signature>
Signature* PangoFunction(const char* name)
{
    // RTLD_NEXT skips the program's own definition; a plain lookup could find that one again and
    // recurse without end.
    return reinterpret_cast<Signature*>(dlsym(RTLD_NEXT, name));
}

std::vector<std::string> SplitFamilies(const std::string& list)
{
    std::vector<std::string> families;
    const auto names = Owned<g_strfreev>(g_strsplit(list.c_str(), ",", 0));
    for (char** name = names.get(); *name; ++name) {
        // g_strstrip trims in place, and blank entries are dropped: "Arial, ,Serif" gives Arial
        // and Serif.
        if (*g_strstrip(*name))
            families.emplace_back(*name);
    }
    return families;
}

auto PatternOf(const FcChar8* family)
{
    return Owned<FcPatternDestroy>(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr));
}

bool IsInstalled(const FcChar8* family)
{
    const auto properties = Owned<FcObjectSetDestroy>(FcObjectSetBuild(FC_FAMILY, nullptr));
    const auto fonts = Owned<FcFontSetDestroy>(FcFontList(nullptr, PatternOf(family).get(), properties.get()));
    return fonts && fonts->nfont > 0;
}

/// Fontconfig binds the equivalents of a family strongly, and mere fallbacks weakly.
bool HasEquivalent(const std::string& family)
{
    const auto pattern = PatternOf(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcValue value;
    FcValueBinding binding;
    // The family itself is in the pattern with a strong binding, so an installed one is found here
    // too. A weak fallback says nothing about the name that was asked for.
    for (int i = 0; FcPatternGetWithBinding(pattern.get(), FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
        if (binding != FcValueBindingWeak && value.type == FcTypeString && IsInstalled(value.u.s))
            return true;
    }
    return false;
}

bool IsAvailable(const std::string& family)
{
    const auto isThis = [&](const char* generic) { return g_ascii_strcasecmp(generic, family.c_str()) == 0; };
    return std::any_of(std::begin(kGenericFamilies), std::end(kGenericFamilies), isThis) || HasEquivalent(family);
}

} // namespace

/// librsvg calls this for each run of text. The program's own definition goes before Pango's, to which it passes on.
extern "C" void* pango_attr_font_desc_new(const void* font)
{
    static const auto getFamily = PangoFunction<const char*(const void*)>("pango_font_description_get_family");
    static const auto newAttribute = PangoFunction<void*(const void*)>("pango_attr_font_desc_new");
    if (const char* families = font ? getFamily(font) : nullptr)
        gRequests.insert(families);
    return newAttribute(font);
}

FontWatch::~FontWatch()
{
    // One process converts many documents, and requests left here would be reported for the next.
    gRequests.clear();
}

void FontWatch::Report(std::string_view svg, SVGConversion& conversion) const
{
    for (const std::string& request : gRequests) {
        const std::vector<std::string> families = SplitFamilies(request);
        // The default family counts only if the markup has its name somewhere; otherwise the
        // request came from text that names no font.
        if (families.empty() || (request == kDefaultFamily && svg.find(kDefaultFamily) == svg.npos))
            continue;
        const auto available = std::find_if(families.begin(), families.end(), IsAvailable);
        // With only Arial installed, "Foo, Arial" adds Arial, while "Foo" adds Foo and sets
        // lacksFont, which later requests cannot clear.
        conversion.lacksFont |= available == families.end();
        conversion.fonts.insert(available == families.end() ? families.front() : *available);
    }
}
