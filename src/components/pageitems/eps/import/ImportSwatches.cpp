#include "components/pageitems/eps/import/ImportSwatches.h"

#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "components/pageitems/eps/import/EPSImportJob.h"
#include "components/pageitems/eps/model/EPSErrors.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/session/ISession.h"
#include "sdk/swatches/ISwatchUtils.h"

#include <algorithm>

namespace {

constexpr SwatchSettings kProcessColorSettings{.canDelete = false, .creator = SwatchSettings::kImportedProcessColor};

struct NamedColor {
    XoString name;
    ColorValue color;
};

bool CanNameSwatch(const XoString& name)
{
    return !XoString(name).StripWhiteSpace().IsEmpty() && name != "All" && name != "_" && name != "Process";
}

template <size_t count>
std::vector<NamedColor> ReadColors(IEPSTagTable& tags,
                                   TagResult (IEPSTagTable::*get)(int32_t, XoString&, std::array<double, count>&))
{
    std::vector<NamedColor> colors;
    XoString name;
    std::array<double, count> values{};
    for (int32_t index = 0; (tags.*get)(index, name, values) == kTagFound; ++index) {
        if (CanNameSwatch(name))
            colors.push_back(
                {name.SetTranslatable(false), {count == 4 ? kCMYKSpace : kRGBSpace, {values.begin(), values.end()}}});
    }
    return colors;
}

bool HasValues(const UIDRef& swatch, const ColorValue& wanted)
{
    const ColorValue color = GetData<IColorData>(swatch);
    return NearlyEqual(GetData<IInkTraits>(swatch).tint, 0) && color.space == wanted.space &&
           std::equal(color.values.begin(), color.values.end(), wanted.values.begin(), wanted.values.end(),
                      NearlyEqual);
}

bool IsEditableColor(const UIDRef& swatch)
{
    return InterfacePtr<IColorData>(swatch) && !GetData<IReservedSwatch>(swatch);
}

void ReconcileProcessSwatch(const UIDRef& swatch, const NamedColor& wanted, bool mayAsk)
{
    const auto modify = [&](const SwatchChange& change) {
        CmdUtils::ProcessCommand<IModifySwatchCmdData>(kModifySwatchCmdBoss, swatch, change);
    };
    if (HasValues(swatch, wanted.color)) {
        if (GetData<ISwatchInfo>(swatch).settings != kProcessColorSettings)
            modify({kProcessColorSettings, std::nullopt, std::nullopt});
    } else if (mayAsk && ShowEPSImportAlert(kEPSAlertColorConflict, wanted.name) == kEPSAlertAccepted) {
        modify({kProcessColorSettings, wanted.color, 0.0});
    }
}

UID ImportProcessColor(const EPSImportJob& job, ISwatchUtils& utils, const NamedColor& wanted)
{
    const UIDRef existing = job.item.Sibling(utils.FindSwatch(job.GetDataBase(), wanted.name));
    if (!existing)
        return utils.AddSwatch(job.GetDataBase(), {{wanted.name, kProcessColorSettings}, wanted.color, {}});
    if (IsEditableColor(existing))
        ReconcileProcessSwatch(existing, wanted, job.MayShowAlerts());
    return existing.GetUID();
}

void SetDependents(IEPSAttributes& attributes, const UIDList& swatches)
{
    const UIDList none(swatches.GetDataBase());
    attributes.SetDependentList(&none);
    for (const UID swatch : swatches) {
        if (swatch)
            attributes.AddDependentUID(swatch);
    }
}

} // namespace

void ImportSwatches(const EPSImportJob& job)
{
    const InterfacePtr<IEPSTagTable> tags(job.item);
    const auto utils = UtilsBoss::QueryUtils<ISwatchUtils>();
    UIDList swatches(job.GetDataBase());

    for (const NamedColor& process : ReadColors(*tags, &IEPSTagTable::GetCMYKProcessColor))
        swatches.Append(ImportProcessColor(job, *utils, process));
    for (const NamedColor& spot : ReadColors(*tags, &IEPSTagTable::GetCMYKCustomColor)) {
        if (spot.name != "None")
            swatches.Append(utils->FindOrAddSpot(job.GetDataBase(), spot.name, spot.color));
    }
    for (const NamedColor& spot : ReadColors(*tags, &IEPSTagTable::GetRGBCustomColor))
        swatches.Append(utils->FindOrAddSpot(job.GetDataBase(), spot.name, spot.color));

    const InterfacePtr<IEPSAttributes> attributes(job.item);
    if (attributes && !swatches.IsEmpty())
        SetDependents(*attributes, swatches);
}
