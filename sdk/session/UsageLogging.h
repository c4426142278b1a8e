// A record of what the user does. It is off until somebody turns it on, and never leaves the process.
#pragma once

#include "sdk/objects/IXoUnknown.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

inline constexpr XoIID IID_IUSAGELOGGING{0x1641B};

/// On the session: logs the steps of a workflow.
class IUsageLogging : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IUSAGELOGGING;

    virtual bool IsEnabled() const = 0;
    virtual void LogEvent(const char* workflow, const char* category, const char* step) = 0;
};

/// One thing that the user did.
struct PWSDMEvent {
    std::string workflow;
    std::string category;
    std::string type;
    std::string subtype = {};
    std::map<std::string, std::string> data = {};

    void AddData(const std::string& key, std::string value) { data[key] = std::move(value); }
    void AddDocID(std::string id) { AddData("document.id", std::move(id)); }
};

/// Keeps the events of the session, those of `IUsageLogging` among them. Safe on several threads.
class SDMUsageLoggingManager {
public:
    static SDMUsageLoggingManager& GetInstance();

    bool IsEnabled() const;
    /// Keeps the event, if logging is on.
    void LogUsageEvent(PWSDMEvent event);

    /// Turns logging on, with no events.
    void Start();
    /// Turns logging off and hands over the events, oldest first.
    std::vector<PWSDMEvent> Stop();

private:
    mutable std::mutex fMutex;
    std::optional<std::vector<PWSDMEvent>> fEvents;
};
