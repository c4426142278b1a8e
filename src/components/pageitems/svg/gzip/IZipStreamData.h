#pragma once

#include "components/pageitems/svg/SVGID.h"
#include "sdk/streams/IXoStream.h"

/// On a gzip stream: what its next `Open` works with.
class IZipStreamData : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IZIPSTREAMDATA;

    /// The stream of the compressed bytes; no reference is added.
    virtual IXoStream* GetStream() const = 0;
    /// Keeps a reference to it.
    virtual void SetStream(IXoStream* stream) = 0;
    /// Without the header the data is bare deflate data, with no trailer either.
    virtual bool GetUseGzipHeader() const = 0;
    virtual void SetUseGzipHeader(bool use) = 0;
};
