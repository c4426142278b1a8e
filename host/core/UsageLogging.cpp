/*
 * Collects usage events between a start and a stop, for one manager that the whole process shares.
 * The session's IUsageLogging passes its events on to that manager, whose mutex guards the list.
 */
#include "sdk/session/UsageLogging.h"

#include "host/core/BossTable.h"
#include "sdk/objects/CXoUnknown.h"

SDMUsageLoggingManager& SDMUsageLoggingManager::GetInstance()
{
    static SDMUsageLoggingManager instance;
    return instance;
}

bool SDMUsageLoggingManager::IsEnabled() const
{
    const std::lock_guard lock(fMutex);
    // The presence of the list is itself the switch; an empty list still means that logging is on.
    return fEvents.has_value();
}

void SDMUsageLoggingManager::LogUsageEvent(PWSDMEvent event)
{
    const std::lock_guard lock(fMutex);
    // Events that come while logging is off are dropped.
    if (fEvents)
        fEvents->push_back(std::move(event));
}

void SDMUsageLoggingManager::Start()
{
    const std::lock_guard lock(fMutex);
    // A second start without a stop throws away the events so far.
    fEvents.emplace();
}

std::vector<PWSDMEvent> SDMUsageLoggingManager::Stop()
{
    const std::lock_guard lock(fMutex);
    // Takes the events and turns logging off in one step under the lock. Without a start the
    // result is empty.
    return std::exchange(fEvents, std::nullopt).value_or(std::vector<PWSDMEvent>());
}

namespace {

class UsageLogging final : public CXoUnknown<IUsageLogging> {
public:
    using CXoUnknown::CXoUnknown;

    bool IsEnabled() const override { return SDMUsageLoggingManager::GetInstance().IsEnabled(); }
    void LogEvent(const char* workflow, const char* category, const char* step) override
    {
        SDMUsageLoggingManager::GetInstance().LogUsageEvent({workflow, category, step});
    }
};

HOST_IMPLEMENTATION(UsageLogging);

const BossTable kBosses{AddTo(kSessionBoss, {{IID_IUSAGELOGGING, Host("UsageLogging")}})};

} // namespace
