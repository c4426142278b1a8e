#include "components/pageitems/eps/EPSID.h"
#include "host/core/BossTable.h"

static const BossTable kBosses{
    AddTo(kSessionWorkspaceBoss, {{IID_IEPSPREFERENCES, kSessionEPSPreferencesImpl}}),
    CommandBoss(kSetEPSPrefsCmdBoss, kSetEPSPrefsCmdImpl, {IID_IEPSPREFSCMDDATA, kEPSPrefsCmdDataImpl}),
};
