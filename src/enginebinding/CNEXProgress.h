#pragma once

#include "sdk/engine/NEXClient.h"

/// Whether the engine offers progress objects.
bool LoadNEXProgressInterface();

/// Hands a client to the engine. The progress has no reference until it is wrapped; it is null, and the client is
/// gone, when the engine offers no progress objects.
NEXContainerHandle NEXNewClientProgress(std::unique_ptr<NEXClientProgress> client);

/// One reference to an engine progress object. An empty one may be passed wherever a progress is asked for.
class CNEXProgress {
public:
    CNEXProgress() = default;
    /// Takes over the caller's reference when `adopt` is set, else adds one; empty without the progress interface.
    explicit CNEXProgress(NEXContainerHandle handle, bool adopt = false);
    /// A progress that owns the client.
    explicit CNEXProgress(std::unique_ptr<NEXClientProgress> client)
        : CNEXProgress(NEXNewClientProgress(std::move(client)))
    {
    }
    CNEXProgress(const CNEXProgress& other) : CNEXProgress(other.fHandle) {}
    CNEXProgress& operator=(CNEXProgress other) noexcept;
    ~CNEXProgress();

    /// A progress that reports nowhere and never cancels.
    static CNEXProgress NewNullProgress();

    explicit operator bool() const { return fHandle != nullptr; }
    NEXContainerHandle Get() const { return fHandle; }
    /// Reports that `fraction` of the work is done; answers true when the user has cancelled.
    bool Update(float fraction, const char* message = "", uint64_t value = 0) const;

private:
    NEXContainerHandle fHandle = nullptr;
};
