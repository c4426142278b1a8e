/*
 * Wraps an optional host utility; without it, colour management counts as on and scopes do
 * nothing.
 */
#include "sdk/drawing/ColorManagement.h"

#include "sdk/session/ISession.h"

bool IsColorManagementOff()
{
    const auto utils = UtilsBoss::QueryUtils<IColorManagementUtils>();
    return utils && utils->IsOff();
}

ItemColorScope::ItemColorScope(const UIDRef& item, NEXContainerHandle destinationProfile)
    : fUtils(UtilsBoss::QueryUtils<IColorManagementUtils>())
{
    if (fUtils)
        fUtils->BeginItem(item, destinationProfile);
}

ItemColorScope::~ItemColorScope()
{
    // The pointer kept since construction pairs this call with its BeginItem.
    if (fUtils)
        fUtils->EndItem();
}
