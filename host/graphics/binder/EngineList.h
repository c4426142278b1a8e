#pragma once

#include "host/graphics/EngineObject.h"

#include <vector>

/// A list that a plug-in builds up: of colour spaces, of functions, or of the segments of a pipeline.
template <class Item>
struct EngineList final : EngineObject {
    std::vector<Ref<Item>> items;
};
