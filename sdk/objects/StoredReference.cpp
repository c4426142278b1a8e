/*
 * Turns a stored UID into a reference through tests in sequence, any failure giving `gNull`.
 */
#include "sdk/objects/StoredReference.h"

#include "sdk/objects/DataInterfaces.h"

#include <algorithm>

UIDRef FollowReference(const UIDRef& holder, UID uid, const ReferencePromise& promise)
{
    const UIDRef object = holder.Sibling(uid);
    const bool ofPromisedClass = std::any_of(promise.classes.begin(), promise.classes.end(),
                                             [&](ClassID boss) { return IsKindOf(object, boss); });
    // Leaving here means `GetData` and `holderNamedBy` only meet objects of a promised class; an
    // empty `classes` also ends here.
    if (!ofPromisedClass)
        return UIDRef::gNull;
    if (promise.backLink != XoIID() && GetData<IUIDData>(object, promise.backLink) != holder.GetUID())
        return UIDRef::gNull;
    if (promise.holderNamedBy && promise.holderNamedBy(object) != holder.GetUID())
        return UIDRef::gNull;
    return object;
}

UIDRef FollowReference(const UIDRef& holder, UID uid, const ClassID& promised)
{
    // The span borrows `promised` just for this call; both link tests are skipped.
    return FollowReference(holder, uid, {.classes = std::span(&promised, 1)});
}
