#pragma once

#include "enginebinding/NEXBinder.h"
#include "sdk/engine/GRUser.h"

#include <stdexcept>

/// Runs the binder of the test program's own copy of the plug-in's code, which the loaded plug-in does not start.
class [[nodiscard]] RunningBinder {
public:
    RunningBinder()
    {
        if (!NEXInitializeClient(GRUser::Instance().GetProcLookup()))
            throw std::runtime_error("the binder did not start");
    }
    RunningBinder(const RunningBinder&) = delete;
    RunningBinder& operator=(const RunningBinder&) = delete;
    ~RunningBinder() { NEXTerminateClient(); }
};
