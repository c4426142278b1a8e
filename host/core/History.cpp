/*
 * Records changes per thread while sequences are open, and turns them into steps shared by all
 * threads once the outermost sequence ends. Each change goes into the pending step, from which a
 * failed inner sequence can take back its own part. Commit puts the finished step on the done
 * list, or joins it to the last step there, and Undo and Redo move steps between the done and
 * undone lists. The shared lists are touched only under the object model's mutex, while the
 * pending data belongs to its thread and needs none.
 */
#include "host/core/History.h"

#include "host/core/DataBase.h"
#include "host/core/InvalCookies.h"
#include "sdk/support/ScopeExit.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

struct Change {
    // Reads as null once the database has closed, so it is tested before a record is applied.
    DataBaseAnchor database;
    UID uid;
    /// The implementation whose state is held; none when it is the whole object.
    XoIID iid;
    StoredData state;
    // The object that is out of the database at present: null for one that was made, until undo
    // takes it out and keeps it here for redo.
    InterfacePtr<BossObject> object;

    // Swaps what is held with what is in the database, so that a second call reverses the first.
    // It does nothing when the database is closed or the object is not found.
    void Exchange()
    {
        DataBase* open = *database;
        if (open && !iid)
            object = open->Exchange(uid, std::move(object));
        else if (BossObject* target = open ? open->Find(uid) : nullptr) {
            // The present state is stored before the old one is restored, and stays in the record
            // for the next exchange.
            target->Restore(iid, std::exchange(state, target->Store(iid)));
            target->ForgetTransientState();
            open->SetModified(true);
        }
    }
};

struct Step {
    XoString name;
    std::vector<Change> changes;
    InvalCookies cookies;
};

// Where a sequence began in the pending changes and actions; everything from these indexes on is
// its own or that of a sequence inside it.
struct Sequence {
    Undoability undoability;
    size_t firstChange;
    size_t firstAction;
};

/// What the open sequences of one thread have done.
struct Pending {
    using Key = std::tuple<uint64_t, UID, XoIID>;

    std::vector<Sequence> sequences;
    Step step;
    std::vector<std::function<void()>> actions;
    /// The index of the latest change recorded for each implementation, or for a new object.
    std::map<Key, size_t> recorded;

    // Only a record made since the innermost sequence began counts. If the outer one recorded at
    // index 0 and the inner one starts at 1, the state is recorded again, or the inner one could
    // not be taken back alone.
    bool IsCovered(const Key& key) const
    {
        const auto found = recorded.find(key);
        return found != recorded.end() && found->second >= sequences.back().firstChange;
    }

    void Add(Change change)
    {
        recorded[{(*change.database)->GetIdentity(), change.uid, change.iid}] = step.changes.size();
        step.changes.push_back(std::move(change));
    }

    void TakeBack(const Sequence& sequence)
    {
        // Newest first, so that where one implementation was recorded twice the oldest state is
        // restored last.
        while (step.changes.size() > sequence.firstChange) {
            Change change = std::move(step.changes.back());
            step.changes.pop_back();
            change.Exchange();
        }
        // This also forgets an outer record whose index was overwritten by an inner one. The next
        // change is then recorded a second time, which does no harm in reverse order.
        std::erase_if(recorded, [&](const auto& entry) { return entry.second >= sequence.firstChange; });
        actions.resize(sequence.firstAction);
    }
};

thread_local Pending tPending;
std::vector<Step> gDone;
std::vector<Step> gUndone;

std::set<uint64_t> ChangedDataBases(const Step& step)
{
    std::set<uint64_t> identities;
    for (const Change& change : step.changes)
        if (*change.database)
            identities.insert((*change.database)->GetIdentity());
    return identities;
}

void Commit(Step step, Undoability undoability)
{
    const std::lock_guard lock(ObjectModelMutex());
    if (step.changes.empty())
        return;
    // Collected before the step is moved from.
    const std::set<uint64_t> changed = ChangedDataBases(step);
    if (undoability == Undoability::kRegularUndo) {
        // The list is already empty when the dropped steps, and the objects they hold, are
        // destroyed at the end of this block.
        const std::vector<Step> dropped = std::exchange(gUndone, {});
        gDone.push_back(std::move(step));
    } else if (!gDone.empty()) {
        // Changes without a step of their own are undone along with the last step; with no such
        // step they are not kept.
        std::move(step.changes.begin(), step.changes.end(), std::back_inserter(gDone.back().changes));
    }
    if (!gDone.empty())
        for (const uint64_t database : changed)
            gDone.back().cookies.Collect(database);
}

/// Applies the last step of `from`, newest change first, and leaves it on `to` in the order that reverses it.
bool Reverse(std::vector<Step>& from, std::vector<Step>& to, InvalCookies::Direction direction)
{
    const std::lock_guard lock(ObjectModelMutex());
    // Open sequences of this thread hold indexes and states that would no longer fit after a
    // reversal.
    if (from.empty() || !tPending.sequences.empty())
        return false;
    Step step = std::move(from.back());
    from.pop_back();
    // Changes 1, 2, 3 are applied and kept as 3, 2, 1; the next reversal turns them round again
    // and applies 1, 2, 3.
    std::reverse(step.changes.begin(), step.changes.end());
    step.cookies.Around(direction, [&] {
        for (Change& change : step.changes)
            change.Exchange();
    });
    to.push_back(std::move(step));
    return true;
}

} // namespace

void History::BeginSequence(const XoString& name, Undoability undoability)
{
    // The first name that is not empty names the whole step, even when an inner sequence brings
    // it.
    if (tPending.step.name.IsEmpty())
        tPending.step.name = name;
    tPending.sequences.push_back({undoability, tPending.step.changes.size(), tPending.actions.size()});
}

// Needs an open sequence on this thread. Only the end of the outermost one commits, and its
// undoability decides for all those inside it.
void History::EndSequence(bool keep)
{
    const Sequence sequence = tPending.sequences.back();
    if (!keep)
        tPending.TakeBack(sequence);
    tPending.sequences.pop_back();
    if (!tPending.sequences.empty())
        return;
    // The thread's data is reset first, so that an action may begin sequences of its own. The
    // actions run after Commit, even when nothing was changed.
    Pending finished = std::exchange(tPending, {});
    Commit(std::move(finished.step), sequence.undoability);
    for (const std::function<void()>& action : finished.actions)
        action();
}

void History::RecordObject(const DataBaseAnchor& database, UID uid, InterfacePtr<BossObject> removed)
{
    if (!tPending.sequences.empty())
        tPending.Add({.database = database, .uid = uid, .object = std::move(removed)});
}

void History::RecordState(const DataBaseAnchor& database, UID uid, XoIID iid)
{
    const uint64_t identity = (*database)->GetIdentity();
    // A record of the whole object in this sequence covers its implementations too: taking back a
    // new object removes their state with it.
    if (tPending.sequences.empty() || tPending.IsCovered({identity, uid, iid}) ||
        tPending.IsCovered({identity, uid, XoIID()}))
        return;
    tPending.Add({.database = database, .uid = uid, .iid = iid, .state = (*database)->Find(uid)->Store(iid)});
}

void History::WhenCommitted(std::function<void()> action)
{
    if (tPending.sequences.empty())
        action();
    else
        tPending.actions.push_back(std::move(action));
}

void History::OffTheRecord(const std::function<void()>& work)
{
    const ScopedValue apart(tPending, Pending());
    // This sequence is not ended here, so those begun by the work are never outermost and do not
    // reach Commit.
    BeginSequence({}, Undoability::kAutoUndo);
    work();
}

bool History::Undo()
{
    return Reverse(gDone, gUndone, InvalCookies::kUndo);
}

bool History::Redo()
{
    return Reverse(gUndone, gDone, InvalCookies::kRedo);
}

XoString History::GetUndoName()
{
    const std::lock_guard lock(ObjectModelMutex());
    return gDone.empty() ? XoString() : gDone.back().name;
}

void History::Clear()
{
    const std::lock_guard lock(ObjectModelMutex());
    // Both lists are empty before the steps are destroyed at the end of the scope.
    const std::vector<Step> done = std::exchange(gDone, {}), undone = std::exchange(gUndone, {});
}

void History::ForgetClosedDataBases()
{
    const std::lock_guard lock(ObjectModelMutex());
    // Objects that go may close further databases, so they go only once the lists are in order.
    std::vector<InterfacePtr<BossObject>> dropped;
    for (std::vector<Step>* steps : {&gDone, &gUndone}) {
        for (Step& step : *steps) {
            // The copied references keep these objects alive while the records are erased.
            for (const Change& change : step.changes)
                if (!*change.database && change.object)
                    dropped.push_back(change.object);
            std::erase_if(step.changes, [](const Change& change) { return !*change.database; });
        }
        // A step left without changes would make an undo that does nothing.
        std::erase_if(*steps, [](const Step& step) { return step.changes.empty(); });
    }
}
