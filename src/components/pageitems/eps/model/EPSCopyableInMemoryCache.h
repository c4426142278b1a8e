/*
 * Hands the display info of one item to another through `IEPSDisplayInfo`. `CopyInMemoryCache`
 * does not test its source, so `CanCopyInMemoryCache` is where both sides must have the interface
 * and the source a display list port.
 */
#pragma once

#include "components/pageitems/eps/display/IEPSDisplayInfo.h"
#include "sdk/document/PageItemData.h"

/// Shares the display cache of any item that has drawn.
class EPSCopyableInMemoryCache : public CXoUnknown<ICopyableInMemoryCache> {
public:
    using CXoUnknown::CXoUnknown;

    void CopyInMemoryCache(const IXoUnknown* other) override
    {
        if (const InterfacePtr<IEPSDisplayInfo> own{this})
            own->CopyFrom(InterfacePtr<IEPSDisplayInfo>(other));
    }

    bool CanCopyInMemoryCache(const IXoUnknown* other) const override
    {
        const InterfacePtr<IEPSDisplayInfo> source(other);
        return HasInterface(this, IID_IEPSDISPLAYINFO) && source && source->GetDisplayListPort();
    }
};
