#pragma once

#include "sdk/objects/IXoUnknown.h"
#include "sdk/postscript/PostScriptID.h"

/// On the session: lets the host attend to the user in the middle of long work.
class IEventPump : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IEVENTPUMP;

    /// Looks at the user's input and answers whether it asks for the work to stop.
    virtual bool PollForCancel() = 0;
};
