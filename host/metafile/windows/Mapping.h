#pragma once

#include "sdk/engine/EngineTypes.h"

namespace Metafile {

enum class MapMode : uint32_t {
    kText = 1,
    kLowMetric,
    kHighMetric,
    kLowEnglish,
    kHighEnglish,
    kTwips,
    kIsotropic,
    kAnisotropic
};

/// The logical units in an inch; nothing for a mode whose units have no fixed size.
std::optional<float> UnitsPerInch(MapMode mode);

/// How logical coordinates become the pixels of the device that a picture was recorded for.
struct Mapping {
    /// A window or a viewport.
    struct Frame {
        TDXPoint origin = {};
        TDXPoint extent = {1, 1};

        void Offset(TDXPoint offset) { origin = {origin.x + offset.x, origin.y + offset.y}; }
        /// Both ignore an extent that would be empty or infinite.
        void SetExtent(TDXPoint size);
        void Scale(TDXPoint factor) { SetExtent({extent.x * factor.x, extent.y * factor.y}); }
    };

    TDXMatrix world = {};
    MapMode mode = MapMode::kText;
    Frame window = {};
    Frame viewport = {};

    /// From the window to the viewport, on a device of so many pixels to the inch.
    TDXMatrix PageMatrix(TDXPoint resolution) const;
};

} // namespace Metafile
