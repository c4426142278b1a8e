/*
 * Rebuilds a paint of the PostScript library as one of the graphics engine. ConvertVRNPaint sends
 * shadings to ConvertShading and makes everything else a constant paint in the space that
 * ConvertSpace finds. An empty result from a helper means that there is no counterpart: for a
 * plain colour this leads to black, for a shading to an empty paint.
 */
#include "components/pageitems/eps/import/ConvertVRNPaint.h"

#include "sdk/postscript/EngineConversion.h"

namespace {

/// Empty unless the description is gray, RGB or CMYK.
CTDXColorSpace ConvertDeviceSpace(const VRNColorDescription* color)
{
    // The range test needs gray, RGB and CMYK to be neighbouring values, with gray the lowest and
    // CMYK the highest.
    if (!color || color->kind < VRNColorKind::kGray || color->kind > VRNColorKind::kCMYK)
        return {};
    // The library and the engine number these three alike.
    return CTDXColorSpace::NewBaseColorSpace(static_cast<TDXColorFamily>(color->kind));
}

/// Empty unless the description is a device space or one of inks.
CTDXColorSpace ConvertSpace(const VRNColorDescription* color)
{
    // The check for colorants protects front(), which needs at least one name. A separation
    // without any falls through to the device spaces, where it comes back empty.
    if (color && color->kind == VRNColorKind::kSeparation && !color->colorants.empty()) {
        return CTDXColorSpace::NewSeparation2ColorSpace(color->colorants.front(), ConvertDeviceSpace(color->base),
                                                        CTDXFunction(color->tintTransform));
    }
    if (color && color->kind == VRNColorKind::kDeviceN) {
        return CTDXColorSpace::NewDeviceNColorSpace(color->colorants, ConvertDeviceSpace(color->base),
                                                    CTDXFunction(color->tintTransform));
    }
    return ConvertDeviceSpace(color);
}

TDXRange RangeOf(const VRNGradient& gradient)
{
    return {gradient.domain[0], gradient.domain[1]};
}

TDXFunctionGeometry FunctionGeometry(const VRNFunctionShading& shading)
{
    const auto& domain = shading.domain;
    return {ToEngine(shading.matrix), {domain[0], domain[1]}, {domain[2], domain[3]}};
}

TDXAxialGeometry AxialGeometry(const VRNGradient& gradient)
{
    return {ToEngine(gradient.start), ToEngine(gradient.end), RangeOf(gradient), gradient.extendStart,
            gradient.extendEnd};
}

TDXRadialGeometry RadialGeometry(const VRNGradient& gradient)
{
    return {ToEngine(gradient.start), gradient.startRadius, ToEngine(gradient.end), gradient.endRadius,
            RangeOf(gradient),        gradient.extendStart, gradient.extendEnd};
}

// The engine gets a memory stream of its own, filled from the start of the mesh data, whatever
// position that stream was left at.
CTDXDataSource ConvertMeshData(const VRNMesh& mesh)
{
    const auto copy = CNEXPositionableStream::NewPositionableMemoryStream();
    if (!copy || !mesh.data)
        return {};
    std::array<uint8_t, 512> block;
    // Starts above 0 only so that the loop is entered; from then on it holds what the last read
    // delivered, and 0 ends the loop.
    uint32_t count = block.size();
    for (VRNStatus status = mesh.data->Seek(0); status == kVRNSuccess && count > 0;) {
        // Read changes the count, so the full block size must be set again each time. With full
        // reads, 1200 bytes arrive as 512, 512 and 176, and the next read gives 0.
        count = block.size();
        status = mesh.data->Read(block.data(), count);
        copy.Write(std::span(block).first(count));
    }
    return CTDXDataSource::NewStreamMeshDataSource(copy, {.bitsPerCoordinate = mesh.bitsPerCoordinate,
                                                          .bitsPerComponent = mesh.bitsPerComponent,
                                                          .bitsPerFlag = mesh.bitsPerFlag,
                                                          .decode = mesh.decode});
}

CTDXPaint ConvertShading(const VRNShading& shading, const CTDXColorSpace& space)
{
    const auto functions = CTDXFunctionList::NewFunctionList();
    // A shading cannot fall back to another space, since its functions yield components for this
    // one.
    if (!space || !functions)
        return {};
    for (const NEXContainerHandle function : shading.functions)
        functions.AddFunction(CTDXFunction(function));
    // The record holds plain handles, so the space and the function list have to stay alive until
    // the paint has been made. Bounds that are not given stay unset, which differs from an empty
    // rectangle.
    const TDXShadingRecord record{.colorSpace = space.Get(),
                                  .functionList = functions.Get(),
                                  .matrix = ToEngine(shading.matrix),
                                  .background = shading.background,
                                  .bounds = shading.bounds ? std::optional(ToEngine(*shading.bounds)) : std::nullopt,
                                  .antiAlias = shading.antiAlias};

    switch (shading.type) {
    case VRNShadingType::kFunctionBased:
        return CTDXPaint::NewFunctionShadingServer(record, FunctionGeometry(shading.functionBased));
    case VRNShadingType::kAxial:
        return CTDXPaint::NewAxialShadingServer(record, AxialGeometry(shading.gradient));
    case VRNShadingType::kRadial:
        return CTDXPaint::NewRadialShadingServer(record, RadialGeometry(shading.gradient));
    // The three mesh kinds differ here only in the type number, which is passed on unchanged; the
    // enumerators must therefore keep the engine's numbering.
    case VRNShadingType::kFreeFormMesh:
    case VRNShadingType::kCoonsMesh:
    case VRNShadingType::kTensorMesh:
        if (const CTDXDataSource data = ConvertMeshData(shading.mesh)) {
            return CTDXPaint::NewMeshShadingServer(record, static_cast<int32_t>(shading.type), data,
                                                   shading.mesh.usesFunctions);
        }
        return {};
    default:
        return {};
    }
}

} // namespace

CTDXPaint ConvertVRNPaint(const VRNPaint& paint)
{
    // The shading's own colours are expressed in the base space of the paint's colour, not in the
    // paint's colour itself.
    if (paint.color && paint.color->kind == VRNColorKind::kShading)
        return paint.shading ? ConvertShading(*paint.shading, ConvertSpace(paint.color->base)) : CTDXPaint();
    if (const CTDXColorSpace space = ConvertSpace(paint.color))
        return CTDXPaint::NewConstantServer(space, paint.components);
    // Reached, for example, by a separation without colorants or a paint without a colour. The
    // components run cyan, magenta, yellow, black, so only the last is 1.
    constexpr std::array<float, 4> kBlack{0, 0, 0, 1};
    return CTDXPaint::NewConstantServer(CTDXColorSpace::NewBaseColorSpace(TDXColorFamily::kCMYK), kBlack);
}
