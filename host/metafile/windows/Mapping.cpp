/*
 * Turns a map mode, a window and a viewport into the matrix from logical units to device pixels.
 * Modes with fixed units scale by the resolution, the two stretching modes by the ratio of the
 * extents, and others by 1.
 */
#include "host/metafile/windows/Mapping.h"

namespace Metafile {

std::optional<float> UnitsPerInch(MapMode mode)
{
    constexpr float kUnits[] = {254, 2540, 100, 1000, 1440};
    // kText wraps round to a huge index and so fails the range check, while kTwips gives 4 and
    // thus 1440.
    const uint32_t index = uint32_t(mode) - uint32_t(MapMode::kLowMetric);
    return index < std::size(kUnits) ? std::optional(kUnits[index]) : std::nullopt;
}

void Mapping::Frame::SetExtent(TDXPoint size)
{
    if (std::isnormal(size.x) && std::isnormal(size.y))
        extent = size;
}

TDXMatrix Mapping::PageMatrix(TDXPoint resolution) const
{
    TDXPoint scale{1, 1};
    // Fixed units count upwards, hence the negated y.
    if (const auto units = UnitsPerInch(mode))
        scale = {resolution.x / *units, -resolution.y / *units};
    else if (mode == MapMode::kIsotropic || mode == MapMode::kAnisotropic)
        scale = {viewport.extent.x / window.extent.x, viewport.extent.y / window.extent.y};
    // Scales of 2 and -3 become 2 and -2: the smaller size wins and each axis keeps its direction.
    if (mode == MapMode::kIsotropic) {
        const float least = std::min(std::abs(scale.x), std::abs(scale.y));
        scale = {std::copysign(least, scale.x), std::copysign(least, scale.y)};
    }
    return TDXMatrix::Translation(-window.origin.x, -window.origin.y)
        .Then({scale.x, 0, 0, scale.y, viewport.origin.x, viewport.origin.y});
}

} // namespace Metafile
