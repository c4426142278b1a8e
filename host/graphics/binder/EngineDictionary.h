#pragma once

#include "host/graphics/EngineObject.h"
#include "sdk/engine/POSProcs.h"

#include <map>
#include <string>

/// Engine objects by name, such as a port's colour-conversion options.
struct EngineDictionary final : EngineObject {
    EngineDictionary() : EngineObject(RWQDictionaryMethods::kName) {}

    std::map<std::string, Ref<EngineObject>> entries;
};
