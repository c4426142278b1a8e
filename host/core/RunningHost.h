#pragma once

#include "sdk/objects/IPlugIn.h"
#include "sdk/objects/InterfacePtr.h"

#include <functional>
#include <memory>

/// A plug-in's library, open until the end of its scope. The constructor throws `HostError`.
class PlugInLibrary {
public:
    /// By default the page items plug-in, in the application's folder.
    explicit PlugInLibrary(const PWFile& file = DefaultFile());
    PlugInLibrary(const PlugInLibrary&) = delete;
    PlugInLibrary& operator=(const PlugInLibrary&) = delete;
    ~PlugInLibrary();

    static PWFile DefaultFile();
    IPlugIn* operator->() const { return fPlugIn; }

private:
    void* fHandle;
    IPlugIn* fPlugIn = nullptr;
};

/// The session, with the plug-in loaded, until the end of its scope. There is one at a time, and every document goes
/// before it does. The constructor throws `HostError`.
class RunningHost {
public:
    RunningHost();
    RunningHost(const RunningHost&) = delete;
    RunningHost& operator=(const RunningHost&) = delete;
    ~RunningHost();

    /// Runs `action` as the host stops, while the session and the plug-in can still be used; the last given runs first.
    static void AtStop(std::function<void()> action);

private:
    void Stop();

    PlugInLibrary fLibrary;
    InterfacePtr<IXoUnknown> fSession;
};
