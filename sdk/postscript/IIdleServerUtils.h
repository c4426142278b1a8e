#pragma once

#include "sdk/postscript/IEventPump.h"
#include "sdk/postscript/IvrnServer_Idle.h"
#include "sdk/ui/ProgressBar.h"

#include <memory>

/// Makes idle servers through which the user can follow a parse and cancel it.
class IIdleServerUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IIDLESERVERUTILS;

    /// A server that shows the message on `bar`, or on a bar of its own. With a stream, which the caller keeps alive,
    /// reading that stream counts as the first part of the work.
    virtual VRNPtr<IvrnServer_Idle> NewProgressIdleServer(const XoString& message, IXoStream* stream = nullptr,
                                                          std::unique_ptr<RangeProgressBar> bar = nullptr) = 0;
    /// A server that shows nothing. It learns of a cancel from the pump, or without one from the cancel signal.
    virtual VRNPtr<IvrnServer_Idle> NewIdleServer(IEventPump* pump) = 0;
    /// A bar from 0 to 100 of the kind that these servers show.
    virtual std::unique_ptr<RangeProgressBar> NewProgressBar(const XoString& title) = 0;
};
