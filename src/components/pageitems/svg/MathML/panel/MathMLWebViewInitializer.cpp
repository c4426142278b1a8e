/*
 * Holds back work until the web view has loaded. Work given before that waits in a queue, which
 * MarkLoaded runs in the order it was filled; later work runs at once.
 */
#include "components/pageitems/svg/MathML/IMathMLWebViewInitializer.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/objects/CXoUnknown.h"

namespace {

class MathMLWebViewInitializer final : public CXoUnknown<IMathMLWebViewInitializer> {
public:
    using CXoUnknown::CXoUnknown;

    void MarkLoaded() override
    {
        // Set before the queue runs, so that work which itself calls RunWhenLoaded is run at once.
        // The queue is swapped out first, so it cannot change while the loop walks it.
        fLoaded = true;
        for (const std::function<void()>& work : std::exchange(fQueue, {}))
            work();
    }

    bool IsLoaded() const override { return fLoaded; }

    void RunWhenLoaded(std::function<void()> work) override
    {
        if (fLoaded)
            work();
        else
            fQueue.push_back(std::move(work));
    }

private:
    bool fLoaded = false;
    std::vector<std::function<void()>> fQueue;
};

} // namespace

REGISTER_IMPLEMENTATION(MathMLWebViewInitializer, kMathMLWebViewInitializerImpl);
