#pragma once

#include "host/graphics/Font.h"

#include <mutex>

/// The fonts that one graphic may use. Safe on several threads.
class FontSet : public EngineObject {
public:
    /// With `includesInstalled` the set also holds every installed font.
    explicit FontSet(bool includesInstalled) : fIncludesInstalled(includesInstalled) {}

    /// Adds a font, which hides any other of its name.
    void Add(Ref<Font> font);
    /// The font of that PostScript name, or null.
    Ref<Font> Find(std::string_view name) const;

private:
    const bool fIncludesInstalled;
    mutable std::mutex fMutex;
    std::vector<Ref<Font>> fFonts;
};
