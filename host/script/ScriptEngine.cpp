#include "host/script/ScriptEngine.h"

#include "host/core/BossTable.h"
#include "host/core/CommandProcessor.h"
#include "host/core/DataBase.h"
#include "host/core/RunningHost.h"
#include "sdk/script/IScriptRunner.h"
#include "sdk/session/PagewellSessionDataManager.h"
#include "sdk/ui/ProgressBar.h"

using namespace Tavrix::serialize;
using namespace std::chrono_literals;

namespace {

constexpr auto kTimeLimit = 20s;
constexpr auto kCancelPollInterval = 50ms;

std::unique_ptr<ScriptEngine> gSessionEngine;

/// The session values that scripts can read, by the numbers of their keys.
JsonValue SessionData()
{
    const PagewellSessionDataManager& session = PagewellSessionDataManager::GetInstance();
    JsonValue::Object data{{std::to_string(kMathJaxScriptModeKey), session.Get<bool>(kMathJaxScriptModeKey)}};
    for (const SessionKey key : {kMathJaxScriptInputKey, kMathJaxScriptOutputPathKey})
        data[std::to_string(key)] = session.Get<XoString>(key).GetUTF8String();
    return data;
}

std::unique_ptr<ChildProcess> StartNode()
{
    std::unique_ptr<ChildProcess> child =
        ChildProcess::Start({.arguments = {"node", "--max-old-space-size=1024",
                                           ScriptEngine::Resource("engine/script-engine.js").GetPath()},
                             .environment = ChildProcess::Inherit({"PATH", "HOME", "LD_LIBRARY_PATH"})});
    if (!child)
        throw HostError("The script engine cannot start: Node.js (\"node\") was not found.");
    return child;
}

std::string AwaitLine(ChildProcess& child, ChildProcess::Deadline deadline)
{
    std::string line;
    while (!line.ends_with('\n')) {
        if (CancelSignal::Create().IsCancelled())
            throw ErrorCodeException(kCancel);
        if (ChildProcess::Clock::now() >= deadline)
            throw HostError("The script engine did not answer in time.");
        if (child.Read(line, ChildProcess::Clock::now() + kCancelPollInterval) == ChildProcess::ReadResult::kEnd)
            throw HostError("The script engine has stopped unexpectedly.");
    }
    return line;
}

class JavaScriptRunner final : public CXoUnknown<IScriptRunner> {
public:
    using CXoUnknown::CXoUnknown;

    ErrorCode RunFile(const PWFile& script, const RunScriptParams& params) override
    {
        ScriptEngine ownEngine;
        ScriptEngine& engine = params.option == RunScriptParams::kSessionEngine ? ScriptEngine::OfSession() : ownEngine;
        return ReportingExceptions([&] { engine.Run(script); });
    }
};

HOST_IMPLEMENTATION(JavaScriptRunner);

const BossTable kBosses{Boss(kJavaScriptRunnerBoss, {{IID_ISCRIPTRUNNER, Host("JavaScriptRunner")}})};

} // namespace

ScriptEngine& ScriptEngine::OfSession()
{
    if (!gSessionEngine) {
        gSessionEngine = std::make_unique<ScriptEngine>();
        RunningHost::AtStop([] { gSessionEngine.reset(); });
    }
    return *gSessionEngine;
}

PWFile ScriptEngine::Resource(std::string_view name)
{
    PWFile file = FileUtils::GetAppFolder();
    FileUtils::AppendPath(&file, "Resources");
    FileUtils::AppendPath(&file, name);
    return file;
}

JsonValue ScriptEngine::Run(const PWFile& script, const JsonValue& message)
{
    const JsonValue reply = Exchange(
        JsonValue::Object{{"script", script.Absolute().GetPath()}, {"session", SessionData()}, {"message", message}});
    if (const std::optional<std::string> error = FindString(reply, "error"))
        throw HostError(*error);
    return reply["result"];
}

JsonValue ScriptEngine::Exchange(const JsonValue& request)
{
    // The child is kept only when it has answered properly; one that has ended while idle is not blamed on this script.
    const bool isAlive = fChild && !fChild->Wait(ChildProcess::Clock::now());
    std::unique_ptr<ChildProcess> child = isAlive ? std::move(fChild) : StartNode();
    const ChildProcess::Deadline deadline =
        ChildProcess::Clock::now() + ChildProcess::TimeLimit("PAGEWELL_SCRIPT_SECONDS", kTimeLimit);
    // A child that takes no input shows below, by the end of its output or by the deadline.
    child->Write(JsonEncode(request) + "\n", deadline);
    const std::optional<JsonValue> reply = JsonDecode(AwaitLine(*child, deadline));
    if (!reply || !(reply->Find("result") || reply->Find("error")))
        throw HostError("The script engine gave an answer that cannot be read.");
    fChild = std::move(child);
    return *reply;
}
