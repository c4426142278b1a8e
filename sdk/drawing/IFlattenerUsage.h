#pragma once

#include "sdk/drawing/DrawingID.h"
#include "sdk/objects/IXoUnknown.h"

/// On an item that can tell the transparency flattener whether it has work for it.
class IFlattenerUsage : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IFLATTENERUSAGE;

    virtual bool UsesTransparency() const = 0;
};
