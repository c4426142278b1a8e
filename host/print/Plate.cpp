/*
 * Tells process inks from spot inks, and builds the colour space in which a plate's own ink has a
 * known component.
 */
#include "host/print/Plate.h"

std::string_view ColorantOf(std::string_view ink)
{
    const std::optional<size_t> plate = FindProcessPlate(ink);
    return plate ? kProcessColorants[*plate] : ink;
}

bool IsSpotColorant(std::string_view ink)
{
    return ink != "All" && ink != "None" && !FindProcessPlate(ink);
}

Plate::Plate(std::string_view name) : colorant(ColorantOf(name)), processIndex(FindProcessPlate(name)) {}

Ref<ColorSpace> Plate::SpaceWith(const std::vector<std::string>& inks) const
{
    std::vector<Ref<ColorSpace>> parts{ColorSpace::CMYK()};
    const auto add = [&](const std::string& ink) {
        // `parts` counts CMYK as one entry, so the sum is the number of components after the
        // addition. Inks beyond the limit are dropped.
        if (kProcessColorants.size() + parts.size() <= kMaxComponents)
            parts.push_back(ColorSpace::Separation(ink, ColorSpace::Gray(), std::vector{0.0f}));
    };
    // A spot plate's ink goes in before all others, so that it is component 4, right behind CMYK,
    // where `Channel` places it.
    if (!processIndex)
        add(colorant);
    for (const std::string& ink : inks) {
        if (!IsSameInk(ink, colorant) && IsSpotColorant(ink) && !processColors.contains(FoldedInk(ink)))
            add(ink);
    }
    return parts.size() == 1 ? parts.front() : ColorSpace::NChannel(std::move(parts));
}
