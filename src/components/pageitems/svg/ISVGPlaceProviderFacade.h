#pragma once

#include "components/pageitems/svg/SVGID.h"
#include "sdk/placing/IImportProvider.h"

namespace Facade {

/// A utility with the decisions that every road into SVG items shares.
class ISVGPlaceProviderFacade : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISVGPLACEPROVIDERFACADE;

    /// Makes an empty SVG item that is in nothing; `newItem` has no UID after a failure.
    virtual ErrorCode CreateSVGPageItem(IDataBase* database, UIDRef* newItem) = 0;
    /// Whether an svg tag opens near the start of the data, which may be compressed. The stream is left at its start.
    virtual IImportProvider::ImportAbility CanImportStream(IXoStream* stream) = 0;
};

} // namespace Facade
