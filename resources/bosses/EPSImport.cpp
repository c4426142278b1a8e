/*
 * Registers the place provider for EPS, the import command, and the EPS preferences with the
 * command that sets them.
 */
#include "components/pageitems/eps/EPSID.h"
#include "host/core/BossTable.h"
#include "sdk/images/ImagesID.h"
#include "sdk/links/LinkID.h"
#include "sdk/placing/PlacingID.h"

// The provider and the import command each hold a URI of their own. The preferences live on the
// session workspace, while their command carries the new values in a separate data interface,
// kEPSPrefsCmdDataImpl.
static const BossTable kBosses{
    Boss(kEPSPlaceProviderBoss, {{IID_IVQSERVICEPROVIDER, kEPSPlaceServiceImpl},
                                 {IID_IIMPORTPROVIDER, kEPSPlaceProviderImpl},
                                 {IID_IIMPORTPREVIEW, kEPSImportPreviewImpl},
                                 {IID_IUIDREFDATA, Host("UIDRefData")},
                                 {IID_IURIDATA, Host("URIData")}}),
    Boss(kImportEPSCmdBoss, {{IID_ICOMMAND, kImportEPSCmdImpl},
                             {IID_IIMPORTEPSCMDDATA, kImportEPSCmdDataImpl},
                             {IID_IBOOLDATA, Host("BoolData")},
                             {IID_IURIDATA, Host("URIData")}}),

    AddTo(kSessionWorkspaceBoss, {{IID_IEPSPREFERENCES, kSessionEPSPreferencesImpl}}),
    CommandBoss(kSetEPSPrefsCmdBoss, kSetEPSPrefsCmdImpl, {IID_IEPSPREFSCMDDATA, kEPSPrefsCmdDataImpl}),
};
