// rxe/filters turns stretches of a file into bytes: decoding filters, the sinks that they deliver to, and the file
// readers that chain them.
#pragma once

#include "rxe/RXEFileReader.h"
#include "rxe/filters/RXEDataSink.h"

namespace RXE {

/// Decodes a stream of bytes from its start onward.
class RXEFilter : public RXEObject {
public:
    /// Goes back to the start; answers true.
    virtual bool Reset() = 0;
    /// Delivers up to `count` bytes and answers how many. 0 means that there are no data, whatever the cause.
    virtual size_t Decode(RXEDataSink& sink, size_t count) = 0;
};

/// Makes JPEG decoders, which are the host's to supply.
class RXEFilterFactory : public RXEObject {
public:
    /// A new filter that delivers the interleaved rows of the JPEG stream in `source`, or none.
    virtual Ref<RXEFilter> Create(Ref<RXEFilter> source) = 0;
};

/// A filter over a file from an offset on. It keeps its own position, so that several can share one file.
class FileFilter : public RXEFilter {
public:
    FileFilter(Ref<RXEFileReader> source, uint64_t start) : fSource(std::move(source)), fStart(start), fOffset(start) {}

    bool Reset() override;

protected:
    /// Reads the next bytes of the file, reopening it if need be.
    size_t ReadSource(std::span<uint8_t> buffer);

private:
    Ref<RXEFileReader> fSource;
    uint64_t fStart;
    uint64_t fOffset;
};

} // namespace RXE
