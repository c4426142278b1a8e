/*
 * Looks a name up among the fonts added to the set, then among the installed ones if the set
 * includes them.
 */
#include "host/graphics/FontSet.h"

void FontSet::Add(Ref<Font> font)
{
    const std::lock_guard lock(fMutex);
    if (font)
        fFonts.push_back(std::move(font));
}

Ref<Font> FontSet::Find(std::string_view name) const
{
    const std::lock_guard lock(fMutex);
    // Searching from the back makes the font added last win.
    const auto found =
        std::find_if(fFonts.rbegin(), fFonts.rend(), [&](const Ref<Font>& font) { return font->Name() == name; });
    if (found != fFonts.rend())
        return *found;
    return fIncludesInstalled ? Font::Find(name) : nullptr;
}
