#pragma once

#include "sdk/postscript/IqdfUnknown.h"

/// Gives the host time during a parse, and lets it cancel.
class IvrnServer_Idle : public IqdfUnknown {
public:
    /// Called now and then with the share of the work that is done, from 0 to 1; a non-zero status stops the parse.
    virtual VRNStatus Idle(float done) = 0;
    /// Whether the user has asked to stop.
    virtual bool WasCancelled() = 0;
};
