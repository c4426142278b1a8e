/*
 * Turns a stream or a text into an open renderer for as long as the object lives. The data is
 * inflated first if need be, the adaptor then feeds it to the renderer, and the result of opening
 * is kept for the bool test. The members are built in that order, and the renderer is closed
 * before the adaptor lets go of the stream.
 */
#include "components/pageitems/svg/ParsedSVG.h"

#include "components/pageitems/svg/gzip/ISVGUtils.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/StreamUtil.h"

namespace {

// 268,435,456 bytes, or 256 MiB.
constexpr int64_t kLargestInflatedSize = 256 << 20;

/// The renderer needs to know the size, so compressed data is inflated into memory. Null when it is damaged or too
/// large.
InterfacePtr<IXoStream> Uncompressed(IXoStream* stream)
{
    const auto utils = UtilsBoss::QueryUtils<ISVGUtils>();
    // The stream is opened first because IsGzipStream turns down one that is not reading. Null,
    // unopened and plain streams go on as they are, and the adaptor deals with the first two.
    if (!stream || !stream->Open() || !utils->IsGzipStream(stream))
        return InterfacePtr<IXoStream>::Share(stream);
    const InterfacePtr<IXoStream> gzip = utils->CreateGzipStream(stream, kGzipRead);
    if (!gzip)
        return nullptr;
    std::string text = gzip->ReadBytes(kLargestInflatedSize);
    // A further byte after a full read means that the text was cut at the limit; a text of exactly
    // 256 MiB still passes.
    const bool isWhole = gzip->ReadBytes(1).empty() && !gzip->HasFailed();
    return isWhole ? StreamUtil::CreateMemoryStreamRead(std::move(text)) : nullptr;
}

} // namespace

ParsedSVG::ParsedSVG(IXoStream* stream)
    : fSource(Uncompressed(stream)), fRenderer(CSVGTdx::Create()), fIsOpen(fRenderer.Open(fSource))
{
}

ParsedSVG::ParsedSVG(std::string text) : ParsedSVG(StreamUtil::CreateMemoryStreamRead(std::move(text))) {}

ParsedSVG::~ParsedSVG()
{
    // An error from closing is caught and dropped, since an exception that left a destructor would
    // end the program.
    const CNEXError dropped(NEXGuard([this] { fRenderer.Close(); }));
}
