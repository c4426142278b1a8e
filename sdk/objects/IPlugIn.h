#pragma once

#include "sdk/values/IDs.h"
#include "sdk/values/PWFile.h"

/// The object that a plug-in's one export, `GetPlugIn`, hands to the host.
class IPlugIn {
public:
    /// Makes the plug-in ready for use; false when it cannot run.
    virtual bool Load() = 0;
    virtual bool Unload() = 0;
    /// Whether the library must stay in memory after `Unload`.
    virtual bool MustStayResident() const = 0;
    /// Whether the plug-in may be called on several threads.
    virtual bool IsThreadSafe() const = 0;
    /// Says that the plug-in is loaded and registered.
    virtual void StartupFinished() = 0;
    virtual PluginID GetPluginID() const = 0;
    virtual void SetPluginID(PluginID id) = 0;
    /// The file that the plug-in was loaded from.
    virtual PWFile GetPluginFile() const = 0;
    /// Hands every implementation to the session's `IObjectModel`.
    virtual void RegisterImplementations(PluginID id) = 0;
    virtual ~IPlugIn() = default;
};
