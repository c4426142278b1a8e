#pragma once

#include "host/core/BossObject.h"
#include "sdk/values/PWFile.h"

#include <stdexcept>

/// A failure whose text is fit to be shown to the user.
struct HostError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// A database whose objects all live in memory; `DataBaseFile` reads and saves it.
class DataBase final : public IDataBase {
public:
    using Objects = std::map<UID, InterfacePtr<BossObject>>;

    DataBase();
    DataBase(const DataBase&) = delete;
    DataBase& operator=(const DataBase&) = delete;
    ~DataBase();

    UID NewUID(ClassID boss) override;
    void DeleteUID(UID uid) override;
    IXoUnknown* Instantiate(UID uid, XoIID iid) override;
    bool IsValidUID(UID uid) const override { return Find(uid) != nullptr; }
    ClassID GetClass(UID uid) const override;
    /// The first object that was made.
    UID GetRootUID() const override { return UID(1); }
    const PWFile* GetFile() const override { return fFile.IsEmpty() ? nullptr : &fFile; }
    bool IsModified() const override { return fModified; }
    void SetModified(bool modified) override { fModified = modified; }
    uint64_t GetIdentity() const override { return fIdentity; }
    UID CopyObject(const UIDRef& source) override { return CopyObjectAs(source, kInvalidUID); }
    void DeleteObject(UID uid) override;

    /// As `CopyObject`, but the copy takes the UID `as`, of an object that was deleted, when one is given.
    UID CopyObjectAs(const UIDRef& source, UID as);

    /// Spares an object from deletion, as the root is spared, even when a damaged object claims to own it.
    void Protect(UID uid) { fProtected = uid; }

    void SetFile(const PWFile& file) { fFile = file.Absolute(); }
    const Objects& GetObjects() const { return fObjects; }
    /// Without a reference; null when there is no such object.
    BossObject* Find(UID uid) const;

    /// UIDs are never used twice, so the last one is stored with the objects.
    UID GetLastUID() const { return fLastUID; }
    void SetLastUID(UID uid) { fLastUID = uid; }
    /// Adds an object that is being read; null for an unknown class or a UID that cannot be.
    BossObject* AddStoredObject(UID uid, ClassID boss);

    /// Records the state of one of an object's implementations before it changes.
    void WillChange(BossObject& object, XoIID iid);
    /// Puts `object`, which may be null, under `uid` and hands back what was there. Nothing is recorded.
    InterfacePtr<BossObject> Exchange(UID uid, InterfacePtr<BossObject> object);

private:
    using ObjectData = std::map<XoIID, StoredData>;

    UID AddNewObject(UID uid, ClassID boss);
    /// The data of an object and of all that it owns.
    std::map<UID, ObjectData> StoreWithOwned(UID uid);

    DataBaseAnchor fAnchor;
    Objects fObjects;
    UID fLastUID;
    UID fProtected;
    PWFile fFile;
    std::atomic<bool> fModified = false;
    uint64_t fIdentity;
};
