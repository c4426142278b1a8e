/*
 * Registers the EPS, PICT and WMF items on top of the graphic item, with the bosses for OPI and
 * DCS information and the command that deletes an EPS item.
 */
#include "components/pageitems/eps/EPSID.h"
#include "host/core/BossTable.h"
#include "sdk/document/DocumentID.h"
#include "sdk/links/LinkID.h"
#include "sdk/swatches/SwatchID.h"

// PICT and WMF items share this list, so a row added here reaches both. It has no tag table,
// visitor helper, swatch references or font names, which the EPS item has. It must stand above
// kBosses, which reads it while being initialised.
static const std::vector<InterfaceRow> kPictureRows{{IID_IEPSATTRIBUTES, kEPSAttributesImpl},
                                                    {IID_ISCRAPITEM, kEPSItemScrapImpl},
                                                    {IID_IINKRESOURCES, kAllProcessInkResourcesImpl},
                                                    {IID_ICOPYABLEINMEMORYCACHE, kEPSCopyableInMemoryCacheImpl},
                                                    {IID_ICACHEHINTS, kEPSCacheHintsImpl}};

// No item gets its shape here; EPSDisplay.cpp adds that.
static const BossTable kBosses{
    Boss(kEPSItemBoss, kGraphicItemBoss,
         {{IID_IEPSATTRIBUTES, kEPSAttributesImpl},
          {IID_IEPSTAGTABLE, kEPSTagTableImpl},
          {IID_ISCRAPITEM, kEPSItemScrapImpl},
          {IID_IVISITORHELPER, kEPSItemVisitorHelperImpl},
          {IID_IINKRESOURCES, kEPSItemInkResourcesImpl},
          {IID_ISWATCHREFERENCEDATA, kEPSSwatchReferenceDataImpl},
          {IID_IFONTNAMES, kEPSFontNamesImpl},
          {IID_ICOPYABLEINMEMORYCACHE, kEPSCopyableInMemoryCacheImpl},
          {IID_ICACHEHINTS, kEPSCacheHintsImpl}}),
    Boss(kPICTItemBoss, kGraphicItemBoss, kPictureRows),
    Boss(kWMFItemBoss, kGraphicItemBoss, kPictureRows),
    Boss(kOPIInfoBoss, {{IID_IOPIINFO, kOPIInfoImpl}}),
    Boss(kDCSInfoBoss, {{IID_IDCSINFO, kDCSInfoImpl}}),
    Boss(kDeleteEPSItemCmdBoss, {{IID_ICOMMAND, kDeleteEPSItemCmdImpl}}),
    AddTo(kLinkBoss, {{IID_ILINKEDNAME, Host("StringData")}}),
};
