/*
 * Asks up to three sources in turn whether a family is visible: the colour management switch, the
 * item's own settings, then the document's policy. The first that applies decides, and with none
 * of them the family counts as visible.
 */
#include "components/pageitems/eps/model/ProcessPlates.h"

#include "sdk/document/IDocument.h"
#include "sdk/drawing/ColorManagement.h"
#include "sdk/session/ISession.h"

bool IsProcessPlateVisible(const IXoUnknown* item, TDXColorFamily plate)
{
    if (const auto management = UtilsBoss::QueryUtils<IColorManagementUtils>(); management && management->IsOff())
        return plate == TDXColorFamily::kLab;
    if (const InterfacePtr<IItemColorSettings> settings{item})
        return settings->GetProfileSource(plate) != ProfileSource::kDocument;
    const auto policies = QueryPreferences<IColorPolicy>(GetDataBase(item));
    return !policies || policies->UsesEmbeddedProfiles(plate);
}

void ApplyProcessPlateVisibility(const IXoUnknown* item, NEXContainerHandle enginePort)
{
    PerColorFamily<bool> hidden{};
    for (size_t plate = 0; plate < hidden.size(); ++plate)
        hidden[plate] = !IsProcessPlateVisible(item, static_cast<TDXColorFamily>(plate));
    // The array is indexed by the enum's values; all false means nothing is hidden, and the port
    // is left alone.
    if (hidden != PerColorFamily<bool>{})
        UtilsBoss::QueryUtils<IPortColorUtils>()->IgnoreEmbeddedProfiles(enginePort, hidden);
}
