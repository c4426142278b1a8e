/*
 * Feeds a host stream to the renderer through a callback. It keeps the position and the size
 * itself, so that reads stop at the end that was measured on opening.
 */
#include "components/pageitems/svg/SVGTdxStreamAdaptor.h"

#include "sdk/engine/CNEXError.h"

#include <algorithm>

SVGTdxStreamAdaptor::SVGTdxStreamAdaptor(IXoStream* stream) : SVGTdxStream{ReadSeekProc}
{
    if (!stream || !stream->Open())
        return;
    // Shared only once it is open, so the destructor closes just what was opened here.
    fStream = InterfacePtr<IXoStream>::Share(stream);
    fSize = stream->Seek(0, kSeekFromEnd);
    stream->Seek(0);
}

SVGTdxStreamAdaptor::~SVGTdxStreamAdaptor()
{
    if (fStream)
        fStream->Close();
}

void SVGTdxStreamAdaptor::ReadSeekProc(SVGTdxStream* record, Mode mode, void* buffer, uint64_t* count) noexcept
{
    auto* adaptor = static_cast<SVGTdxStreamAdaptor*>(record);
    if (!adaptor)
        *count = 0;
    else if (mode == kRead)
        *count = NEXGuardOr(uint64_t{0}, [&] { return adaptor->Read(buffer, *count); });
    else if (mode == kSkip)
        adaptor->Skip(*count);
}

uint64_t SVGTdxStreamAdaptor::Read(void* buffer, uint64_t count)
{
    // Also covers an adaptor without a stream, whose position and size are both 0, and keeps the
    // subtraction below from wrapping.
    if (fPosition >= fSize)
        return 0;
    // At position 8 of 10, a request for 5 bytes gets 2.
    const uint64_t delivered = fStream->XferByte(buffer, std::min(count, fSize - fPosition));
    fPosition += delivered;
    return delivered;
}

void SVGTdxStreamAdaptor::Skip(uint64_t count)
{
    if (fStream)
        fPosition = fStream->Seek(count, kSeekFromCurrent);
}
