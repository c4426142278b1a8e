// The inflating side of the gzip stream that compressed SVG is read through, with and without the gzip header, judged
// by zlib's own reading.
#include "components/pageitems/svg/SVGID.h"
#include "components/pageitems/svg/gzip/ISVGUtils.h"
#include "components/pageitems/svg/gzip/IZipStreamData.h"
#include "fuzz/FuzzBytes.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/StreamUtil.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>
#include <zlib.h>

namespace {

/// The most that one input may inflate to, so that a small bomb does not time out.
constexpr size_t kMostBytesRead = 32 << 20;

/// What zlib itself makes of the first member, or nothing when that is damaged or cut short.
std::optional<std::string> InflatedByZlib(std::string_view bytes, bool framed)
{
    z_stream zip{};
    if (inflateInit2(&zip, framed ? 15 + 16 : -15) != Z_OK)
        std::abort();
    zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zip.avail_in = static_cast<uInt>(bytes.size());
    std::string inflated;
    int status = Z_OK;
    while (status == Z_OK && inflated.size() < kMostBytesRead) {
        char block[4096];
        zip.next_out = reinterpret_cast<Bytef*>(block);
        zip.avail_out = sizeof block;
        status = inflate(&zip, Z_NO_FLUSH);
        inflated.append(block, sizeof block - zip.avail_out);
    }
    inflateEnd(&zip);
    return status == Z_STREAM_END ? std::optional(inflated) : std::nullopt;
}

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
    std::string inflated;
    while (inflated.size() < kMostBytesRead) {
        const int64_t got = stream->XferByte(buffer.data(), static_cast<int64_t>(buffer.size()));
        inflated.append(buffer.data(), std::max<int64_t>(got, 0));
        if (got <= 0 || stream->HasFailed())
            break;
    }
    const bool failed = stream->HasFailed();
    stream->Close();
    // The stream skips the CRC of a member's header, where zlib checks it.
    const bool framed = !(choice & 0x80);
    if (inflated.size() >= kMostBytesRead || (framed && in.Rest().size() > 3 && in.Rest()[3] & 0x02))
        return 0;
    // zlib is the judge: what it inflates comes first, and a stream that it finds damaged or cut short fails.
    const std::optional<std::string> expected = InflatedByZlib(in.Rest(), framed);
    if (expected ? !inflated.starts_with(*expected) : !failed)
        std::abort();
    return 0;
}
