#pragma once

#include "enginebinding/CNEXProgress.h"
#include "enginebinding/CTDXPort.h"

/// A recorded drawing.
class CTDXDisplayList : public NEXInterfaceWrapper<TDXDisplayListProcs> {
public:
    using NEXWrapper::NEXWrapper;

    /// Draws under the target's matrix and clip. A cancel raises nothing, but shows in the target's `HasError`.
    void PlayDisplayList(const CTDXPort& target, const CNEXProgress& progress = {}) const
    {
        Call(&TDXDisplayListProcs::PlayDisplayList, target.Get(), progress.Get());
    }
};

/// A port that records all that is drawn into it.
class CTDXDisplayListPort : public NEXInterfaceWrapper<TDXDisplayListPortProcs, CTDXPort> {
public:
    using Procs = TDXDisplayListPortProcs;

    CTDXDisplayListPort() = default;
    /// Empty unless the handle is such a port.
    explicit CTDXDisplayListPort(NEXContainerHandle handle, bool adopt = false)
        : NEXInterfaceWrapper<Procs, CTDXPort>(handle, adopt)
    {
        if (*this && !Ask(&Procs::IsDisplayListPort))
            Reset();
    }

    /// A port that may use the stream as its store, and keeps it; empty without a stream.
    static CTDXDisplayListPort NewPort(const CNEXPositionableStream& stream,
                                       TDXRecordingOptions options = kTDXRecordEverything)
    {
        return stream ? NEXNew<CTDXDisplayListPort>(&Procs::NewPort, stream.Get(), options) : CTDXDisplayListPort();
    }

    /// What has been recorded so far.
    CTDXDisplayList GetDisplayList() const { return CTDXDisplayList(Ask(&Procs::GetDisplayList), kAdopt); }
    /// Plays what has been recorded so far, as `CTDXDisplayList` does.
    void PlayDisplayList(const CTDXPort& target, const CNEXProgress& progress = {}) const
    {
        Call(&Procs::PlayDisplayList, target.Get(), progress.Get());
    }
};
