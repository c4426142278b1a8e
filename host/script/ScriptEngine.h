#pragma once

#include "host/core/ChildProcess.h"
#include "sdk/json/JsonValue.h"
#include "sdk/values/PWFile.h"

/// Runs JavaScript files in a Node.js child, which is started on first use and stays warm. One that dies, or does not
/// answer within 20 seconds (or PAGEWELL_SCRIPT_SECONDS), is replaced for the next script. For the main thread only.
class ScriptEngine {
public:
    using JsonValue = Tavrix::serialize::JsonValue;

    /// The engine that lasts until the host stops.
    static ScriptEngine& OfSession();

    /// A file of the application's "Resources".
    static PWFile Resource(std::string_view name);

    /// Calls the function that the script exports with the session's data and `message`, and answers its result.
    /// Throws `HostError` when the script fails, and `ErrorCodeException` when the user cancels.
    JsonValue Run(const PWFile& script, const JsonValue& message = {});

private:
    JsonValue Exchange(const JsonValue& request);

    std::unique_ptr<ChildProcess> fChild;
};
