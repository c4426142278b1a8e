/*
 * Keeps a list of hook classes with a page item, each with a bit mask of orders and a mark for
 * those that count only while selected. Both ways of adding lead to `Add`, which stores the entry
 * and then tells the hook; `HasHook` searches the list, which is streamed with the item.
 */
#include "host/core/BossTable.h"
#include "sdk/document/DocumentID.h"
#include "sdk/math/IItemHookList.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/streams/IXoStream.h"

#include <algorithm>

namespace {

class ItemHookList final : public CXoUnknown<IItemHookList> {
public:
    using CXoUnknown::CXoUnknown;

    void AddHook(ClassID hook, uint32_t orders) override { Add({hook, orders, false}); }
    void AddSelectionHook(ClassID hook, uint32_t orders) override { Add({hook, orders, true}); }

    bool HasHook(ClassID hook, uint32_t orders) const override
    {
        // One common bit is enough: an entry with orders 6 answers to 2 but not to 1, and orders 0
        // match nothing.
        return std::any_of(fEntries.begin(), fEntries.end(),
                           [&](const Entry& entry) { return entry.hook == hook && (entry.orders & orders) != 0; });
    }

    void ReadWrite(IXoStream* stream) { stream->Xfer(fEntries); }

private:
    struct Entry {
        ClassID hook;
        uint32_t orders = 0;
        bool onlyWhileSelected = false;

        bool operator==(const Entry&) const = default;
        void ReadWrite(IXoStream* stream) { stream->XferAll(hook, orders, onlyWhileSelected); }
    };

    /// A class that this host lacks is kept for one that has it.
    void Add(const Entry& entry)
    {
        // Only an entry equal in all three fields is a duplicate, and its hook is not told again.
        // The same hook with other orders gets a second entry.
        if (std::count(fEntries.begin(), fEntries.end(), entry) != 0)
            return;
        PreDirty();
        fEntries.push_back(entry);
        // The entry is already in the list here, so a hook that looks for itself from `AddedTo`
        // finds it.
        if (const auto hook = CreateObject<IItemHook>(entry.hook))
            hook->AddedTo(GetUIDRef(this));
    }

    std::vector<Entry> fEntries;
};

HOST_IMPLEMENTATION(ItemHookList);

const BossTable kBosses{AddTo(kPageItemBoss, {{IID_IITEMHOOKLIST, Host("ItemHookList")}})};

} // namespace
