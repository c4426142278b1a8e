/*
 * Keeps a document's objects in memory under their UIDs, and makes, deletes and copies them.
 * Objects enter and leave the map through Exchange until the destructor empties it. Making,
 * deleting and changing also hand History what it needs to go back, while AddStoredObject and
 * Exchange record nothing. Copying and DeleteObject both begin with StoreWithOwned, which follows
 * ownership through the stored bytes. ObjectModelMutex guards the map.
 */
#include "host/core/DataBase.h"

#include "host/core/History.h"
#include "sdk/support/ByteReader.h"

namespace {

std::atomic<uint64_t> gLastIdentity = 0;

UID UIDAt(const std::string& bytes, size_t place)
{
    return UID(ByteReader(AsBytes(bytes).subspan(place)).U32LE());
}

/// Whether an object that `owner` stores as its own is what the owner promises, and so goes where the owner goes.
bool Keeps(const UIDRef& owner, UID owned, const ReferencePromise& promise)
{
    return promise.IsEmpty() || FollowReference(owner, owned, promise);
}

void PutUID(std::string& bytes, size_t place, UID uid)
{
    // Lowest byte first, the form that UIDAt reads: 0x01020304 at place 8 puts 04 03 02 01 into
    // bytes 8 to 11.
    for (size_t i = 0; i < sizeof uid.value; ++i)
        bytes[place + i] = static_cast<char>(uid.value >> 8 * i);
}

} // namespace

DataBase::DataBase() : fAnchor(std::make_shared<DataBase*>(this)), fIdentity(++gLastIdentity) {}

DataBase::~DataBase()
{
    const std::lock_guard lock(ObjectModelMutex());
    *fAnchor = nullptr;
    // The anchor is null by now, which shows its holders that this database is closed.
    History::ForgetClosedDataBases();
    // Taken out first, since an object that goes may still look for others.
    Objects().swap(fObjects);
}

BossObject* DataBase::Find(UID uid) const
{
    const std::lock_guard lock(ObjectModelMutex());
    const auto found = fObjects.find(uid);
    return found == fObjects.end() ? nullptr : found->second.get();
}

InterfacePtr<BossObject> DataBase::Exchange(UID uid, InterfacePtr<BossObject> object)
{
    const std::lock_guard lock(ObjectModelMutex());
    InterfacePtr<BossObject> old = std::exchange(fObjects[uid], object);
    // The index operator above makes an entry where there was none. Left in place, a null entry
    // would be dereferenced when the objects are saved.
    if (!object)
        fObjects.erase(uid);
    fModified = true;
    return old;
}

BossObject* DataBase::AddStoredObject(UID uid, ClassID id)
{
    const BossClass* boss = ClassRegistry::Instance().FindClass(id);
    // With a last UID of 7, UID 8 is refused. The last UID must therefore be raised or set before
    // an object is added.
    if (!boss || !uid || uid > fLastUID || Find(uid))
        return nullptr;
    Exchange(uid, BossObject::Create(*boss, fAnchor, uid));
    return Find(uid);
}

UID DataBase::NewUID(ClassID boss)
{
    const std::lock_guard lock(ObjectModelMutex());
    // One more step from 4294967295 would wrap round to 0, which is no valid UID.
    if (fLastUID.value == UINT32_MAX)
        throw HostError("The document cannot hold another object.");
    return AddNewObject(UID(++fLastUID.value), boss);
}

UID DataBase::AddNewObject(UID uid, ClassID boss)
{
    if (!AddStoredObject(uid, boss))
        return kInvalidUID;
    History::RecordObject(fAnchor, uid, nullptr);
    return uid;
}

void DataBase::DeleteUID(UID uid)
{
    // The root, the protected object and unknown UIDs are passed over without an error.
    if (IsValidUID(uid) && uid != GetRootUID() && uid != fProtected)
        History::RecordObject(fAnchor, uid, Exchange(uid, nullptr));
}

IXoUnknown* DataBase::Instantiate(UID uid, XoIID iid)
{
    const BossObject* object = Find(uid);
    return object ? object->QueryInterface(iid) : nullptr;
}

ClassID DataBase::GetClass(UID uid) const
{
    const BossObject* object = Find(uid);
    return object ? object->GetClass() : ClassID();
}

void DataBase::WillChange(BossObject& object, XoIID iid)
{
    const UID uid = object.GetUIDRef().GetUID();
    // An object that is still being made, or was already taken out, is not the one in the map, so
    // its changes are not recorded.
    if (Find(uid) != &object)
        return;
    fModified = true;
    History::RecordState(fAnchor, uid, iid);
}

std::map<UID, DataBase::ObjectData> DataBase::StoreWithOwned(UID uid)
{
    std::map<UID, ObjectData> objects;
    // A list of waiting UIDs takes the place of recursion. An object already stored is skipped, so
    // objects that own each other in a circle do not keep the loop going.
    for (std::vector<UID> waiting{uid}; !waiting.empty();) {
        const UID next = waiting.back();
        waiting.pop_back();
        BossObject* object = Find(next);
        if (!object || objects.contains(next))
            continue;
        ObjectData& data = objects[next];
        for (const XoIID iid : object->StoredInterfaces()) {
            const StoredData& stored = data[iid] = object->Store(iid);
            for (const OwnedObject& owned : stored.ownedObjects)
                if (const UID uid = UIDAt(stored.bytes, owned.place); Keeps(UIDRef(this, next), uid, owned.promise))
                    waiting.push_back(uid);
        }
    }
    return objects;
}

UID DataBase::CopyObjectAs(const UIDRef& source, UID as)
{
    if (!source)
        return kInvalidUID;
    auto& from = static_cast<DataBase&>(*source.GetDataBase());
    std::map<UID, ObjectData> originals = from.StoreWithOwned(source.GetUID());
    std::map<UID, UID> copies;
    // All copies are made before any data is restored, so that every reference can be translated.
    // If 5 owns 6 and refers to 9, and the last UID is 20, the copies are 21 and 22. The bytes of
    // 21 then name 22, and still 9 within the same database, but a null UID in another one.
    for (const auto& [uid, data] : originals)
        copies[uid] = as && uid == source.GetUID() ? AddNewObject(as, from.GetClass(uid)) : NewUID(from.GetClass(uid));

    // An owned object that was not copied, since it is not what its owner promises, stays the original's alone.
    const auto copyOf = [&](UID uid) { return copies.contains(uid) ? copies[uid] : UID(); };
    const auto translate = [&](UID uid) { return copies.contains(uid) || &from != this ? copyOf(uid) : uid; };
    for (auto& [uid, data] : originals) {
        for (auto& [iid, stored] : data) {
            for (const size_t place : stored.references)
                PutUID(stored.bytes, place, translate(UIDAt(stored.bytes, place)));
            for (const OwnedObject& owned : stored.ownedObjects)
                PutUID(stored.bytes, owned.place, copyOf(UIDAt(stored.bytes, owned.place)));
            Find(copies[uid])->Restore(iid, stored);
        }
    }
    return copies[source.GetUID()];
}

void DataBase::DeleteObject(UID uid)
{
    // The whole set is gathered before the first deletion, since the walk needs the owners in the
    // map.
    for (const auto& [owned, data] : StoreWithOwned(uid))
        DeleteUID(owned);
}
