#pragma once

#include "host/graphics/ColorConverter.h"

#include <set>

/// PostScript's name for an ink.
std::string_view ColorantOf(std::string_view ink);

/// Whether an ink's name is that of a spot ink, which has a plate of its own.
bool IsSpotColorant(std::string_view ink);

/// The ink that a job prints alone.
struct Plate {
    /// `name` is the document's name for the ink, or PostScript's.
    explicit Plate(std::string_view name);

    /// CMYK, the plate's ink and those of `inks` that have plates of their own, as far as a colour space holds them.
    Ref<ColorSpace> SpaceWith(const std::vector<std::string>& inks) const;
    /// The plate's component in such a space.
    size_t Channel() const { return processIndex.value_or(kProcessColorants.size()); }

    /// PostScript's name for the ink.
    std::string colorant;
    std::optional<size_t> processIndex;
    /// The named colours that the document prints with the process inks, as `FoldedInk` gives them.
    std::set<std::string> processColors;
};
