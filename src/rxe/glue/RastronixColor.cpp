/*
 * Works out which colour space, profile and ink model fit the channels of an image. The mode of
 * the reader gives a colour family, and the family decides which profile is acceptable and which
 * process space is used. For an image in plates, the first plates are compared with the process
 * inks, and the rest are treated as separate inks. The space and the ink model make this
 * comparison with different strictness.
 */
#include "rxe/glue/RastronixColor.h"

#include "components/pageitems/eps/model/ProcessPlates.h"
#include "sdk/drawing/ColorManagement.h"
#include "sdk/session/ISession.h"

namespace {

using RXE::ImageMode;
using RXE::RastronixEPSReader;

struct ProcessInk {
    std::string_view name;
    RXE::CMYK color;
};

constexpr ProcessInk kProcessInks[] = {
    {"Cyan", {1, 0, 0, 0}}, {"Magenta", {0, 1, 0, 0}}, {"Yellow", {0, 0, 1, 0}}, {"Black", {0, 0, 0, 1}}};

// GetRastronixInkModel indexes this by the value of the colour family, so the entries must keep
// the order of TDXColorFamily.
constexpr PerColorFamily<RastronixInkModel> kInkModels{kRastronixGrayInks, kRastronixRGBInks, kRastronixCMYKInks,
                                                       kRastronixLabInks};
/// The most plates without process colours that an ink model can tell of.
constexpr uint32_t kMostModelledInks = 8;

TDXColorFamily FamilyOf(const RastronixEPSReader& reader)
{
    switch (reader.GetMode()) {
    case ImageMode::kGray:
    case ImageMode::kGrayPlates:
        return TDXColorFamily::kGray;
    case ImageMode::kLab:
        return TDXColorFamily::kLab;
    case ImageMode::kRGB:
        return TDXColorFamily::kRGB;
    // Modes not named above count as CMYK, even kUnknown, so the makers of spaces and ink models
    // turn kUnknown away before they ask for the family.
    default:
        return TDXColorFamily::kCMYK;
    }
}

// A space needs the colour to match too, since the process space then stands in for the plates'
// own colours. The ink model goes by name alone.
enum class InkMatch { kByName, kByNameAndColor };

/// How many of the first plates are the process colours of the image's family: all of those, or 0.
uint32_t CountProcessPlates(const RastronixEPSReader& reader, InkMatch match)
{
    // Black is last in the table, so a gray image is compared with black alone and the others with
    // all four inks.
    const auto inks = std::span(kProcessInks).last(FamilyOf(reader) == TDXColorFamily::kGray ? 1 : 4);
    for (uint32_t ink = 0; ink < inks.size(); ++ink) {
        if (reader.GetInkName(ink) != inks[ink].name ||
            (match == InkMatch::kByNameAndColor && reader.GetInkCMYK(ink) != inks[ink].color))
            return 0;
    }
    return static_cast<uint32_t>(inks.size());
}

CTDXColorSpace MakeProcessSpace(const IXoUnknown* item, TDXColorFamily family, const CTDXColorProfile& profile)
{
    // An embedded profile comes first. Without one, gray gets the plain base space and the other
    // families get the working space of the item's database.
    if (profile)
        return CTDXColorSpace::NewCalColorSpace(profile);
    if (family == TDXColorFamily::kGray)
        return CTDXColorSpace::NewBaseColorSpace(family);
    return CTDXColorSpace(UtilsBoss::QueryUtils<IColorSpaceUtils>()->GetWorkingSpace(GetDataBase(item), family));
}

CTDXColorSpace MakePlateSpace(const RastronixEPSReader& reader, const CTDXColorSpace& process)
{
    // The inks are described in CMYK, which a gray space could not show.
    const CTDXColorSpace alternate =
        FamilyOf(reader) == TDXColorFamily::kGray ? CTDXColorSpace::NewBaseColorSpace(TDXColorFamily::kCMYK) : process;
    const uint32_t processPlates = CountProcessPlates(reader, InkMatch::kByNameAndColor);
    // The process space is one entry that covers all process plates. Cyan, Magenta, Yellow, Black
    // and two more plates give three entries but six components.
    const auto list = CTDXColorSpaceList::NewColorSpaceList(processPlates > 0 ? process : CTDXColorSpace());
    for (uint32_t ink = processPlates; ink < reader.GetInkCount(); ++ink) {
        const std::string name(*reader.GetInkName(ink));
        list.AddColorSpace(CTDXColorSpace::NewSeparationColorSpace(name.c_str(), alternate, *reader.GetInkCMYK(ink)));
    }
    // A single entry, such as the four process plates alone or one spot plate, is used as it is.
    return list.GetNumColorSpaces() == 1 ? list.GetNthColorSpace(0) : CTDXColorSpace::NewNChannelColorSpace(list);
}

} // namespace

CTDXColorProfile GetRastronixColorProfile(const RastronixReaderRef& reader, const IXoUnknown* item)
{
    if (!reader || !IsProcessPlateVisible(item, FamilyOf(*reader)) || reader->GetICCProfile().empty())
        return {};
    const COKTProfile parsed = COKTProfile::MakeBufferProfile(reader->GetICCProfile());
    const CTDXColorProfile profile = parsed ? CTDXColorProfile::NewICCProfileV2(parsed) : CTDXColorProfile();
    // A profile of another family would have the wrong components for the pixels, so an RGB
    // profile in a CMYK image is dropped.
    return profile && profile.GetColorSpaceFamily() == FamilyOf(*reader) ? profile : CTDXColorProfile();
}

CTDXColorSpace MakeRastronixColorSpace(const IXoUnknown* item, const RastronixReaderRef& reader,
                                       AcceptedImages accepted)
{
    if (!accepted.Includes(reader) || reader->GetMode() == ImageMode::kUnknown)
        return {};
    const CTDXColorSpace process = MakeProcessSpace(item, FamilyOf(*reader), GetRastronixColorProfile(reader, item));
    return reader->IsPlateMode() ? MakePlateSpace(*reader, process) : process;
}

uint32_t GetRastronixInkModel(const RastronixReaderRef& reader, AcceptedImages accepted, uint32_t& spotInks)
{
    spotInks = 0;
    if (!accepted.Includes(reader) || reader->GetMode() == ImageMode::kUnknown)
        return kRastronixUnknownInks;
    if (reader->IsPlateMode()) {
        const uint32_t processPlates = CountProcessPlates(*reader, InkMatch::kByName);
        spotInks = reader->GetInkCount() - processPlates;
        // The shifts run from left to right: one plate gives kRastronixOneInk itself, three plates
        // give it shifted left by two, and more than eight give 0.
        if (processPlates == 0)
            return spotInks <= kMostModelledInks ? kRastronixOneInk << spotInks >> 1 : 0;
    }
    return kInkModels[size_t(FamilyOf(*reader))];
}
