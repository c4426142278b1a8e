/*
 * Keeps callbacks with their data and, when told to run, calls them in ascending order of
 * priority, those of equal priority in order of registration. The list is shared under the object
 * model's mutex.
 */
#include "host/core/BossObject.h"
#include "host/core/BossTable.h"
#include "sdk/document/IDocument.h"
#include "sdk/objects/ISubject.h"
#include "sdk/session/IIdleCallbacks.h"
#include "sdk/sources/SourcesID.h"

#include <map>

namespace {

class IdleCallbacks final : public CXoUnknown<IIdleCallbacks> {
public:
    using CXoUnknown::CXoUnknown;

    void Register(Callback callback, void* data, int32_t priority) override
    {
        const std::lock_guard lock(ObjectModelMutex());
        fByPriority.emplace(priority, Entry(callback, data));
    }

    void Unregister(Callback callback, void* data) override
    {
        const std::lock_guard lock(ObjectModelMutex());
        // Drops every row with this callback and data, whatever its priority, so a pair registered
        // twice goes at once.
        std::erase_if(fByPriority, [&](const auto& row) { return row.second == Entry(callback, data); });
    }

    void Run(TrimMode mode) override
    {
        const bool isUrgent = mode == TrimMode::kEverything;
        if (isUrgent)
            InterfacePtr<ISubject>(QueryDocumentList())->Change(kDropCachesChange, IID_IDOCUMENTLIST);
        // Callbacks run from a copy with the mutex released, so they may register and unregister;
        // such changes count from the next run.
        for (const auto& [priority, entry] : Snapshot())
            entry.first(mode, entry.second, isUrgent);
    }

private:
    using Entry = std::pair<Callback, void*>;

    std::multimap<int32_t, Entry> Snapshot() const
    {
        const std::lock_guard lock(ObjectModelMutex());
        return fByPriority;
    }

    std::multimap<int32_t, Entry> fByPriority;
};

HOST_IMPLEMENTATION(IdleCallbacks);

const BossTable kBosses{AddTo(kSessionBoss, {{IID_IIDLECALLBACKS, Host("IdleCallbacks")}})};

} // namespace
