/*
 * Makes gzip streams over a base stream or a file and recognises gzip data. A stream is created
 * for one direction, given its base and then opened, and the caller gets it only if opening
 * succeeded.
 */
#include "components/pageitems/svg/gzip/IZipStreamData.h"
#include "components/pageitems/svg/gzip/ZipStreamXferBytes.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/streams/StreamUtil.h"

namespace {

/// A member's header and trailer.
constexpr int64_t kSmallestGzipSize = 18;

class SVGUtilsImpl final : public CXoUnknown<ISVGUtils> {
public:
    using CXoUnknown::CXoUnknown;

    InterfacePtr<IXoStream> CreateGzipStream(IXoStream* base, uint8_t mode) override
    {
        // A mode with neither bit is refused before an object is made.
        if (!base || !(mode & (kGzipRead | kGzipWrite)))
            return nullptr;
        const auto stream = CreateObject<IXoStream>(mode & kGzipWrite ? kWriteZipStreamBoss : kReadZipStreamBoss);
        // Has to precede Open, which works on the base that is set here.
        InterfacePtr<IZipStreamData>(stream)->SetStream(base);
        return stream->Open() ? stream : nullptr;
    }

    InterfacePtr<IXoStream> CreateGzipFileStream(const PWFile& file, uint8_t mode) override
    {
        const auto openFile = mode & kGzipWrite ? StreamUtil::CreateFileStreamWrite : StreamUtil::CreateFileStreamRead;
        // A file that gives no stream ends as null in CreateGzipStream.
        return CreateGzipStream(openFile(file), mode);
    }

    bool IsGzipStream(IXoStream* stream) override
    {
        if (!stream || !stream->IsReading())
            return false;
        // Zeroed, so that a stream too short to fill it does not match the magic bytes.
        std::array<uint8_t, 2> start{};
        stream->Seek(0);
        stream->XferByte(start.data(), start.size());
        stream->Seek(0);
        // The 18 bytes are a header of 10 and a trailer of 8.
        return start == ZipStreamXferBytes::kMagic && stream->Length() >= kSmallestGzipSize;
    }
};

} // namespace

REGISTER_IMPLEMENTATION(SVGUtilsImpl, kSVGUtilsImpl);
