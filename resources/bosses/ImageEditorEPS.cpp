/*
 * Adds image data to EPS items and registers an output stream boss together with its data
 * interface.
 */
#include "components/pageitems/eps/EPSID.h"
#include "host/core/BossTable.h"

static const BossTable kBosses{
    AddTo(kEPSItemBoss, {{IID_IRASTRONIXEPSIMAGEDATA, kRastronixEPSImageDataImpl}}),
    Boss(kRXEDataSourceStreamBoss,
         {{IID_IXOSTREAM, kRXEDataSourceStreamImpl}, {IID_IRXEDATASOURCESTREAMDATA, kRXEDataSourceStreamDataImpl}}),
};
