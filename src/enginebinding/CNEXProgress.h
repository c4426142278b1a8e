#pragma once

#include "enginebinding/CNEXContainerRef.h"
#include "sdk/engine/NEXClient.h"

/// Whether the engine offers progress objects.
bool LoadNEXProgressInterface();

/// Hands a client to the engine. The progress has no reference until it is wrapped; it is null, and the client is
/// gone, when the engine offers no progress objects.
NEXContainerHandle NEXNewClientProgress(std::unique_ptr<NEXClientProgress> client);

/// An engine progress object. An empty one may be passed wherever a progress is asked for.
class CNEXProgress : public NEXReference<NEXProgressProcs> {
public:
    using NEXReference::NEXReference;
    /// A progress that owns the client.
    explicit CNEXProgress(std::unique_ptr<NEXClientProgress> client)
        : NEXReference(NEXNewClientProgress(std::move(client)))
    {
    }

    /// A progress that reports nowhere and never cancels.
    static CNEXProgress NewNullProgress();

    /// Reports that `fraction` of the work is done; answers true when the user has cancelled.
    bool Update(float fraction, const char* message = "", uint64_t value = 0) const;
};
