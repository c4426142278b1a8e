/*
 * Looks inks up by exact name, and derives from the list the plate mode and the lowest plate
 * offset. FindOrAdd appends only after Find has missed, so repeated mentions of a name share one
 * entry. Whether an ink is a spot ink is settled when it is added, and PlateMode builds on that.
 */
#include "rxe/header/InkTable.h"

#include <algorithm>
#include <limits>

namespace RXE {

const ProcessInk* FindProcessInk(std::string_view name)
{
    static constexpr ProcessInk kProcessInks[] = {
        {"Cyan", {1, 0, 0, 0}}, {"Magenta", {0, 1, 0, 0}}, {"Yellow", {0, 0, 1, 0}}, kBlackInk};
    for (const ProcessInk& ink : kProcessInks)
        if (ink.name == name)
            return &ink;
    return nullptr;
}

std::optional<uint32_t> InkTable::Find(std::string_view name) const
{
    for (uint32_t index = 0; index < Count(); ++index)
        if (fInks[index].name == name)
            return index;
    return std::nullopt;
}

Ink* InkTable::FindOrAdd(std::string_view name, bool isSpot)
{
    if (const auto index = Find(name))
        return &fInks[*index];
    // A full table still returns the inks it knows, because the search comes first.
    if (Count() == kMaxInks)
        return nullptr;
    return &fInks.emplace_back(Ink{.name = std::string(name), .isSpot = isSpot || !FindProcessInk(name)});
}

ImageMode InkTable::PlateMode() const
{
    const auto isProcess = [](const Ink& ink) { return !ink.isSpot; };
    // Spot inks do not count: Black with a spot ink gives gray plates, Cyan with Black gives
    // colour plates.
    const auto black = Find(kBlackInk.name);
    const bool blackAlone =
        black && isProcess(fInks[*black]) && std::count_if(fInks.begin(), fInks.end(), isProcess) == 1;
    return blackAlone ? ImageMode::kGrayPlates : ImageMode::kColorPlates;
}

uint32_t InkTable::SmallestPlateOffset() const
{
    // This start value is also the result for an empty table.
    uint32_t smallest = std::numeric_limits<uint32_t>::max();
    for (const Ink& ink : fInks)
        smallest = std::min(smallest, ink.location.offset);
    return smallest;
}

} // namespace RXE
