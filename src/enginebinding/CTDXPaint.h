#pragma once

#include "enginebinding/CNEXStream.h"
#include "enginebinding/CTDXImage.h"

/// The packed vertices of a mesh shading.
class CTDXDataSource : public NEXInterfaceWrapper<TDXDataSourceProcs> {
public:
    using NEXWrapper::NEXWrapper;

    /// Takes the stream's bytes from its start.
    static CTDXDataSource NewStreamMeshDataSource(const CNEXPositionableStream& stream, const TDXMeshPacking& packing)
    {
        return NEXNew<CTDXDataSource>(&TDXDataSourceProcs::NewStreamMeshDataSource, stream.Get(), packing);
    }
};

/// What a path is painted with. A constant or a shading without a colour space is empty.
class CTDXPaint : public NEXInterfaceWrapper<TDXPaintProcs> {
public:
    using Procs = TDXPaintProcs;
    using NEXWrapper::NEXWrapper;

    static CTDXPaint NewConstantServer(const CTDXColorSpace& space, std::span<const float> components)
    {
        return NEXNew<CTDXPaint>(&Procs::NewConstantServer, space.Get(), components);
    }
    /// Shows the image once; `matrix` maps its bounds into the paint's space.
    static CTDXPaint NewImageServer(const CTDXImage& image, const TDXMatrix& matrix)
    {
        return NEXNew<CTDXPaint>(&Procs::NewImageServer, image.Get(), matrix);
    }
    static CTDXPaint NewFunctionShadingServer(const TDXShadingRecord& shading, const TDXFunctionGeometry& geometry)
    {
        return NEXNew<CTDXPaint>(&Procs::NewFunctionShadingServer, shading, geometry);
    }
    static CTDXPaint NewAxialShadingServer(const TDXShadingRecord& shading, const TDXAxialGeometry& geometry)
    {
        return NEXNew<CTDXPaint>(&Procs::NewAxialShadingServer, shading, geometry);
    }
    static CTDXPaint NewRadialShadingServer(const TDXShadingRecord& shading, const TDXRadialGeometry& geometry)
    {
        return NEXNew<CTDXPaint>(&Procs::NewRadialShadingServer, shading, geometry);
    }
    /// `type` is the PostScript shading type: 4, 6 or 7. With `usesFunctions` a vertex holds one argument of the
    /// shading's functions in place of a colour.
    static CTDXPaint NewMeshShadingServer(const TDXShadingRecord& shading, int32_t type, const CTDXDataSource& data,
                                          bool usesFunctions)
    {
        return NEXNew<CTDXPaint>(&Procs::NewMeshShadingServer, shading, type, data.Get(), usesFunctions);
    }
    /// Painting with it calls the client of a `CTDXEPSClient` back, to draw its artwork inside `bounds`.
    static CTDXPaint NewEPSServer(const CNEXContainerRef& epsClient, const TDXIntRect& bounds)
    {
        return NEXNew<CTDXPaint>(&Procs::NewEPSServer, epsClient.Get(), bounds);
    }
};
