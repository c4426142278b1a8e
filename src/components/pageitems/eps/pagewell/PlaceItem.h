#pragma once

#include "components/pageitems/eps/pagewell/IImportDocOptions.h"
#include "sdk/session/ISession.h"
#include "sdk/sources/IPlaceOptionsUtils.h"

/// The options of the page that a document's place gun holds; null when it holds none.
inline InterfacePtr<IImportDocOptions> QueryCurrentPlaceOptions(IDataBase* database)
{
    const auto utils = UtilsBoss::QueryUtils<IPlaceOptionsUtils>();
    return InterfacePtr<IImportDocOptions>(utils ? utils->GetPlaceItem(database) : UIDRef());
}
