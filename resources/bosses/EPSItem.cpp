#include "components/pageitems/eps/EPSID.h"
#include "host/core/BossTable.h"

static const BossTable kBosses{
    Boss(kEPSItemBoss, {{IID_IEPSATTRIBUTES, kEPSAttributesImpl}, {IID_IEPSTAGTABLE, kEPSTagTableImpl}}),
    Boss(kOPIInfoBoss, {{IID_IOPIINFO, kOPIInfoImpl}}),
    Boss(kDCSInfoBoss, {{IID_IDCSINFO, kDCSInfoImpl}}),
};
