#include "host/print/Plate.h"

#include "sdk/swatches/Swatch.h"

bool IsSpotColorant(std::string_view ink)
{
    return ink != "All" && ink != "None" && std::count(kProcessColorants.begin(), kProcessColorants.end(), ink) == 0;
}

Plate::Plate(std::string_view name) : colorant(name)
{
    for (size_t index = 0; index < kProcessColorants.size(); ++index) {
        if (name == kProcessInkNames[index] || name == kProcessColorants[index]) {
            colorant = kProcessColorants[index];
            processIndex = index;
        }
    }
}

Ref<ColorSpace> Plate::SpaceWith(const std::vector<std::string>& inks) const
{
    std::vector<Ref<ColorSpace>> parts{ColorSpace::CMYK()};
    const auto add = [&](const std::string& ink) {
        if (kProcessColorants.size() + parts.size() <= kMaxComponents)
            parts.push_back(ColorSpace::Separation(ink, ColorSpace::Gray(), std::vector{0.0f}));
    };
    if (!processIndex)
        add(colorant);
    for (const std::string& ink : inks) {
        if (ink != colorant && IsSpotColorant(ink) && !processColors.contains(ink))
            add(ink);
    }
    return parts.size() == 1 ? parts.front() : ColorSpace::NChannel(std::move(parts));
}
