/*
 * Turns the named colours in an item's tag table into document swatches and records them as the
 * item's dependents. Process colours go first and are reconciled with a swatch of the same name,
 * then CMYK and RGB custom colours are found or added as spots. Each pass reads its colours
 * through ReadColors, which drops unusable names and limits the values, and hands each resulting
 * swatch to AddDependentSwatch. The item must have a tag table, since the passes use it without a
 * test.
 */
#include "components/pageitems/eps/import/ImportSwatches.h"

#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "components/pageitems/eps/import/EPSImportJob.h"
#include "components/pageitems/eps/model/EPSErrors.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/session/ISession.h"
#include "sdk/swatches/ISwatchUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr SwatchSettings kProcessColorSettings{.canDelete = false, .creator = SwatchSettings::kImportedProcessColor};

struct NamedColor {
    XoString name;
    ColorValue color;
};

InterfacePtr<ISwatchUtils> SwatchUtils()
{
    return UtilsBoss::QueryUtils<ISwatchUtils>();
}

bool CanNameSwatch(const XoString& name)
{
    // The blanks are stripped from a copy, so the caller's name stays as it is. Names made of
    // blanks alone are refused, and so are the reserved words, which must match exactly.
    return !XoString(name).StripWhiteSpace().IsEmpty() && name != "All" && name != "_" && name != "Process";
}

/// A comment may give any real, but a swatch holds shares of an ink, as PostScript takes them: outside 0 to 1 they
/// saturate, and a value that is no number is 0.
double ToShare(double value)
{
    // The test for NaN has to come first, because std::clamp would hand a NaN through. As
    // examples, 1.3 becomes 1 and -0.2 becomes 0.
    return std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
}

template <size_t count>
std::vector<NamedColor> ReadColors(IEPSTagTable& tags,
                                   TagResult (IEPSTagTable::*get)(int32_t, XoString&, std::array<double, count>&))
{
    std::vector<NamedColor> colors;
    XoString name;
    std::array<double, count> values{};
    // Reading ends at the first index that gives anything but kTagFound. A name that cannot be
    // used only skips its own entry, and the index still moves on.
    for (int32_t index = 0; (tags.*get)(index, name, values) == kTagFound; ++index) {
        if (!CanNameSwatch(name))
            continue;
        VqVector<XoReal> shares;
        std::transform(values.begin(), values.end(), std::back_inserter(shares), ToShare);
        // The getter's array size fixes the colour space: four values mean CMYK, any other count
        // RGB.
        colors.push_back({name.SetTranslatable(false), {count == 4 ? kCMYKSpace : kRGBSpace, std::move(shares)}});
    }
    return colors;
}

bool HasValues(const UIDRef& swatch, const ColorValue& wanted)
{
    const ColorValue color = GetData<IColorData>(swatch);
    // Comparing with both end iterators makes lists of different length unequal instead of reading
    // past the shorter one.
    return NearlyEqual(GetData<IInkTraits>(swatch).tint, 0) && color.space == wanted.space &&
           std::equal(color.values.begin(), color.values.end(), wanted.values.begin(), wanted.values.end(),
                      NearlyEqual);
}

bool IsEditableColor(const UIDRef& swatch)
{
    return InterfacePtr<IColorData>(swatch) && !GetData<IReservedSwatch>(swatch);
}

void ModifySwatchCmd(const UIDRef& swatch, const SwatchChange& change)
{
    CmdUtils::ProcessCommand<IModifySwatchCmdData>(kModifySwatchCmdBoss, swatch, change);
}

void ReconcileProcessSwatch(const UIDRef& swatch, const NamedColor& wanted, bool mayAsk)
{
    // When the values agree, at most the settings are brought into line and the colour stays out
    // of the change. When they differ, the swatch changes only with the user's consent; without
    // alerts the document's own colour is kept.
    if (HasValues(swatch, wanted.color)) {
        if (GetData<ISwatchInfo>(swatch).settings != kProcessColorSettings)
            ModifySwatchCmd(swatch, {kProcessColorSettings, std::nullopt, std::nullopt});
    } else if (mayAsk && ShowEPSImportAlert(kEPSAlertColorConflict, wanted.name) == kEPSAlertAccepted) {
        ModifySwatchCmd(swatch, {kProcessColorSettings, wanted.color, 0.0});
    }
}

UID CreateProcessSwatch(IDataBase* database, const NamedColor& wanted)
{
    return SwatchUtils()->AddSwatch(database, {{wanted.name, kProcessColorSettings}, wanted.color, {}});
}

/// The three passes over one item's named colours.
class SwatchImport {
public:
    explicit SwatchImport(const EPSImportJob& job) : fJob(job), fTags(job.item), fAttributes(job.item) {}

    void ImportProcessColorSwatches()
    {
        for (const NamedColor& process : ReadColors(*fTags, &IEPSTagTable::GetCMYKProcessColor)) {
            const UIDRef existing = fJob.item.Sibling(SwatchUtils()->FindSwatch(fJob.GetDataBase(), process.name));
            // A swatch that is reserved or holds no colour data is left untouched, but it still
            // becomes a dependent below.
            if (existing && IsEditableColor(existing))
                ReconcileProcessSwatch(existing, process, fJob.MayShowAlerts());
            AddDependentSwatch(existing ? existing.GetUID() : CreateProcessSwatch(fJob.GetDataBase(), process));
        }
    }

    void CreateSwatchesFromCMYKColors()
    {
        for (const NamedColor& spot : ReadColors(*fTags, &IEPSTagTable::GetCMYKCustomColor)) {
            if (spot.name != "None")
                AddDependentSwatch(SwatchUtils()->FindOrAddSpot(fJob.GetDataBase(), spot.name, spot.color));
        }
    }

    void CreateSwatchesFromRGBColors()
    {
        for (const NamedColor& spot : ReadColors(*fTags, &IEPSTagTable::GetRGBCustomColor))
            AddDependentSwatch(SwatchUtils()->FindOrAddSpot(fJob.GetDataBase(), spot.name, spot.color));
    }

private:
    /// The first swatch replaces the dependents that the item had.
    void AddDependentSwatch(UID swatch)
    {
        if (!fAttributes || !swatch)
            return;
        // The flag is set on the first call and stays set, so the old list is emptied once for all
        // three passes. With swatches A and B, A clears the list and is added, and B is only
        // added. When no swatch comes in, the item keeps its earlier dependents.
        if (const UIDList none(fJob.GetDataBase()); !std::exchange(fDependentsStarted, true))
            fAttributes->SetDependentList(&none);
        fAttributes->AddDependentUID(swatch);
    }

    // Held by reference, so the job must outlive this object.
    const EPSImportJob& fJob;
    const InterfacePtr<IEPSTagTable> fTags;
    const InterfacePtr<IEPSAttributes> fAttributes;
    bool fDependentsStarted = false;
};

} // namespace

void ImportSwatches(const EPSImportJob& job)
{
    SwatchImport swatches(job);
    swatches.ImportProcessColorSwatches();
    swatches.CreateSwatchesFromCMYKColors();
    swatches.CreateSwatchesFromRGBColors();
}
