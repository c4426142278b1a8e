#pragma once

#include "sdk/values/PWFile.h"

/// A file that takes the place of `target` only when it is complete, so that a failure leaves the target as it was.
/// Both operations throw `HostError`.
class ReplacingFile {
public:
    explicit ReplacingFile(const PWFile& target);

    /// Where to write: a new file beside the target, or the target itself when that is a device or a pipe.
    const PWFile& GetFile() const { return fTemporary ? fTemporary->GetFile() : fTarget; }
    void Commit();

private:
    PWFile fTarget;
    std::optional<TemporaryFile> fTemporary;
};
