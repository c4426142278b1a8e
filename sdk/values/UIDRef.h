/*
 * Names objects by a database pointer and a UID, either singly or as an ordered list that stores
 * the pointer once for all its entries. Both types are plain values that copy and compare by their
 * contents, and neither looks up an object or keeps the database alive. A list does not sort its
 * entries or reject duplicates.
 */
#pragma once

#include "sdk/values/IDs.h"

#include <vector>

class IDataBase;

template <class Element>
using VqVector = std::vector<Element>;

/// An object of a database. It holds no reference to either.
class UIDRef {
public:
    static const UIDRef gNull;

    constexpr UIDRef() = default;
    constexpr UIDRef(IDataBase* database, UID uid) : fDataBase(database), fUID(uid) {}

    IDataBase* GetDataBase() const { return fDataBase; }
    UID GetUID() const { return fUID; }
    /// Another object of the same database.
    UIDRef Sibling(UID uid) const { return {fDataBase, uid}; }

    // Both parts are needed, so what `UIDList::GetRef` gives for an index out of range tests false
    // although it has a database.
    explicit operator bool() const { return fDataBase && fUID; }
    // Orders by the database pointer first and by UID second, so the order across databases
    // follows addresses and can differ between runs.
    auto operator<=>(const UIDRef&) const = default;

private:
    IDataBase* fDataBase = nullptr;
    UID fUID;
};

inline constexpr UIDRef UIDRef::gNull;
inline constexpr UIDRef kInvalidUIDRef;

/// Objects of one database, in order.
class UIDList {
public:
    UIDList() = default;
    explicit UIDList(IDataBase* database, std::vector<UID> uids = {}) : fDataBase(database), fUIDs(std::move(uids)) {}
    // Converts implicitly, so one reference can stand where a list is wanted. The UID is taken as
    // it is: `kInvalidUIDRef` gives a list of length 1, not an empty one.
    UIDList(const UIDRef& only) : fDataBase(only.GetDataBase()), fUIDs{only.GetUID()} {}

    IDataBase* GetDataBase() const { return fDataBase; }
    bool IsEmpty() const { return fUIDs.empty(); }
    int32_t Length() const { return static_cast<int32_t>(fUIDs.size()); }
    // The index must lie in 0 to Length() - 1; `GetRef` is the accessor that accepts others.
    UID operator[](int32_t index) const { return fUIDs[index]; }
    /// The entry at `index`; out of range it has the database but no UID.
    UIDRef GetRef(int32_t index) const { return {fDataBase, index >= 0 && index < Length() ? fUIDs[index] : UID()}; }
    UID First() const { return GetRef(0).GetUID(); }

    /// The index of `uid`, or -1.
    int32_t Location(UID uid) const
    {
        // A linear search from the front, so of duplicates the first is found.
        for (int32_t index = 0; index < Length(); ++index)
            if (fUIDs[index] == uid)
                return index;
        return -1;
    }
    bool Contains(UID uid) const { return Location(uid) >= 0; }

    void Append(UID uid) { fUIDs.push_back(uid); }
    void Replace(int32_t index, UID uid) { fUIDs[index] = uid; }
    // Later entries move down by one, so a loop that removes as it goes should run from the end.
    void Remove(int32_t index) { fUIDs.erase(fUIDs.begin() + index); }
    void Clear() { fUIDs.clear(); }

    const std::vector<UID>& UIDs() const { return fUIDs; }
    auto begin() const { return fUIDs.begin(); }
    auto end() const { return fUIDs.end(); }
    bool operator==(const UIDList&) const = default;

private:
    IDataBase* fDataBase = nullptr;
    std::vector<UID> fUIDs;
};
