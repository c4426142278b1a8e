#pragma once

#include "sdk/values/PWFile.h"

#include <cstdio>
#include <memory>

/// Keeps other editors of a file waiting until the end of its scope, so that no save drops the changes of another.
/// Readers need none, since a save replaces the file in one step.
class EditLock {
public:
    /// Waits for the editor before; throws `HostError` when a signal ends the wait. A file that cannot be opened, or
    /// that lies where there are no locks, stays unlocked.
    explicit EditLock(const PWFile& file);

private:
    std::unique_ptr<FILE, int (*)(FILE*)> fHeld{nullptr, fclose};
};
