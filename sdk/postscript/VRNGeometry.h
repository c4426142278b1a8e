#pragma once

/// A point in default PostScript space: points, y upwards.
struct VRNPoint {
    float x = 0;
    float y = 0;

    bool operator==(const VRNPoint&) const = default;
};

/// A box from its lower left to its upper right corner.
struct VRNBox {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;

    bool operator==(const VRNBox&) const = default;
};

struct VRNMatrix {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    bool operator==(const VRNMatrix&) const = default;
};
