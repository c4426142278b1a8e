// The inflating side of the gzip stream that compressed SVG is read through, with and without the gzip header.
#include "components/pageitems/svg/SVGID.h"
#include "components/pageitems/svg/gzip/ISVGUtils.h"
#include "components/pageitems/svg/gzip/IZipStreamData.h"
#include "fuzz/FuzzBytes.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/StreamUtil.h"

#include <vector>

namespace {

/// The most that one input may inflate to, so that a small bomb does not time out.
constexpr int64_t kMostBytesRead = 32 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    const uint8_t choice = in.Byte();
    const InterfacePtr<IXoStream> base = StreamUtil::CreateMemoryStreamRead(std::string(in.Rest()));
    InterfacePtr<IXoStream> stream;
    if (choice & 0x80) {
        const auto settings = CreateObject<IZipStreamData>(kReadZipStreamBoss);
        settings->SetStream(base);
        settings->SetUseGzipHeader(false);
        stream = InterfacePtr<IXoStream>(settings);
        if (!stream->Open())
            return 0;
    } else {
        stream = UtilsBoss::QueryUtils<ISVGUtils>()->CreateGzipStream(base, kGzipRead);
        if (!stream)
            return 0;
    }
    // Reads of 1 to 4,096 bytes.
    std::vector<char> buffer(size_t{1} << (choice % 13));
    for (int64_t total = 0; total < kMostBytesRead;) {
        const int64_t got = stream->XferByte(buffer.data(), static_cast<int64_t>(buffer.size()));
        if (got <= 0 || stream->HasFailed())
            break;
        total += got;
    }
    stream->Close();
    return 0;
}
