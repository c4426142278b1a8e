#pragma once

#include "host/graphics/EngineObject.h"
#include "sdk/engine/TDXPrintProcs.h"

/// A plug-in's description of a placed graphic, for the print output.
struct OPIObject final : EngineObject {
    explicit OPIObject(TDXOPIRecord described) : record(std::move(described)) {}

    const TDXOPIRecord record;
};
