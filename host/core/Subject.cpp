/*
 * Keeps the observers of a boss and tells them of changes. Immediate observers are told inside
 * Change; lazy ones are told through a callback handed to History for the commit. Both ways go
 * over a copy of the list, so observers can alter it meanwhile.
 */
#include "host/core/History.h"
#include "sdk/objects/ISubject.h"

#include <algorithm>

namespace {

class Subject final : public CXoUnknown<ISubject> {
public:
    using CXoUnknown::CXoUnknown;

    void AttachObserver(IObserver* observer, XoIID protocol, Attachment attachment) override
    {
        const std::lock_guard lock(ObjectModelMutex());
        // The same observer may stand here several times with different protocols or attachments,
        // but an exact duplicate is dropped. IsAttached takes the mutex again, so it has to be
        // recursive.
        if (!IsAttached(observer, protocol, attachment))
            fAttached.push_back({observer, protocol, attachment});
    }

    void DetachObserver(IObserver* observer, XoIID protocol, Attachment attachment) override
    {
        const std::lock_guard lock(ObjectModelMutex());
        std::erase(fAttached, Attached{observer, protocol, attachment});
    }

    bool IsAttached(IObserver* observer, XoIID protocol, Attachment attachment) const override
    {
        const std::lock_guard lock(ObjectModelMutex());
        return std::count(fAttached.begin(), fAttached.end(), Attached{observer, protocol, attachment}) != 0;
    }

    // Stops later changes only: lazy notices already handed to History still go out.
    void Mute(bool muted) override { fMuted = muted; }

    void Change(ClassID change, XoIID protocol, void* changedBy,
                std::shared_ptr<const LazyNotificationData> lazyData) override
    {
        if (fMuted)
            return;
        ForEach(protocol, kImmediate,
                [&](IObserver* observer) { observer->Update(change, this, protocol, changedBy); });
        // The callback outlives this call, so it holds references to the subject and the lazy
        // data. Its observers are looked up when it runs, so one attached after the change is told
        // too.
        History::WhenCommitted([self = InterfacePtr<Subject>::Share(this), protocol, lazyData] {
            self->ForEach(protocol, kLazy,
                          [&](IObserver* observer) { observer->LazyUpdate(self, protocol, lazyData.get()); });
        });
    }

private:
    struct Attached {
        // Not owned, so an observer has to detach before it goes.
        IObserver* observer;
        XoIID protocol;
        Attachment attachment;

        bool operator==(const Attached&) const = default;
    };

    std::vector<Attached> Snapshot() const
    {
        const std::lock_guard lock(ObjectModelMutex());
        return fAttached;
    }

    /// Observers may attach and detach while they are told.
    void ForEach(XoIID protocol, Attachment attachment, const std::function<void(IObserver*)>& tell) const
    {
        // The first test picks the entries with this protocol and attachment. The second skips an
        // observer that was detached by one told earlier in the round; one attached during the
        // round is not in the copy and waits for the next.
        for (const Attached& entry : Snapshot())
            if (entry == Attached{entry.observer, protocol, attachment} &&
                IsAttached(entry.observer, protocol, attachment))
                tell(entry.observer);
    }

    std::vector<Attached> fAttached;
    bool fMuted = false;
};

HOST_IMPLEMENTATION(Subject);

} // namespace
