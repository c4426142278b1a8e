#pragma once

#include "host/graphics/EngineObject.h"
#include "sdk/engine/POSProcs.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

/// A PostScript object, with which a plug-in describes encoded image data.
struct POSObject final : EngineObject {
    using Array = std::vector<Ref<POSObject>>;
    using Dict = std::map<std::string, Ref<POSObject>>;
    /// In the order of `POSType`.
    using Value = std::variant<double, std::string, Array, Dict>;

    explicit POSObject(Value initial) : EngineObject(POSObjectMethods::kName), value(std::move(initial)) {}

    Value value;
};
