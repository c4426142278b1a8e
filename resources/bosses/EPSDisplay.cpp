/*
 * Adds the drawing interfaces to EPS, PICT and WMF items. Each has a shape of its own, all three
 * share one display information implementation, and only the EPS item gets an observer.
 */
#include "components/pageitems/eps/EPSID.h"
#include "host/core/BossTable.h"
#include "sdk/drawing/DrawingID.h"

static const BossTable kBosses{
    AddTo(kEPSItemBoss,
          {
              {IID_ISHAPE, kEPSShapeImpl},
              {IID_IEPSDISPLAYINFO, kEPSDisplayInfoImpl},
              {IID_IOBSERVER, kEPSColorXFormObserverImpl},
          }),
    AddTo(kPICTItemBoss, {{IID_ISHAPE, kPICTShapeImpl}, {IID_IEPSDISPLAYINFO, kEPSDisplayInfoImpl}}),
    AddTo(kWMFItemBoss, {{IID_ISHAPE, kWMFShapeImpl}, {IID_IEPSDISPLAYINFO, kEPSDisplayInfoImpl}}),
};
