/*
 * Lets long PostScript work report progress and learn whether the user cancelled. Idle servers
 * answer each Idle call with a status that tells the caller to go on or stop, asking either a
 * given event pump or the cancel signal directly. IdleServerUtils makes them, and the table at the
 * end registers it and the pump.
 */
#include "host/core/BossTable.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/postscript/IIdleServerUtils.h"
#include "sdk/streams/IXoStream.h"

namespace {

class EventPump final : public CXoUnknown<IEventPump> {
public:
    using CXoUnknown::CXoUnknown;

    bool PollForCancel() override { return CancelSignal::Create().IsCancelled(); }
};

class QuietIdleServer : public qdf_BaseClass<IvrnServer_Idle> {
public:
    explicit QuietIdleServer(IEventPump* pump) : fPump(InterfacePtr<IEventPump>::Share(pump)) {}

    VRNStatus Idle(float) override { return WasCancelled() ? kVRNCancelled : kVRNSuccess; }
    bool WasCancelled() override { return fPump ? fPump->PollForCancel() : CancelSignal::Create().IsCancelled(); }

private:
    const InterfacePtr<IEventPump> fPump;
};

class ProgressIdleServer final : public QuietIdleServer {
public:
    // The stream is neither owned nor shared, so it must outlive the server. Without a pump,
    // cancelling is read from the cancel signal.
    ProgressIdleServer(std::unique_ptr<RangeProgressBar> bar, IXoStream* stream)
        : QuietIdleServer(nullptr), fBar(std::move(bar)), fStream(stream), fLength(stream ? stream->Length() : 0)
    {
    }

    VRNStatus Idle(float done) override
    {
        constexpr double kReadingShare = 0.1;
        // Reading fills up to a tenth of the bar and `done` the rest: half read and half done
        // gives 0.05 + 0.95 * 0.5 = 0.525. A zero length, as for no stream, avoids both the call
        // and the division.
        const double read = fLength > 0 ? kReadingShare * double(fStream->Tell()) / double(fLength) : 0;
        fBar->SetFraction(read + (1 - read) * done);
        return QuietIdleServer::Idle(done);
    }

private:
    const std::unique_ptr<RangeProgressBar> fBar;
    IXoStream* const fStream;
    const int64_t fLength;
};

class IdleServerUtils final : public CXoUnknown<IIdleServerUtils> {
public:
    using CXoUnknown::CXoUnknown;

    VRNPtr<IvrnServer_Idle> NewProgressIdleServer(const XoString& message, IXoStream* stream,
                                                  std::unique_ptr<RangeProgressBar> bar) override
    {
        // The message is used only when the caller brings no bar.
        return MakeVRN<ProgressIdleServer>(bar ? std::move(bar) : NewProgressBar(message), stream);
    }

    VRNPtr<IvrnServer_Idle> NewIdleServer(IEventPump* pump) override { return MakeVRN<QuietIdleServer>(pump); }

    std::unique_ptr<RangeProgressBar> NewProgressBar(const XoString& title) override
    {
        return std::make_unique<RangeProgressBar>(title, 0, 100);
    }
};

HOST_IMPLEMENTATION(EventPump);
HOST_IMPLEMENTATION(IdleServerUtils);

const BossTable kBosses{
    AddTo(kSessionBoss, {{IID_IEVENTPUMP, Host("EventPump")}}),
    AddTo(kUtilsBoss, {{IID_IIDLESERVERUTILS, Host("IdleServerUtils")}}),
};

} // namespace
