#pragma once

#include "host/graphics/EngineObject.h"

/// Where long work reports how far it is. This class itself reports nowhere and never cancels.
class EngineProgress : public EngineObject {
public:
    /// Answers true when the user has cancelled.
    virtual bool Update(float /*fraction*/, const char* /*message*/ = "", uint64_t /*value*/ = 0) { return false; }
};
