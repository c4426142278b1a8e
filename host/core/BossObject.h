#pragma once

#include "host/core/ClassRegistry.h"
#include "sdk/objects/InterfacePtr.h"

#include <atomic>
#include <memory>

class DataBase;

/// Points at a database for as long as that is open.
using DataBaseAnchor = std::shared_ptr<DataBase*>;

/// Where the UID of an object that another owns lies in its stream, and what the owner promises of that object.
struct OwnedObject {
    size_t place;
    ReferencePromise promise;
};

/// The stream of one persistent implementation.
struct StoredData {
    ImplementationID implementation;
    std::string bytes;
    /// Where UIDs lie in `bytes`; known only for data that was just written.
    std::vector<size_t> references;
    std::vector<OwnedObject> ownedObjects;
};

/// One instance of a boss class. Each implementation is made when it is first asked for.
class BossObject final : public IControllingUnknown {
public:
    static InterfacePtr<BossObject> Create(const BossClass& boss, DataBaseAnchor database = {}, UID uid = {});

    IXoUnknown* QueryInterface(XoIID iid) const override;
    void AddRef() const override { ++fCount; }
    void Release() const override;
    ClassID GetClass() const override { return fClass.id; }
    UIDRef GetUIDRef() const override;
    void PreDirty(const IXoUnknown* implementation) override;

    /// The present state of a persistent implementation.
    StoredData Store(XoIID iid);
    /// Gives a persistent implementation that state; false when the data cannot be read.
    bool Restore(XoIID iid, const StoredData& data);
    /// The interfaces whose implementations are persistent and have been made; the others hold their defaults.
    std::vector<XoIID> StoredInterfaces() const;

    /// Lets go of caches that may describe an earlier state, unless somebody could be using them.
    void ForgetTransientState();

private:
    BossObject(const BossClass& boss, DataBaseAnchor database, UID uid);
    ~BossObject();

    IXoUnknown* Implementation(int index) const;
    void Destroy(size_t index);

    const BossClass& fClass;
    DataBaseAnchor fDataBase;
    UID fUID;
    mutable std::atomic<int32_t> fCount = 1;
    mutable std::vector<std::atomic<IXoUnknown*>> fImplementations;
    /// The implementation that is being read, whose setters must not record a change.
    const IXoUnknown* fRestoring = nullptr;
};
