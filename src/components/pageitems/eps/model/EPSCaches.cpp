// What the host may do with the display caches of the items.
#include "components/pageitems/eps/display/IEPSDisplayInfo.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/document/PageItemData.h"

namespace {

class EPSCopyableInMemoryCache final : public CXoUnknown<ICopyableInMemoryCache> {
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

class EPSCacheHints final : public CCacheHints {
public:
    explicit EPSCacheHints(IControllingUnknown* boss) : CCacheHints(boss, /*cacheable=*/true) {}

    int32_t GetRebuildCost() const override { return 6; }
    int32_t GetMemoryCost() const override { return 2; }
    bool MustStayCached() const override { return false; }
};

} // namespace

REGISTER_IMPLEMENTATION(EPSCopyableInMemoryCache, kEPSCopyableInMemoryCacheImpl);
REGISTER_IMPLEMENTATION(EPSCacheHints, kEPSCacheHintsImpl);
