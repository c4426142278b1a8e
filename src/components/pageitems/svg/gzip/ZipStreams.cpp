/*
 * Makes gzip reading and writing available as two stream implementations built from one template,
 * which differ in base class and mode. The settings live in a separate data interface that the
 * stream queries from itself: the underlying stream and the header choice. Both have to be set
 * before Open, which passes them on to the byte transfer object.
 */
#include "components/pageitems/svg/gzip/IZipStreamData.h"
#include "components/pageitems/svg/gzip/ZipStreamXferBytes.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/streams/CStream.h"

namespace {

class ZipStreamData final : public CXoUnknown<IZipStreamData> {
public:
    using CXoUnknown::CXoUnknown;

    IXoStream* GetStream() const override { return fStream; }
    void SetStream(IXoStream* stream) override { fStream = InterfacePtr<IXoStream>::Share(stream); }
    bool GetUseGzipHeader() const override { return fUseGzipHeader; }
    void SetUseGzipHeader(bool use) override { fUseGzipHeader = use; }

private:
    InterfacePtr<IXoStream> fStream;
    bool fUseGzipHeader = true;
};

template <class Base, GzipMode mode>
class ZipStream final : public Base {
public:
    // Base is constructed before fZipBytes, so it may keep this address but must not use the
    // object in its constructor.
    explicit ZipStream(IControllingUnknown* boss) : Base(boss, &fZipBytes) {}

    bool Open() override
    {
        const InterfacePtr<IZipStreamData> data(this);
        return data->GetStream() && fZipBytes.Open(mode, data->GetStream(), data->GetUseGzipHeader());
    }

    void Close() override { fZipBytes.Close(); }

private:
    ZipStreamXferBytes fZipBytes;
};

using ReadZipStream = ZipStream<CStreamRead, kGzipRead>;
using WriteZipStream = ZipStream<CStreamWrite, kGzipWrite>;

} // namespace

REGISTER_IMPLEMENTATION(ZipStreamData, kZipStreamDataImpl);
REGISTER_IMPLEMENTATION(ReadZipStream, kReadZipStreamImpl);
REGISTER_IMPLEMENTATION(WriteZipStream, kWriteZipStreamImpl);
