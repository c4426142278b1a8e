#pragma once

#include "sdk/objects/IXoUnknown.h"
#include "sdk/selection/SelectionID.h"

/// What the user works on.
class IHostContextUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IHOSTCONTEXTUTILS;

    /// The abstract selection of the front view, without a reference; null when there is none.
    virtual IXoUnknown* GetActiveContext() const = 0;
    /// Null when no document is open.
    virtual IDataBase* GetFrontDocument() const = 0;
};
