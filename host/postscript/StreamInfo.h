#pragma once

#include "sdk/postscript/VRNGeometry.h"

#include <cstdint>
#include <optional>
#include <string>

/// What a stream says about itself.
struct StreamInfo {
    /// The text for `vrnKeyStreamKind`.
    std::string kind;
    std::optional<std::string> creator;
    std::optional<int32_t> pages;
    uint32_t flags = 0;
    /// All zeros when the stream states none.
    VRNBox bounds;
};
