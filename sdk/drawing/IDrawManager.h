#pragma once

#include "sdk/drawing/DrawingID.h"
#include "sdk/objects/IXoUnknown.h"

class GraphicsData;

/// Runs one drawing, and knows whether it has been broken off. Make one from `kDrawManagerBoss`.
class IDrawManager : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IDRAWMANAGER;

    /// Draws the page's items on visible layers, in the page's coordinates. False when it was interrupted.
    virtual bool DrawPage(const UIDRef& page, GraphicsData* data, int32_t flags) = 0;

    /// Whether drawing should stop now; a user's cancel interrupts it.
    virtual bool ShouldInterrupt() = 0;
    /// Draws no further items.
    virtual void Interrupt() = 0;
};
