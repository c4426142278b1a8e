/*
 * Turns the UIDs in an item's dependent list into swatch references, in list order, and drops each
 * one that `FollowReference` cannot resolve to a `kSwatchBoss`; an item without attributes or
 * without a list gives an empty vector.
 */
#include "components/pageitems/eps/model/DependentSwatches.h"

#include "components/pageitems/eps/model/IEPSAttributes.h"
#include "components/pageitems/eps/model/StoredReference.h"
#include "sdk/objects/InterfacePtr.h"
#include "sdk/swatches/SwatchID.h"

std::vector<UIDRef> GetDependentSwatches(const IXoUnknown* item)
{
    std::vector<UIDRef> swatches;
    const InterfacePtr<IEPSAttributes> attributes(item);
    const UIDList* dependents = attributes ? attributes->GetDependentList() : nullptr;
    for (int32_t index = 0; dependents && index < dependents->Length(); ++index) {
        if (const UIDRef swatch = FollowReference(GetUIDRef(item), (*dependents)[index], kSwatchBoss))
            swatches.push_back(swatch);
    }
    return swatches;
}
