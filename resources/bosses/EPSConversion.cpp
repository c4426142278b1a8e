/*
 * Registers the EPS text item, the two commands that set its data and its bounds, the conversion
 * provider, and the EPS image read format. Each command boss pairs the command with one interface
 * that carries its argument: object data for the text, a rectangle for the bounds.
 */
#include "components/pageitems/eps/EPSID.h"
#include "host/core/BossTable.h"
#include "sdk/document/GraphicAttributes.h"
#include "sdk/drawing/DrawingID.h"
#include "sdk/images/ImagesID.h"
#include "sdk/objects/IConversionProvider.h"
#include "sdk/objects/IObjectData.h"

// The embedded EPS item lists DCS information alone, because it builds on kEPSItemBoss, whose rows
// stand in EPSItem.cpp and EPSDisplay.cpp. Image items are only added to here, not defined.
static const BossTable kBosses{
    Boss(kEPSTextItemBoss, kPageItemBoss,
         {{IID_IGEOMETRY, Host("GraphicGeometry")},
          {IID_IGRAPHICBOUNDSDATA, Host("GraphicBoundsData")},
          {IID_IATTRIBUTECACHESTATE, Host("AttributeCacheState")},
          {IID_IEPSATTRIBUTES, kEPSAttributesImpl},
          {IID_IEPSTEXTITEMDATA, kEPSTextItemDataImpl},
          {IID_ISHAPE, kEPSTextItemImpl},
          {IID_IFONTNAMES, kEPSTextItemFontNamesImpl},
          {IID_IVISITORHELPER, kEPSTextItemVisitorHelperImpl}}),
    CommandBoss(kSetEPSTextDataCmdBoss, kSetEPSTextDataCmdImpl, {IID_IOBJECTDATA, Host("ObjectData")}),
    CommandBoss(kSetEPSTextBoundsCmdBoss, kSetEPSTextBoundsCmdImpl, {IID_IRECTDATA, Host("RectData")}),
    Boss(kEPSConversionProviderBoss,
         {{IID_IVQSERVICEPROVIDER, Host("ConversionService")}, {IID_ICONVERSIONPROVIDER, kEPS_ConversionProviderImpl}}),

    Boss(kEmbeddedEPSItemBoss, kEPSItemBoss, {{IID_IDCSINFO, kDCSInfoImpl}}),
    AddTo(kImageItemBoss, {{IID_IOPIINFO, kOPIInfoImpl}}),
    Boss(kEPSImageReadFormatBoss,
         {{IID_IIMAGEREADFORMAT, kEPSImageReadFormatImpl}, {IID_IIMAGEREADFORMATINFO, kEPSImageReadFormatInfoImpl}}),
};
