#pragma once

#include "host/graphics/ColorSpace.h"

#include <set>

/// The names that PostScript has for the process inks.
inline constexpr std::array<std::string_view, 4> kProcessColorants{"Cyan", "Magenta", "Yellow", "Black"};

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
    /// The named colours that the document prints with the process inks.
    std::set<std::string> processColors;
};
