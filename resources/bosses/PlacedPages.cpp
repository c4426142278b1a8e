/*
 * Registers the placed page item, the commands that import and cascade pages, the document file
 * handler, and what the session, workspace, documents, utilities and links need for them. One
 * implementation of the import options serves four bosses: the item, the import command, the
 * command that sets options, and the session workspace.
 */
#include "components/pageitems/eps/pagewell/PagewellID.h"
#include "host/core/BossTable.h"
#include "plugin/ImplementationID.h"
#include "sdk/commands/CancelledWork.h"
#include "sdk/document/DocumentID.h"
#include "sdk/drawing/DrawingID.h"
#include "sdk/links/LinkID.h"
#include "sdk/placing/PlaceGunID.h"
#include "sdk/placing/PlacingID.h"

// The item takes its display information, scrap and cache hints from the EPS implementations, but
// has its own shape, page name, font names and in-memory cache. The cascade command holds its
// input in plain host data: a file, an item reference, points and integers. Its flag for cancelled
// work is ordinary Boolean data under an interface ID of its own. Links receive their nested flags
// here and their linked name in EPSItem.cpp, so the rows of one boss can come from several tables.
static const BossTable kBosses{
    Boss(kPagewellPageItemBoss, kPlacedContentItemBoss,
         {{IID_ISHAPE, kPagewellPageItemShapeImpl},
          {IID_IEPSDISPLAYINFO, kEPSDisplayInfoImpl},
          {IID_IIMPORTDOCOPTIONS, kImportDocOptionsImpl},
          {IID_IPLACEBEHAVIOR, kPagewellDocPlaceBehaviorImpl},
          {IID_ISCRAPITEM, kEPSItemScrapImpl},
          {IID_IPAGEITEMNAME, kPWDCPageNameImpl},
          {IID_IFONTNAMES, kPWDCFontNamesImpl},
          {IID_ICOPYABLEINMEMORYCACHE, kPWDCCopyableInMemoryCacheImpl},
          {IID_ICACHEHINTS, kEPSCacheHintsImpl}}),
    Boss(kImportDocCmdBoss, {{IID_ICOMMAND, kImportDocCmdImpl},
                             {IID_IIMPORTFILECMDDATA, Host("ImportFileCmdData")},
                             {IID_IIMPORTDOCOPTIONS, kImportDocOptionsImpl},
                             {IID_IBOOLDATA, Host("BoolData")}}),
    Boss(kSetImportDocOptionsCmdBoss, {{IID_ICOMMAND, kSetImportDocOptionsCmdImpl},
                                       {IID_IIMPORTDOCOPTIONS, kImportDocOptionsImpl},
                                       {IID_ILAYEROPTIONS, Host("LayerOptionsData")}}),
    Boss(kCascadePlacePagewellDocCmdBoss, {{IID_ICOMMAND, kCascadePlacePagewellDocCmdImpl},
                                           {IID_IIMPORTFILECMDDATA, Host("ImportFileCmdData")},
                                           {IID_IUIDREFDATA, Host("UIDRefData")},
                                           {IID_IPOINTLISTDATA, Host("PointListData")},
                                           {IID_IINTLISTDATA, Host("IntListData")},
                                           {IID_IKEEPSCANCELLEDWORK, Host("BoolData")}}),
    Boss(kPlacedPageDocFileHandlerBoss, {{IID_IDOCFILEHANDLER, kPlacedPageDocFileHandlerImpl}}),
    AddTo(kSessionBoss,
          {{IID_IOPENDOCCOPY, kOpenDocCopyImpl}, {IID_IPWDCAPPLICATIONOBSERVER, kPWDCApplicationObserverImpl}}),
    AddTo(kSessionWorkspaceBoss, {{IID_IIMPORTDOCOPTIONS, kImportDocOptionsImpl}}),
    AddTo(kUtilsBoss, {{IID_IIMPORTDOCUTILS, kImportDocUtilsImpl}}),
    AddTo(kDocumentBoss, {{IID_IPLACEDPWDCLINKSOBSERVER, kPlacedPWDCLinksObserverImpl}}),
    AddTo(kLinkBoss, {{IID_INESTEDLINKFLAGS, Host("IntData")}}),
};
