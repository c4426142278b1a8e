/*
 * Refuses a paint whose parts disagree. The constructor visits the content, the `IsWhole` overload
 * for its kind decides, and a false answer becomes a `GraphicsError`. `Shading::Evaluate` checks
 * nothing itself and relies on the counts that were compared there.
 */
#include "host/graphics/Paint.h"

namespace {

bool FunctionsFit(const Shading& shading)
{
    const int32_t arguments = std::holds_alternative<TDXFunctionGeometry>(shading.geometry) ? 2 : 1;
    int32_t results = 0;
    for (const Ref<Function>& function : shading.functions) {
        if (!function || function->InputCount() != arguments)
            return false;
        results += function->OutputCount();
    }
    // Three components may come from one function with three results or from three with one each.
    // An empty list adds up to 0 and does not fit.
    return results == shading.space->ComponentCount();
}

bool MeshFits(const MeshGeometry& mesh, size_t valuesPerVertex)
{
    const auto isWithin = [](int32_t value, int32_t least, int32_t most) { return value >= least && value <= most; };
    const bool isLattice = mesh.type == 5;
    // Type 5 needs a row length, the other types a flag size. `decode` holds x, y and the vertex
    // values: 2 + 3 ranges for plain RGB, but 2 + 1 when functions take a single argument.
    return isWithin(mesh.type, 4, 7) && isWithin(mesh.bitsPerCoordinate, 1, 32) &&
           isWithin(mesh.bitsPerComponent, 1, 16) && mesh.decode.size() >= 2 + valuesPerVertex &&
           (isLattice ? isWithin(mesh.verticesPerRow, 2, 1 << 16) : isWithin(mesh.bitsPerFlag, 2, 8));
}

bool IsWhole(const Shading& shading)
{
    if (!shading.space)
        return false;
    const size_t components = shading.space->ComponentCount();
    if (!shading.background.empty() && shading.background.size() != components)
        return false;
    const auto* mesh = std::get_if<MeshGeometry>(&shading.geometry);
    if (mesh && shading.functions.empty())
        return MeshFits(*mesh, components);
    return FunctionsFit(shading) && (!mesh || MeshFits(*mesh, 1));
}

bool IsWhole(const Color& color)
{
    return color.space && int32_t(color.values.size()) == color.space->ComponentCount();
}

bool IsWhole(const ImagePattern& pattern)
{
    return bool(pattern.image);
}

bool IsWhole(const TilingPattern& pattern)
{
    // `isnormal` refuses zero, infinity and NaN, because tiling divides by the steps. A negative
    // step passes.
    return pattern.cell && std::isnormal(pattern.xStep) && std::isnormal(pattern.yStep);
}

bool IsWhole(const Ref<PaintClient>& client)
{
    return bool(client);
}

} // namespace

void Shading::Evaluate(const float* arguments, float* color) const
{
    for (const Ref<Function>& function : functions) {
        function->Evaluate(arguments, color);
        // The next function writes behind these results, so `color` needs room for every component
        // of the space.
        color += function->OutputCount();
    }
}

Paint::Paint(Content content) : fContent(std::move(content))
{
    if (!std::visit([](const auto& kind) { return IsWhole(kind); }, fContent))
        throw GraphicsError("the parts of a paint do not fit together");
}

Ref<Paint> Paint::Solid(Ref<ColorSpace> space, std::vector<float> values)
{
    return MakeRef<Paint>(Color{std::move(space), std::move(values)});
}
