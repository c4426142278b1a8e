#pragma once

#include "enginebinding/NEXWrapper.h"
#include "sdk/engine/TDXPaintProcs.h"

/// A path that the host has built and the plug-in keeps.
class CTDXPath : public NEXInterfaceWrapper<TDXPathProcs> {
public:
    using NEXWrapper::NEXWrapper;

    /// The bounds of all points, control points too.
    TDXRect GetBounds() const { return Ask(&TDXPathProcs::GetBounds); }
};
