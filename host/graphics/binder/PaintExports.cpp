/*
 * Exports the procedures that make images, mesh data and paints, and those that answer questions
 * about images and paths. Images are laid over shared buffers, over a caller's pixels or over
 * memory of their own. The shading rows all end in `ShadingPaint`, which joins a geometry with the
 * colour space, functions and background of a record. Mesh data is first read from a stream into a
 * source object, from which mesh paints are then made.
 */
#include "host/graphics/Path.h"
#include "host/graphics/binder/EPSContainer.h"
#include "host/graphics/binder/EngineList.h"
#include "host/graphics/binder/Serve.h"
#include "host/graphics/binder/SharedBuffer.h"
#include "sdk/engine/TDXPaintProcs.h"
#include "sdk/support/CheckedMath.h"

namespace {

Ref<Image> ImageOverBuffer(const ImageFormat& format, size_t rowBytes, SharedBuffer& buffer)
{
    // The height is taken in 64 bits, so that extreme bounds cannot overflow. With 100 bytes a
    // row, top 10 and bottom 60, the buffer needs 5000 bytes. A product that overflows is refused
    // like one that is too large.
    const auto size = CheckedMultiply(rowBytes, int64_t{format.bounds.bottom} - format.bounds.top);
    if (!size || *size > buffer.bytes.size())
        throw GraphicsError("the buffer is too small for the image");
    return Image::Over(format, buffer.bytes.data(), rowBytes, &buffer);
}

void ExportImages(Binder& binder)
{
    TDXImageProcs procs;
    Serve(procs.NewImage,
          [](ColorSpace& space, const TDXIntRect& bounds, int32_t bitsPerPixel, size_t rowBytes, SharedBuffer& buffer) {
              return ImageOverBuffer(ImageFormat::OfDepth(&space, bounds, bitsPerPixel), rowBytes, buffer);
          });
    Serve(procs.NewAlloc, [](ColorSpace& space, const TDXIntRect& bounds, int32_t bitsPerPixel) {
        return Image::Allocate(ImageFormat::OfDepth(&space, bounds, bitsPerPixel));
    });
    Serve(procs.NewImageFromRecord, [](const TDXPixelRecord& record) {
        // The record brings bare pixels with no engine object behind them, hence null where
        // `ImageOverBuffer` passes its buffer.
        return Image::Over(ImageFormat::OfDepth(ColorSpace::Device(record.family), record.bounds, record.bitsPerPixel),
                           record.pixels, record.rowBytes, nullptr);
    });
    Serve(procs.GetBounds, [](Image& image) { return image.Bounds(); });
    Serve(procs.GetBitsPerPixel, [](Image& image) { return image.Format().BitsPerPixel(); });
    Serve(procs.GetColorSpace, [](Image& image) { return image.Space(); });
    Serve(procs.Resample, [](Image& image, int32_t width, int32_t height) { return image.Resampled(width, height); });
    Serve(procs.Convert, [](Image& image, ColorSpace& space) { return image.Converted(&space); });
    binder.Export(procs);
}

void ExportPaths(Binder& binder)
{
    TDXPathProcs procs;
    Serve(procs.GetBounds, [](Path& path) { return path.Bounds(); });
    binder.Export(procs);
}

// A mesh read in full, but still without its type, which `MeshPaint` sets.
struct MeshDataSource final : EngineObject {
    MeshGeometry mesh;
};

Ref<MeshDataSource> ReadMesh(PositionableStream& stream, const TDXMeshPacking& packing)
{
    const auto source = MakeRef<MeshDataSource>();
    MeshGeometry& mesh = source->mesh;
    mesh.bitsPerCoordinate = packing.bitsPerCoordinate;
    mesh.bitsPerComponent = packing.bitsPerComponent;
    mesh.bitsPerFlag = packing.bitsPerFlag;
    // Pairs of low and high become ranges, so 10 values give 5; an odd last value is left out.
    // Adding 1 to `low`, rather than taking it from the size, keeps an empty list from wrapping
    // around.
    for (size_t low = 0; low + 1 < packing.decode.size(); low += 2)
        mesh.decode.push_back({packing.decode[low], packing.decode[low + 1]});

    // The data is taken from the start of the stream, wherever its position was.
    stream.Rewind();
    std::array<uint8_t, 4096> block;
    // A short block does not end the loop, only a count of 0 does. Afterwards the source no longer
    // needs the stream.
    while (const size_t count = stream.Read(block))
        mesh.data.insert(mesh.data.end(), block.begin(), block.begin() + count);
    return source;
}

void ExportDataSources(Binder& binder)
{
    TDXDataSourceProcs procs;
    Serve(procs.NewStreamMeshDataSource,
          [](PositionableStream& stream, const TDXMeshPacking& packing) { return ReadMesh(stream, packing); });
    binder.Export(procs);
}

/// Null without a colour space.
Ref<Paint> ShadingPaint(const TDXShadingRecord& record, decltype(Shading::geometry) geometry, bool usesFunctions = true)
{
    // A handle of another kind counts as no colour space too. The caller then gets a null paint
    // without an error.
    auto* const space = FromHandle<ColorSpace>(record.colorSpace);
    if (!space)
        return nullptr;
    Shading shading{.geometry = std::move(geometry),
                    .space = space,
                    .matrix = record.matrix,
                    .bounds = record.bounds,
                    .antiAlias = record.antiAlias};
    // A missing function list throws here, so callers whose colours come without functions must
    // pass false; the list is then not looked at.
    if (usesFunctions)
        shading.functions = RequireHandle<EngineList<Function>>(record.functionList).items;
    // The record gives no length: the array must hold one value for each component of the colour
    // space, such as 3 for RGB.
    if (record.background)
        shading.background.assign(record.background, record.background + space->ComponentCount());
    return MakeRef<Paint>(std::move(shading));
}

// One lambda for each geometry, without captures as `Serve` requires. `usesFunctions` stays true,
// so these shadings must have a function list.
template <class Geometry>
constexpr auto kNewShading =
    [](const TDXShadingRecord& record, const Geometry& geometry) { return ShadingPaint(record, geometry); };

// Takes the mesh by value, because its source may serve further paints and must not change.
Ref<Paint> MeshPaint(const TDXShadingRecord& record, int32_t type, MeshGeometry mesh, bool usesFunctions)
{
    constexpr size_t kRangesWithFunctions = 3;
    mesh.type = type;
    // Colours that come from functions need no range for each component: of the five ranges of an
    // RGB mesh, the first three stay.
    if (usesFunctions)
        mesh.decode.resize(kRangesWithFunctions);
    return ShadingPaint(record, std::move(mesh), usesFunctions);
}

void ExportPaints(Binder& binder)
{
    TDXPaintProcs procs;
    // The colour space is a pointer, so that a null handle gives a null paint and not an error.
    Serve(procs.NewConstantServer, [](ColorSpace* space, std::span<const float> components) {
        return space ? Paint::Solid(space, {components.begin(), components.end()}) : nullptr;
    });
    Serve(procs.NewImageServer, [](Image& image, const TDXMatrix& matrix) {
        return MakeRef<Paint>(ImagePattern{&image, matrix});
    });
    Serve(procs.NewFunctionShadingServer, kNewShading<TDXFunctionGeometry>);
    Serve(procs.NewAxialShadingServer, kNewShading<TDXAxialGeometry>);
    Serve(procs.NewRadialShadingServer, kNewShading<TDXRadialGeometry>);
    Serve(procs.NewMeshShadingServer,
          [](const TDXShadingRecord& record, int32_t type, MeshDataSource& source, bool usesFunctions) {
              return MeshPaint(record, type, source.mesh, usesFunctions);
          });
    Serve(procs.NewEPSServer, [](EPSContainer& container, const TDXIntRect& bounds) {
        return MakeRef<Paint>(Ref<PaintClient>(MakeRef<EPSPaintClient>(&container, bounds)));
    });
    binder.Export(procs);
}

const BinderExports kExports([](Binder& binder) {
    for (const auto exportTable : {ExportImages, ExportPaths, ExportDataSources, ExportPaints})
        exportTable(binder);
});

} // namespace
