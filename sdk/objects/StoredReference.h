// Following a UID that an object stores. A damaged or crafted document can store any UID there, so the object that
// it names is taken only when it is what the reference promises; otherwise the reference counts as empty, and nothing
// is deleted, copied or changed in its name. The host keeps the same promises when it deletes and copies what an
// object owns.
#pragma once

#include "sdk/objects/IXoUnknown.h"

#include <span>

/// What a stored reference promises of the object that it names.
struct ReferencePromise {
    /// The object is of one of these classes or derives from one.
    std::span<const ClassID> classes;
    /// When given, the object's `IUIDData` under this ID names the object that holds the reference.
    XoIID backLink{};
    /// When given, answers the object that the object names as the one that holds the reference, where it keeps that
    /// in data of its own.
    UID (*holderNamedBy)(const UIDRef& object) = nullptr;

    /// A promise of nothing, which any object keeps.
    bool IsEmpty() const { return classes.empty(); }
};

/// The object that `uid`, stored on `holder`, names in the holder's database when it keeps `promise`; otherwise none.
UIDRef FollowReference(const UIDRef& holder, UID uid, const ReferencePromise& promise);

/// The same for a reference to an object of one class, or of a class derived from it, with no link back.
UIDRef FollowReference(const UIDRef& holder, UID uid, const ClassID& promised);
