#pragma once

#include "sdk/engine/SVGTdxProcs.h"
#include "sdk/objects/InterfacePtr.h"
#include "sdk/streams/IXoStream.h"

/// Lets the SVG renderer read a host stream from its start.
class SVGTdxStreamAdaptor : public SVGTdxStream {
public:
    /// Opens the stream, and closes it at the end of the scope. One that is null or does not open delivers nothing.
    explicit SVGTdxStreamAdaptor(IXoStream* stream);
    SVGTdxStreamAdaptor(const SVGTdxStreamAdaptor&) = delete;
    SVGTdxStreamAdaptor& operator=(const SVGTdxStreamAdaptor&) = delete;
    ~SVGTdxStreamAdaptor();

    uint64_t GetSize() const { return fSize; }

private:
    static void ReadSeekProc(SVGTdxStream* record, Mode mode, void* buffer, uint64_t* count) noexcept;
    uint64_t Read(void* buffer, uint64_t count);
    void Skip(uint64_t count);

    InterfacePtr<IXoStream> fStream;
    uint64_t fPosition = 0;
    uint64_t fSize = 0;
};
