#pragma once

#include "host/graphics/Port.h"

/// The engine's own form of a record. Its matrices map into default PostScript space.
class VRNNativeElement {
public:
    /// Paints or clips exactly as the stream did.
    std::function<void(Port&)> draw;
    /// For an image, what it is painted with when a server draws it from its samples; the paint is a mask's only.
    const Brush* imageBrush = nullptr;
};
