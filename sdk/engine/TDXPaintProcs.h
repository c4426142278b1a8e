// Images, paths and paints.
#pragma once

#include "sdk/engine/EngineTypes.h"
#include "sdk/engine/NEXProc.h"

/// Pixels in the caller's memory, of a colour space without a profile.
struct TDXPixelRecord {
    TDXIntRect bounds;
    uint8_t* pixels = nullptr;
    size_t rowBytes = 0;
    TDXColorFamily family = TDXColorFamily::kRGB;
    int32_t bitsPerPixel = 24;
};

/// 32 bits for each RGB pixel, and 40 for each CMYK pixel, are 8-bit samples with opacity first.
struct TDXImageProcs {
    static constexpr char kName[] = "TDXImageInterface";
    NEX_PROC(NewImage, "TDXNewImage",
             NEXErrorHandle(NEXContainerHandle space, const TDXIntRect& bounds, int32_t bitsPerPixel, size_t rowBytes,
                            NEXContainerHandle sharedBuffer, NEXContainerHandle*));
    NEX_PROC(NewAlloc, "TDXNewImageAlloc",
             NEXErrorHandle(NEXContainerHandle space, const TDXIntRect& bounds, int32_t bitsPerPixel,
                            NEXContainerHandle*));
    NEX_PROC(NewImageFromRecord, "TDXNewImageFromRecord", NEXErrorHandle(const TDXPixelRecord&, NEXContainerHandle*));
    NEX_PROC(GetBounds, "TDXImageGetBounds", NEXErrorHandle(NEXContainerHandle, TDXIntRect*));
    NEX_PROC(GetBitsPerPixel, "TDXImageGetBitsPerPixel", NEXErrorHandle(NEXContainerHandle, int32_t*));
    NEX_PROC(GetColorSpace, "TDXImageGetColorSpace", NEXErrorHandle(NEXContainerHandle, NEXContainerHandle*));
    NEX_PROC(Resample, "TDXImageResample",
             NEXErrorHandle(NEXContainerHandle, int32_t width, int32_t height, NEXContainerHandle*));
    NEX_PROC(Convert, "TDXImageConvert",
             NEXErrorHandle(NEXContainerHandle, NEXContainerHandle space, NEXContainerHandle*));
};

struct TDXPathProcs {
    static constexpr char kName[] = "TDXPathInterface";
    NEX_PROC(GetBounds, "TDXPathGetBounds", NEXErrorHandle(NEXContainerHandle, TDXRect*));
};

/// How the vertices of a mesh are packed, as in a PostScript shading.
struct TDXMeshPacking {
    int32_t bitsPerCoordinate = 0;
    int32_t bitsPerComponent = 0;
    int32_t bitsPerFlag = 0;
    /// The lowest and highest value of x, of y and of each colour component.
    std::span<const float> decode;
};

struct TDXDataSourceProcs {
    static constexpr char kName[] = "TDXDataSourceInterface";
    NEX_PROC(NewStreamMeshDataSource, "TDXNewStreamMeshDataSource",
             NEXErrorHandle(NEXContainerHandle stream, const TDXMeshPacking&, NEXContainerHandle*));
};

/// What every kind of shading has.
struct TDXShadingRecord {
    NEXContainerHandle colorSpace = nullptr;
    NEXContainerHandle functionList = nullptr;
    /// Maps the geometry into the paint's space.
    TDXMatrix matrix;
    /// One value for each component of the colour around the geometry; null for none.
    const float* background = nullptr;
    std::optional<TDXRect> bounds;
    bool antiAlias = false;
};

struct TDXPaintProcs {
    static constexpr char kName[] = "TDXPaintInterface";
    NEX_PROC(NewConstantServer, "TDXNewConstantServer",
             NEXErrorHandle(NEXContainerHandle space, std::span<const float> components, NEXContainerHandle*));
    NEX_PROC(NewImageServer, "TDXNewImageServer",
             NEXErrorHandle(NEXContainerHandle image, const TDXMatrix&, NEXContainerHandle*));
    NEX_PROC(NewFunctionShadingServer, "TDXNewFunctionShadingServer",
             NEXErrorHandle(const TDXShadingRecord&, const TDXFunctionGeometry&, NEXContainerHandle*));
    NEX_PROC(NewAxialShadingServer, "TDXNewAxialShadingServer",
             NEXErrorHandle(const TDXShadingRecord&, const TDXAxialGeometry&, NEXContainerHandle*));
    NEX_PROC(NewRadialShadingServer, "TDXNewRadialShadingServer",
             NEXErrorHandle(const TDXShadingRecord&, const TDXRadialGeometry&, NEXContainerHandle*));
    NEX_PROC(NewMeshShadingServer, "TDXNewMeshShadingServer",
             NEXErrorHandle(const TDXShadingRecord&, int32_t type, NEXContainerHandle dataSource, bool usesFunctions,
                            NEXContainerHandle*));
    NEX_PROC(NewEPSServer, "TDXNewEPSServer",
             NEXErrorHandle(NEXContainerHandle epsContainer, const TDXIntRect& bounds, NEXContainerHandle*));
};
