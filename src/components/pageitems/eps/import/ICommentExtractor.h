#pragma once

#include "components/pageitems/eps/EPSID.h"
#include "sdk/objects/IXoUnknown.h"

#include <functional>

class IvrnServer_Stream;
class IXoStream;
class PWFile;

/// Hands each comment of an EPS to a callback, on the calling thread. Failures become the global error.
class ICommentExtractor : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ICOMMENTEXTRACTOR;

    /// Gets one comment line, lent for the call.
    using Callback = std::function<void(IvrnServer_Stream* comment)>;

    /// Sets the callback of all later extractions.
    virtual void SetCallback(Callback callback) = 0;
    /// Reads the first `length` bytes of the stream; does nothing without a stream or a length.
    virtual void ExtractFromStream(IXoStream* stream, uint32_t length) = 0;
    /// Reads a file; `kEPSFileNotFoundError` when there is none.
    virtual void ExtractFromFile(const PWFile& file) = 0;
};
