// What the host may do with the display caches of the items.
#include "components/pageitems/eps/model/EPSCopyableInMemoryCache.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/document/PageItemData.h"

namespace {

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
