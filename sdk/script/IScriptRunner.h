#pragma once

#include "sdk/objects/IXoUnknown.h"
#include "sdk/script/ScriptID.h"
#include "sdk/values/PWFile.h"

struct RunScriptParams {
    /// The script runs in the engine that lasts for the session, so that what it loads stays loaded.
    static constexpr uint32_t kSessionEngine = 0x65536355;

    /// 0 gives the script an engine of its own.
    uint32_t option = 0;
};

/// Runs the script files of one language. A script can read the session data that is meant for it.
class IScriptRunner : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISCRIPTRUNNER;

    /// Returns when the script has finished. A failure also becomes the global error, with the script's message.
    virtual ErrorCode RunFile(const PWFile& script, const RunScriptParams& params) = 0;
};
