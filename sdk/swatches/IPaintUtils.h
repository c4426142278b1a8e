#pragma once

#include "sdk/document/GraphicAttributes.h"
#include "sdk/engine/EngineHandle.h"
#include "sdk/swatches/SwatchID.h"

class IGraphicsPort;

inline constexpr XoIID IID_IPAINTUTILS{90888};

/// Between the engine's paints and a document's swatches.
class IPaintUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IPAINTUTILS;

    /// False for a linear or radial gradient: its swatch serves any place, and the caller says where it lies.
    virtual bool SwatchKeepsMatrix(NEXContainerHandle paint) const = 0;
    /// The swatch that paints like the paint, which is added when there is none, with `placement` as given. No swatch
    /// for null, and for a paint that is neither a colour nor a shading.
    virtual GraphicAttributes::Paint FindOrAddSwatch(IDataBase* database, NEXContainerHandle paint,
                                                     const XoMatrix& placement) = 0;
    /// Makes a swatch the port's paint; `placement` maps a gradient into user space. False when it paints nothing.
    virtual bool SetPortPaint(IGraphicsPort* port, const UIDRef& swatch, XoReal tint,
                              const XoMatrix& placement) const = 0;
};
