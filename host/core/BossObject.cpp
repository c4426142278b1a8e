/*
 * Runs the life of a boss: implementations are created on first query, share the one reference
 * count of the boss and are destroyed with it. The slots of fImplementations run parallel to the
 * interfaces of the class, so an index from Find serves both. Store and Restore pass state through
 * the same persistence function, once with a writing and once with a reading stream, and PreDirty
 * tells the database before a persistent implementation changes. The free functions give empty
 * answers for null objects.
 */
#include "host/core/BossObject.h"

#include "host/core/DataBase.h"
#include "sdk/streams/CStream.h"
#include "sdk/support/ScopeExit.h"

namespace {

/// Writes one implementation and notes where its UIDs lie.
class StoringStream final : public CStreamWrite {
public:
    /// `owns` is the promise of the implementation's row.
    StoringStream(IControllingUnknown* boss, const ReferencePromise& owns) : CStreamWrite(boss, &fBytes), fOwns(owns) {}

    void XferReference(UID& uid) override
    {
        // Noted before the UID is written, so the place is the offset of its first byte.
        fData.references.push_back(Tell());
        Xfer(uid.value);
    }

    void XferObject(UID& uid, const ReferencePromise& promise) override
    {
        // A promise given with the call goes before the one in the implementation's row.
        fData.ownedObjects.push_back({static_cast<size_t>(Tell()), promise.IsEmpty() ? fOwns : promise});
        Xfer(uid.value);
    }

    // Call this once, after all writing, because it moves the data out. A failed stream throws, so
    // incomplete bytes do not reach the caller.
    StoredData Take(ImplementationID implementation)
    {
        if (HasFailed())
            throw std::bad_alloc();
        fData.implementation = implementation;
        fData.bytes = fBytes.TakeBytes();
        return std::move(fData);
    }

private:
    ReferencePromise fOwns;
    MemoryXferBytes fBytes;
    StoredData fData;
};

class RestoringStream final : public CStreamRead {
public:
    RestoringStream(IControllingUnknown* boss, std::string_view bytes) : CStreamRead(boss, &fBytes), fBytes(bytes) {}

private:
    MemoryXferBytes fBytes;
};

const IControllingUnknown* BossOf(const IXoUnknown* object)
{
    // The caller's own reference keeps the boss alive.
    return InterfacePtr<IControllingUnknown>(object).get();
}

} // namespace

ClassID GetClass(const IXoUnknown* object)
{
    return object ? BossOf(object)->GetClass() : ClassID();
}

ClassID GetClass(const UIDRef& object)
{
    return object ? object.GetDataBase()->GetClass(object.GetUID()) : ClassID();
}

bool IsKindOf(const UIDRef& object, ClassID base)
{
    const ClassID boss = GetClass(object);
    // An object without a class is no kind of anything, not even of an empty base.
    return boss != ClassID() && ClassRegistry::Instance().IsKindOf(boss, base);
}

UIDRef GetUIDRef(const IXoUnknown* object)
{
    return object ? BossOf(object)->GetUIDRef() : UIDRef();
}

UID GetUID(const IXoUnknown* object)
{
    return GetUIDRef(object).GetUID();
}

IDataBase* GetDataBase(const IXoUnknown* object)
{
    return GetUIDRef(object).GetDataBase();
}

InterfacePtr<IXoUnknown> CreateBoss(ClassID id)
{
    const BossClass* boss = ClassRegistry::Instance().FindClass(id);
    return boss ? InterfacePtr<IXoUnknown>::Share(BossObject::Create(*boss)) : nullptr;
}

InterfacePtr<BossObject> BossObject::Create(const BossClass& boss, DataBaseAnchor database, UID uid)
{
    // The count starts at 1 and Adopt takes over that reference; adding another would keep the
    // boss from ever being deleted.
    return InterfacePtr<BossObject>::Adopt(new BossObject(boss, std::move(database), uid));
}

BossObject::BossObject(const BossClass& boss, DataBaseAnchor database, UID uid)
    : fClass(boss), fDataBase(std::move(database)), fUID(uid), fImplementations(boss.interfaces.size())
{
}

BossObject::~BossObject()
{
    // An implementation may still ask for a sibling as it goes, even for one that has gone already.
    fCount = 1;
    // The count of 1 keeps queries and releases by a dying implementation from reaching zero again
    // and deleting the boss twice. A sibling made anew during one pass is destroyed by the next,
    // and the loop ends after a pass that finds all slots empty.
    for (bool any = true; std::exchange(any, false);) {
        for (size_t index = 0; index < fImplementations.size(); ++index) {
            any = any || fImplementations[index];
            Destroy(index);
        }
    }
}

void BossObject::Destroy(size_t index)
{
    if (IXoUnknown* implementation = fImplementations[index]) {
        fClass.interfaces[index].functions->destroy(implementation);
        fImplementations[index] = nullptr;
    }
}

void BossObject::Release() const
{
    if (--fCount == 0)
        delete this;
}

IXoUnknown* BossObject::Implementation(int index) const
{
    if (index < 0 || !fClass.interfaces[index].functions)
        return nullptr;
    if (!fImplementations[index]) {
        // Another thread may fill the slot before the lock is taken, hence the second test. The
        // mutex is recursive, so a create function can ask for siblings.
        const std::lock_guard lock(ObjectModelMutex());
        if (!fImplementations[index])
            fImplementations[index] = fClass.interfaces[index].functions->create(const_cast<BossObject*>(this));
    }
    return fImplementations[index];
}

IXoUnknown* BossObject::QueryInterface(XoIID iid) const
{
    IXoUnknown* found = iid == IID_IUNKNOWN ? const_cast<BossObject*>(this) : Implementation(fClass.Find(iid));
    // Counted on the boss, so a pointer to one implementation keeps all its siblings alive.
    if (found)
        AddRef();
    return found;
}

UIDRef BossObject::GetUIDRef() const
{
    // A boss may have no anchor, or one whose database has been closed; both give an empty
    // reference.
    return fDataBase && *fDataBase ? UIDRef(*fDataBase, fUID) : UIDRef();
}

void BossObject::PreDirty(const IXoUnknown* implementation)
{
    if (!fDataBase || !*fDataBase || implementation == fRestoring)
        return;
    // A slot stays empty until its create function returns, so what a constructor sets records no
    // change.
    for (size_t index = 0; index < fImplementations.size(); ++index)
        if (fImplementations[index] == implementation && fClass.interfaces[index].IsPersistent())
            (*fDataBase)->WillChange(*this, fClass.interfaces[index].iid);
}

// The interface must be a persistent one of this class, as the index is used unchecked. An
// implementation that was not made yet is made here and stores its defaults.
StoredData BossObject::Store(XoIID iid)
{
    const int index = fClass.Find(iid);
    StoringStream stream(this, fClass.interfaces[index].owns);
    fClass.interfaces[index].functions->persistence(Implementation(index), &stream);
    return stream.Take(fClass.interfaces[index].implementation);
}

bool BossObject::Restore(XoIID iid, const StoredData& data)
{
    const int index = fClass.Find(iid);
    // Another implementation of the same interface may lay out its bytes differently, so the
    // stored ID has to match before anything is read.
    if (index < 0 || !fClass.interfaces[index].IsPersistent() ||
        fClass.interfaces[index].implementation != data.implementation)
        return false;
    IXoUnknown* implementation = Implementation(index);
    const ScopedValue<const IXoUnknown*> restoring(fRestoring, implementation);
    RestoringStream stream(this, data.bytes);
    fClass.interfaces[index].functions->persistence(implementation, &stream);
    return stream.IsGood();
}

std::vector<XoIID> BossObject::StoredInterfaces() const
{
    std::vector<XoIID> stored;
    for (size_t index = 0; index < fImplementations.size(); ++index)
        if (fImplementations[index] && fClass.interfaces[index].IsPersistent())
            stored.push_back(fClass.interfaces[index].iid);
    return stored;
}

void BossObject::ForgetTransientState()
{
    const bool heldByDataBaseAlone = fCount == 1;
    // At a count of 1 no outside pointer refers to an implementation, so those destroyed below are
    // simply made anew at the next query. A class with IID_ISUBJECT keeps all of its own.
    if (!heldByDataBaseAlone || fClass.Find(IID_ISUBJECT) >= 0)
        return;
    for (size_t index = 0; index < fImplementations.size(); ++index)
        if (!fClass.interfaces[index].IsPersistent())
            Destroy(index);
}
