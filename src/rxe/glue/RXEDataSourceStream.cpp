/*
 * Makes a host object that reads from a filter. The object carries two interfaces: one holds the
 * filter, the other is the stream that fetches it in `Open`. `OpenDataSourceStream` must therefore
 * store the filter before it opens the stream.
 */
#include "rxe/glue/RXEDataSourceStream.h"

#include "components/pageitems/eps/EPSID.h"
#include "plugin/ImplementationRegistration.h"
#include "rxe/glue/FilterXferBytes.h"
#include "sdk/streams/CStream.h"

namespace {

/// Names the filter that the stream on the same boss reads from its next `Open` on.
class IRXEDataSourceStreamData : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IRXEDATASOURCESTREAMDATA;

    RXE::Ref<RXE::RXEFilter> filter;
};

class RXEDataSourceStreamData final : public CXoUnknown<IRXEDataSourceStreamData> {
public:
    using CXoUnknown::CXoUnknown;
};

class RXEDataSourceStream final : public CStreamRead {
public:
    // The base gets the address of `fSource` before that member is constructed, so its constructor
    // may keep the pointer but not use it.
    explicit RXEDataSourceStream(IControllingUnknown* boss) : CStreamRead(boss, &fSource) {}

    bool Open() override
    {
        const InterfacePtr<IRXEDataSourceStreamData> data(this);
        fSource.SetFilter(data->filter);
        return static_cast<bool>(data->filter);
    }

    // Lets go of the stream's own reference only. The data interface still holds the filter, so
    // `Open` can attach it again.
    void Close() override { fSource.SetFilter({}); }

private:
    RXEDataSourceXferBytes fSource;
};

REGISTER_IMPLEMENTATION(RXEDataSourceStreamData, kRXEDataSourceStreamDataImpl);
REGISTER_IMPLEMENTATION(RXEDataSourceStream, kRXEDataSourceStreamImpl);

} // namespace

InterfacePtr<IXoStream> OpenDataSourceStream(RXE::Ref<RXE::RXEFilter> filter)
{
    const auto data = CreateObject<IRXEDataSourceStreamData>(kRXEDataSourceStreamBoss);
    if (!data)
        return nullptr;
    data->filter = std::move(filter);
    // Asks the same object for its other interface, rather than creating a second one.
    const InterfacePtr<IXoStream> stream(data);
    return stream->Open() ? stream : nullptr;
}
