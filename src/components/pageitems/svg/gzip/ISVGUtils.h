// svg/gzip reads and writes gzip data (RFC 1952) through streams that sit on top of another stream.
#pragma once

#include "components/pageitems/svg/SVGID.h"
#include "sdk/objects/InterfacePtr.h"
#include "sdk/streams/IXoStream.h"
#include "sdk/values/PWFile.h"

/// The bits of a gzip stream's mode; writing goes before reading.
enum GzipMode : uint8_t { kGzipRead = 1, kGzipWrite = 2 };

/// A utility that makes gzip streams. They cannot seek, and closing or releasing one closes its base. What is written
/// is complete only after `Close`.
class ISVGUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISVGUTILS;

    /// An open stream from the position of `base`; null when it cannot be opened.
    virtual InterfacePtr<IXoStream> CreateGzipStream(IXoStream* base, uint8_t mode) = 0;
    /// The same over a file.
    virtual InterfacePtr<IXoStream> CreateGzipFileStream(const PWFile& file, uint8_t mode) = 0;
    /// Whether the stream begins like gzip data and is long enough to be some. It is left at its start.
    virtual bool IsGzipStream(IXoStream* stream) = 0;
};
