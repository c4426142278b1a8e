#pragma once

#include "enginebinding/CTDXEPSClient.h"
#include "sdk/drawing/IShape.h"

/// An EPS client that plays a shape: it points the host port at the engine's port and has the shape draw again.
class GenericEPSImageClient : public TDXEPSClient {
public:
    /// The shape and the graphics data must outlive the client.
    GenericEPSImageClient(IShape* shape, GraphicsData* data, int32_t flags, uint32_t type)
        : TDXEPSClient(type), fShape(shape), fData(data), fFlags(flags)
    {
    }

    bool PlayArtwork(CTDXPort port) override { return Play(port, true); }
    bool PlayEPS(CTDXGStatePort& port) override { return Play(port, false); }

protected:
    /// Draws the item, as artwork or as PostScript; false when it could not.
    virtual bool DrawItem(GraphicsData* data, int32_t flags, bool asArtwork) = 0;
    InterfacePtr<IShape> QueryShape() const { return InterfacePtr<IShape>::Share(fShape); }

private:
    bool Play(const CTDXPort& port, bool asArtwork);

    IShape* fShape;
    GraphicsData* fData;
    int32_t fFlags;
};
