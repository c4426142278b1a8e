#pragma once

#include <array>
#include <cstdint>

/// A colour mixed from up to eight inks. Documents store it byte for byte.
struct XoHIFICOLOR {
    static constexpr uint16_t kMaxInks = 8;

    struct Ink {
        uint16_t index = 0;
        /// From 0 for no ink to 65535 for a solid.
        uint16_t amount = 0;
    };

    uint16_t count = 0;
    std::array<Ink, kMaxInks> inks{};
};
static_assert(sizeof(XoHIFICOLOR) == 34);
