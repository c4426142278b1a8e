/*
 * Translates a colour space or a brush's paint into the plain structures that a server reads. A
 * colour becomes the description of its space together with its values; a shading becomes a
 * pattern whose base is its colour space, and the overload for its geometry fills in the rest. The
 * structures hold pointers into the describing object and into the source, so they are good only
 * while both live.
 */
#include "host/postscript/PaintDescription.h"

#include "host/postscript/GeometryConversion.h"
#include "host/postscript/ServerStreams.h"

namespace {

VRNColorKind KindOf(const ColorSpace& space)
{
    // Asked before the family, so a gray, RGB or CMYK space that has a profile counts as
    // CIE-based.
    if (space.Profile())
        return VRNColorKind::kCIEBased;
    switch (space.Family()) {
    case TDXColorFamily::kGray:
        return VRNColorKind::kGray;
    case TDXColorFamily::kRGB:
        return VRNColorKind::kRGB;
    case TDXColorFamily::kCMYK:
        return VRNColorKind::kCMYK;
    case TDXColorFamily::kIndexed:
        return VRNColorKind::kIndexed;
    case TDXColorFamily::kSeparation:
        return VRNColorKind::kSeparation;
    case TDXColorFamily::kDeviceN:
        return VRNColorKind::kDeviceN;
    default:
        return VRNColorKind::kCIEBased;
    }
}

template <class Geometry>
VRNGradient GradientOf(const Geometry& geometry)
{
    // Serves axial and radial geometry alike, so the radii are left for the radial overload to
    // set.
    return {.start = ToVRN(geometry.start),
            .end = ToVRN(geometry.end),
            .domain = {geometry.domain.low, geometry.domain.high},
            .extendStart = geometry.extendStart,
            .extendEnd = geometry.extendEnd};
}

} // namespace

ColorDescription::ColorDescription(ColorSpace& space)
{
    for (const std::string& ink : space.Inks())
        fColorants.push_back(ink.c_str());
    // Goes down until a space has no base: an Indexed space over a Separation over CMYK gives
    // three descriptions, each owned by the one above it.
    if (space.Base())
        fBase = std::make_unique<ColorDescription>(*space.Base());
    fDescription = {.kind = KindOf(space),
                    .colorants = fColorants,
                    .base = fBase ? fBase->Get() : nullptr,
                    .tintTransform = space.TintTransform().get(),
                    .engineObject = &space};
}

// A paint that is neither a colour nor a shading keeps what is set here: the tiling pattern's
// description, with no components.
PaintDescription::PaintDescription(const Brush& brush) : fPaint{.color = &fPattern}
{
    if (const auto* color = brush.paint->As<Color>())
        fPaint = {.color = fColor.emplace(*color->space).Get(), .components = color->values};
    else if (const auto* shading = brush.paint->As<Shading>())
        Describe(*shading, brush.matrix);
}

void PaintDescription::Describe(const Shading& shading, const TDXMatrix& paintMatrix)
{
    fPattern = {.kind = VRNColorKind::kShading, .base = fColor.emplace(*shading.space).Get()};
    fPaint.shading = &fShading;
    for (const Ref<Function>& function : shading.functions)
        fFunctions.push_back(function.get());
    // This replaces the whole structure, so it has to come before the geometry's overload adds to
    // it, and after `fFunctions` is complete. An empty background is told as null.
    fShading = {.background = shading.background.empty() ? nullptr : shading.background.data(),
                .bounds = shading.bounds ? std::optional(ToVRN(*shading.bounds)) : std::nullopt,
                .antiAlias = shading.antiAlias,
                .matrix = ToVRN(shading.matrix.Then(paintMatrix)),
                .functions = fFunctions};
    std::visit([&](const auto& geometry) { Describe(geometry); }, shading.geometry);
}

void PaintDescription::Describe(const TDXFunctionGeometry& geometry)
{
    fShading.type = VRNShadingType::kFunctionBased;
    fShading.functionBased = {
        .matrix = ToVRN(geometry.matrix),
        .domain = {geometry.xDomain.low, geometry.xDomain.high, geometry.yDomain.low, geometry.yDomain.high}};
}

void PaintDescription::Describe(const TDXAxialGeometry& geometry)
{
    fShading.type = VRNShadingType::kAxial;
    fShading.gradient = GradientOf(geometry);
}

void PaintDescription::Describe(const TDXRadialGeometry& geometry)
{
    fShading.type = VRNShadingType::kRadial;
    fShading.gradient = GradientOf(geometry);
    fShading.gradient.startRadius = geometry.startRadius;
    fShading.gradient.endRadius = geometry.endRadius;
}

void PaintDescription::Describe(const MeshGeometry& geometry)
{
    // Ranges of 0 to 1 and -5 to 5 become 0, 1, -5, 5.
    for (const TDXRange& range : geometry.decode)
        fDecode.insert(fDecode.end(), {range.low, range.high});
    // The stream gets its own copy of the bytes, and the member keeps it alive for the pointer in
    // `mesh`.
    fMeshData = MakeVRN<MemoryServerStream>(std::string(geometry.data.begin(), geometry.data.end()));
    // The cast needs the geometry's type numbers to be those of `VRNShadingType`.
    fShading.type = static_cast<VRNShadingType>(geometry.type);
    fShading.mesh = {.data = fMeshData.get(),
                     .bitsPerCoordinate = geometry.bitsPerCoordinate,
                     .bitsPerComponent = geometry.bitsPerComponent,
                     .bitsPerFlag = geometry.bitsPerFlag,
                     .decode = fDecode,
                     .usesFunctions = !fFunctions.empty()};
}
