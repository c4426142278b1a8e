// Which inks and swatches the items use.
#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "components/pageitems/eps/model/DependentSwatches.h"
#include "components/pageitems/eps/model/IEPSAttributes.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/session/ISession.h"
#include "sdk/support/ScopeExit.h"
#include "sdk/swatches/IInkResources.h"
#include "sdk/swatches/ISwatchUtils.h"

#include <algorithm>

namespace {

/// Cyan, magenta, yellow and black.
using ProcessInks = std::array<bool, 4>;
constexpr ProcessInks kAllProcessInks{true, true, true, true};

/// Whether any ink was added.
bool AddProcessInks(InkCollector& collector, const ProcessInks& inks)
{
    if (collector.WantsSpotsOnly())
        return false;
    // The enumerators double as indexes into `inks`, so they must keep the order cyan, magenta,
    // yellow, black.
    for (const auto ink : {InkCollector::kCyan, InkCollector::kMagenta, InkCollector::kYellow, InkCollector::kBlack}) {
        if (inks[ink])
            collector.AddProcessInk(ink);
    }
    // Tells whether the set names an ink, not whether the collector lacked it. A collector that
    // wants spots only has already been answered false.
    return inks != ProcessInks{};
}

// An item without a tag table names no process ink.
ProcessInks NamedProcessInks(const IXoUnknown* item)
{
    ProcessInks inks{};
    if (const InterfacePtr<IEPSTagTable> tags{item})
        tags->GetProcessColors(inks[0], inks[1], inks[2], inks[3]);
    return inks;
}

/// The inks of a DCS file's plates: a plate of a process ink counts in `process`, and each other plate is a spot ink,
/// whose name in any case is one ink.
void AddPlateInks(IEPSTagTable& tags, InkCollector& collector, ProcessInks& process)
{
    // The order must match `ProcessInks`, because the position found here becomes the index there:
    // a plate "BLACK" matches entry 3 and sets `process[3]`.
    constexpr const char* kProcessPlates[] = {"Cyan", "Magenta", "Yellow", "Black"};
    VqVector<XoString> plates;
    XoString plate, file;
    int32_t offset = 0, length = 0;
    // Only the plate names count here; the offset, length and file are fetched because the calls
    // demand them. A name found in both loops does no harm, since flags and spot inks are each
    // recorded once.
    for (int32_t index = 0; tags.GetDCSPlateSection(index, plate, offset, length) == kTagFound; ++index)
        plates.push_back(plate);
    for (int32_t index = 0; tags.GetDCSPlateFile(index, plate, file) == kTagFound; ++index)
        plates.push_back(plate);
    for (const XoString& name : plates) {
        const auto* ink = std::find_if(std::begin(kProcessPlates), std::end(kProcessPlates),
                                       [&](const char* process) { return name.Compare(false, process) == 0; });
        // Asked for again for each plate, so that the test below also sees spot inks added by the
        // swatches or by an earlier plate.
        const std::vector<XoString>& spots = collector.GetSpotInks();
        if (ink != std::end(kProcessPlates))
            process[ink - std::begin(kProcessPlates)] = true;
        else if (!name.IsEmpty() && std::none_of(spots.begin(), spots.end(),
                                                 [&](const XoString& spot) { return spot.Compare(false, name) == 0; }))
            collector.AddSpotInk(name);
    }
}

/// For pictures, which do not say what they use.
class AllProcessInkResources final : public CXoUnknown<IInkResources> {
public:
    using CXoUnknown::CXoUnknown;

    void CollectInkResources(InkCollector& collector) override { AddProcessInks(collector, kAllProcessInks); }
};

// Merges three sources: the process colours in the EPS comments, the inks of the dependent
// swatches and the plates of a DCS file.
class EPSItemInkResources final : public CXoUnknown<IInkResources> {
public:
    using CXoUnknown::CXoUnknown;

    void CollectInkResources(InkCollector& collector) override
    {
        // A damaged item may be among its own dependents.
        if (fCollecting)
            return;
        // Restores the flag on leaving the scope, so that a later collection is not taken for a
        // nested one.
        const ScopedValue collecting(fCollecting, true);

        ProcessInks process = NamedProcessInks(this);
        const std::vector<UIDRef> swatches = GetDependentSwatches(this);
        for (const UIDRef& swatch : swatches) {
            if (const InterfacePtr<IInkResources> inks{swatch})
                inks->CollectInkResources(collector);
        }
        // Must come before `AddProcessInks`, because the process plates only set flags in
        // `process`, which is handed to the collector afterwards.
        if (const InterfacePtr<IEPSTagTable> tags{this})
            AddPlateInks(*tags, collector, process);
        const bool namesProcessInks = AddProcessInks(collector, process);
        // With no process ink named and no swatch resolved, the item counts as using all four.
        // Plates "Black" and "Varnish" alone give black and one spot ink; "Varnish" alone gives
        // the spot ink and all four process inks. For a collector of spots only, the second call
        // adds nothing either.
        if (!namesProcessInks && swatches.empty())
            AddProcessInks(collector, kAllProcessInks);
    }

private:
    bool fCollecting = false;
};

class EPSSwatchReferenceData final : public CXoUnknown<ISwatchReferenceData> {
public:
    using CXoUnknown::CXoUnknown;

    // Appends to the caller's list without clearing it, so entries that are already there stay and
    // take part in the duplicate tests.
    void GetSwatchReferences(UIDList& swatches) override
    {
        const auto utils = UtilsBoss::QueryUtils<ISwatchUtils>();
        for (const UIDRef& swatch : GetDependentSwatches(this)) {
            const UID base = utils->GetBaseSwatch(swatch);
            if (base && !swatches.Contains(base))
                swatches.Append(base);
            else if (!swatches.Contains(swatch.GetUID()))
                swatches.Append(swatch.GetUID());
        }
    }
};

} // namespace

REGISTER_IMPLEMENTATION(AllProcessInkResources, kAllProcessInkResourcesImpl);
REGISTER_IMPLEMENTATION(EPSItemInkResources, kEPSItemInkResourcesImpl);
REGISTER_IMPLEMENTATION(EPSSwatchReferenceData, kEPSSwatchReferenceDataImpl);
