#pragma once

#include "host/core/FreshMemory.h"
#include "host/graphics/EngineObject.h"

#include <vector>

/// Memory that a plug-in and the engine hold together.
struct SharedBuffer final : EngineObject {
    explicit SharedBuffer(size_t size)
    {
        bytes.reserve(size);
        SupplyPages(bytes.data(), size);
        bytes.resize(size);
    }

    std::vector<uint8_t> bytes;
};
