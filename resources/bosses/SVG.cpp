/*
 * Registers the SVG page item, its place provider, the zip streams, the command that adds SVG data
 * to an item, and the import preferences with the command that sets them. Import preferences live
 * on the session workspace, and document preferences on each document.
 */
#include "components/pageitems/eps/EPSID.h"
#include "components/pageitems/svg/SVGID.h"
#include "host/core/BossTable.h"
#include "sdk/document/DocumentID.h"
#include "sdk/drawing/DrawingID.h"
#include "sdk/placing/PlacingID.h"
#include "sdk/swatches/SwatchID.h"

// The item uses the same display information, scrap and ink implementations as PICT and WMF items,
// so a change to those reaches SVG too. The reading and writing zip streams differ in their stream
// implementation and share their data implementation. The command that adds SVG data takes a
// string and a rectangle.
static const BossTable kBosses{
    Boss(kSVGPageItemBoss, kGraphicItemBoss,
         {{IID_ISHAPE, kSVGShapeImpl},
          {IID_IEPSDISPLAYINFO, kEPSDisplayInfoImpl},
          {IID_ISVGATTRIBUTES, kSVGAttributesImpl},
          {IID_ISVGSTREAMDATA, kSVGStreamDataImpl},
          {IID_ISVGBOUNDSDATA, Host("RectData")},
          {IID_IBOOLDATA, Host("BoolData")},
          {IID_IFLATTENERUSAGE, kSVGFlattenerUsageImpl},
          {IID_IFONTNAMES, kSVGFontNamesImpl},
          {IID_ISCRAPITEM, kEPSItemScrapImpl},
          {IID_IINKRESOURCES, kAllProcessInkResourcesImpl}}),
    Boss(kSVGPlaceProviderBoss,
         {{IID_IVQSERVICEPROVIDER, kSVGPlaceServiceImpl}, {IID_IIMPORTPROVIDER, kSVGPlaceProviderImpl}}),
    Boss(kReadZipStreamBoss, {{IID_IXOSTREAM, kReadZipStreamImpl}, {IID_IZIPSTREAMDATA, kZipStreamDataImpl}}),
    Boss(kWriteZipStreamBoss, {{IID_IXOSTREAM, kWriteZipStreamImpl}, {IID_IZIPSTREAMDATA, kZipStreamDataImpl}}),
    Boss(kAddSVGDataToItemCmdBoss, {{IID_ICOMMAND, kAddSVGDataToItemCmdImpl},
                                    {IID_ISTRINGDATA, Host("StringData")},
                                    {IID_IRECTDATA, Host("RectData")}}),
    CommandBoss(kSetSVGImportPrefsCmdBoss, kSetSVGImportPrefsCmdImpl, {IID_ISVGIMPORTPREFS, kSVGImportPrefsImpl}),
    AddTo(kSessionWorkspaceBoss, {{IID_ISVGIMPORTPREFS, kSVGImportPrefsImpl}}),
    AddTo(kDocumentBoss, {{IID_ISVGDOCPREFS, kSVGDocPrefsImpl}}),
    AddTo(kUtilsBoss, {{IID_ISVGUTILS, kSVGUtilsImpl}, {IID_ISVGPLACEPROVIDERFACADE, kSVGPlaceProviderFacadeImpl}}),
};
