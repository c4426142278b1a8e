/*
 * Adapts the host's path services to the reader's interfaces. Calls to build a path go from the
 * reader to the host's finder, while finished segments come back through `CallbackGlue`. The
 * factory methods at the end answer an empty reference when the host cannot supply the object.
 */
#include "rxe/glue/HostPathServices.h"

#include "enginebinding/CTDXPath.h"
#include "sdk/images/RXPaths.h"
#include "sdk/session/ISession.h"

namespace {

/// Passes a path of the host's on to the reader's callback.
class CallbackGlue final : public RXPathCallback {
public:
    explicit CallbackGlue(RXE::RXEPathCallback& callback) : fCallback(callback) {}

    void MoveTo(float x, float y) override { fCallback.MoveTo(x, y); }
    void LineTo(float x, float y) override { fCallback.LineTo(x, y); }
    void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) override
    {
        fCallback.CurveTo(x1, y1, x2, y2, x3, y3);
    }
    void ClosePath() override { fCallback.ClosePath(); }

private:
    // Not owned: the callback must outlive the glue, which `Walk` and `Deliver` therefore keep on
    // the stack for one call.
    RXE::RXEPathCallback& fCallback;
};

class HostPath final : public RXE::RXEHostPath {
public:
    explicit HostPath(CTDXPath path) : fPath(std::move(path)) {}

    bool Walk(RXE::RXEPathCallback& callback) override
    {
        // Queried for each walk; without the service the walk answers false.
        const auto utils = UtilsBoss::QueryUtils<IRXClippingPathUtils>();
        CallbackGlue glue(callback);
        return utils && utils->WalkPath(fPath.Get(), glue);
    }

private:
    CTDXPath fPath;
};

class HostPathFinder final : public RXE::RXEPathFinder {
public:
    explicit HostPathFinder(InterfacePtr<IRXPathFinder> finder) : fFinder(std::move(finder)) {}

    void Start(double precision) override
    {
        fFinder->Start();
        fFinder->SetPrecision(precision);
    }

    bool BeginSubpath(bool flag) override { return fFinder->BeginSubpath(flag); }
    bool MoveTo(float x, float y) override { return Pass(&IRXPathFinder::MoveTo, x, y); }
    bool LineTo(float x, float y) override { return Pass(&IRXPathFinder::LineTo, x, y); }
    bool CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) override
    {
        return Pass(&IRXPathFinder::CurveTo, x1, y1, x2, y2, x3, y3);
    }
    bool ClosePath() override { return Pass(&IRXPathFinder::ClosePath); }

    bool EndSubpath(RXE::PathOperation operation) override
    {
        // The cast carries the bare number over, so both enumerations must give the same operation
        // the same value.
        return fFinder->EndSubpath(static_cast<IRXPathFinder::Operation>(operation));
    }

    void Deliver(RXE::RXEPathCallback& callback) override
    {
        CallbackGlue glue(callback);
        fFinder->Deliver(glue);
    }

private:
    // The host's segment methods return nothing, but the reader's interface wants a bool, so this
    // forwards the call and answers true. The pointer is to a member of `RXPathCallback`, from
    // which the finder inherits these methods; the call through `fFinder` still reaches its
    // overrides.
    template <class... Coordinates>
    bool Pass(void (RXPathCallback::*segment)(Coordinates...), Coordinates... coordinates)
    {
        (fFinder.get()->*segment)(coordinates...);
        return true;
    }

    InterfacePtr<IRXPathFinder> fFinder;
};

} // namespace

RXE::Ref<RXE::RXEHostPath> HostPathServices::NewHostPath(ByteSpan records, RXE::ImageSize size)
{
    const auto utils = UtilsBoss::QueryUtils<IRXClippingPathUtils>();
    // A missing service and records that yield no path both leave `path` empty, so one test below
    // covers them.
    const CTDXPath path(utils ? utils->NewPath(records, size.columns, size.rows) : nullptr, kAdopt);
    if (!path)
        return {};
    return RXE::MakeRef<HostPath>(path);
}

RXE::Ref<RXE::RXEPathFinder> HostPathServices::NewPathFinder()
{
    const auto finder = UtilsBoss::QueryUtils<IRXPathFinder>();
    // `HostPathFinder` uses its pointer without testing it, so a null one must be stopped here.
    if (!finder)
        return {};
    return RXE::MakeRef<HostPathFinder>(finder);
}
