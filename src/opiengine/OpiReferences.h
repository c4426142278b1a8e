#pragma once

#include "opiengine/OpiEngineContext.h"

#include <optional>

/// What a comment says about the file that it refers to.
struct OpiReference {
    OpiReferenceType type;
    std::string_view name;
    std::optional<std::string_view> alternateName;
    uint32_t proxyFlags = kOpiNoProxy;
    uint32_t includedWidth = 0;
    uint32_t includedHeight = 0;
};

/// In the output pass: has the host find the file and decide on it, unless a pre-scan has, and answers the decision in
/// `placed`. In the pre-scan pass: only collects the reference and leaves `placed` null.
OpiCode OpiAddReference(OpiEngineContext& context, const OpiReference& reference,
                        OpiOwned<OpiPlacedImageRecord>& placed);

/// Has the host find all the collected files and decide on all the collected references.
OpiCode OpiEndPrescan(OpiEngineContext& context);

/// Whether the host has found the file and wants it in place of the reference.
inline bool OpiIsToBeReplaced(const OpiPlacedImageRecord* placed)
{
    return placed && placed->replace && !placed->file->resolvedPath.Empty();
}
