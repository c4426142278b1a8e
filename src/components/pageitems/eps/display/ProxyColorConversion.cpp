/*
 * Chooses the colour space that an item's proxy is converted into, from the port's options,
 * together with the key that keeps converted copies apart. Blending is looked at first and uses
 * the document's blending space; otherwise the monitor's space serves, unless an option asks for
 * the source colours.
 */
#include "components/pageitems/eps/display/ProxyColorConversion.h"

#include "sdk/drawing/ColorManagement.h"
#include "sdk/session/ISession.h"

namespace {

/// The keys of spaces without a profile start here, one for each family.
constexpr uint64_t kFirstFamilyKey = 5889;

ProxyColorConversion ConversionInto(const CTDXColorSpace& space)
{
    // Without a space there is still a conversion, made of the defaults: RGB, no space and the
    // plain key.
    if (!space)
        return {};
    const TDXColorFamily family = space.GetFamily();
    const CTDXColorProfile profile = space.GetProfile();
    // Two spaces of one family but with different profiles get different keys, so a copy made for
    // one is not found for the other.
    return {family, space, profile ? profile.GetICCProfile().ProfileID() : kFirstFamilyKey + uint64_t(family)};
}

} // namespace

std::optional<ProxyColorConversion> GetProxyColorConversion(const IXoUnknown* item, const GraphicsData* data)
{
    if (data->GetOption(kBlendingOption) >= 1) {
        const auto utils = UtilsBoss::QueryUtils<IOverprintPreviewUtils>();
        return ConversionInto(CTDXColorSpace(utils ? utils->GetBlendingSpace(GetDataBase(item)) : nullptr));
    }
    if (data->IsSet(kOverprintPreviewOption) || data->IsSet(kKeepSourceColorsOption) || data->IsSet(kExamineOption))
        return std::nullopt;
    const auto utils = UtilsBoss::QueryUtils<IColorSpaceUtils>();
    return ConversionInto(CTDXColorSpace(utils ? utils->GetMonitorSpace() : nullptr));
}
