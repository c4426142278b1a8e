/*
 * Holds the tree of a document as UIDs, with the parent at one end and the ordered children at the
 * other, and walks, checks and copies it. `Add` and `Remove` change both ends together, so that
 * they keep agreeing. The free functions build on `GetParent` and `GetChildren`, which treat an
 * object without a hierarchy as one without relatives. `HasSoundHierarchy` checks a whole database
 * from its roots downwards.
 */
#include "host/document/Hierarchy.h"

#include "sdk/document/IVisitorHelper.h"
#include "sdk/document/PageItemData.h"
#include "sdk/streams/IXoStream.h"

#include <algorithm>
#include <set>

namespace {

/// Drawing and copying recurse through the tree.
constexpr int kDeepestNesting = 1000;

class Hierarchy final : public CXoUnknown<IHierarchy> {
public:
    using CXoUnknown::CXoUnknown;

    // The cast holds only while this class is the one implementation of `IHierarchy`. Null stays
    // null.
    static Hierarchy* Of(const InterfacePtr<IHierarchy>& hierarchy) { return static_cast<Hierarchy*>(hierarchy.get()); }

    UID GetParentUID() const override { return fParent; }
    const std::vector<UID>& GetChildren() const override { return fChildren; }
    // Not in the interface, so code elsewhere can't set one end of a link without the other.
    void SetParentUID(UID parent) { SetIfChanged(fParent, parent); }

    bool Add(UID child, int32_t position) override
    {
        const UIDRef self = GetUIDRef(this), item = self.Sibling(child);
        int depth = 0;
        // Refuses the parent itself or one of its ancestors as the child, as that would close a
        // loop and the walks up the tree would not end. It also refuses a parent whose chain up to
        // the root has reached the limit. The checks come before the first change, so a false
        // leaves the tree as it was.
        for (UIDRef ancestor = self; ancestor; ancestor = GetParent(ancestor))
            if (ancestor == item || ++depth >= kDeepestNesting)
                return false;
        if (!IsPageItem(item))
            return false;
        // The child leaves its old parent before the position is compared, for that may be this
        // same object. With children A, B, C, adding A at 2 first leaves B, C; 2 is then past the
        // end, and the result is B, C, A.
        if (const InterfacePtr<IHierarchy> former{GetParent(item)})
            former->Remove(child);
        PreDirty();
        // A negative position, or one at or past the end, appends.
        const bool inside = position >= 0 && position < GetChildCount();
        fChildren.insert(inside ? fChildren.begin() + position : fChildren.end(), child);
        Of(InterfacePtr<IHierarchy>(item))->SetParentUID(self.GetUID());
        return true;
    }

    void Remove(UID child) override
    {
        PreDirty();
        // The parent is cleared only when the child was in the list, so a call with another's
        // child doesn't cut that one loose.
        if (std::erase(fChildren, child) != 0)
            if (Hierarchy* removed = Of(InterfacePtr<IHierarchy>(GetDataBase(this), child)))
                removed->SetParentUID(kInvalidUID);
    }

    void ReadWrite(IXoStream* stream)
    {
        // One function reads and writes, so the order of these two steps is the stored format.
        stream->XferReference(fParent);
        stream->XferList(fChildren, [stream](UID& child) { stream->XferObject(child); });
    }

private:
    UID fParent;
    std::vector<UID> fChildren;
};

HOST_IMPLEMENTATION(Hierarchy);

/// Adds the objects of the tree below `parent` to `seen`; false when one does not belong there.
bool IsSoundTree(const UIDRef& parent, int depth, std::set<UID>& seen)
{
    // An object that was seen before is in two places or in a loop.
    if (depth > kDeepestNesting || !seen.insert(parent.GetUID()).second)
        return false;
    const UIDList children = GetChildren(parent);
    return std::all_of(children.begin(), children.end(), [&](UID uid) {
        const UIDRef child = parent.Sibling(uid);
        return IsPageItem(child) && GetParent(child) == parent && IsSoundTree(child, depth + 1, seen);
    });
}

// Pairs the children by index, which needs both trees to have the same shape and order, as they
// have right after copying.
void CopyCaches(const UIDRef& original, const UIDRef& copy)
{
    const InterfacePtr<ICopyableInMemoryCache> from(original), to(copy);
    if (from && to && to->CanCopyInMemoryCache(from))
        to->CopyInMemoryCache(from);
    const UIDList originals = GetChildren(original), copies = GetChildren(copy);
    for (int32_t index = 0; index < copies.Length(); ++index)
        CopyCaches(originals.GetRef(index), copies.GetRef(index));
}

} // namespace

bool IsPageItem(const UIDRef& object)
{
    return ClassRegistry::Instance().IsKindOf(GetClass(object), kPageItemBoss);
}

UIDRef GetParent(const UIDRef& item)
{
    const InterfacePtr<IHierarchy> hierarchy(item);
    return hierarchy && hierarchy->GetParentUID() ? item.Sibling(hierarchy->GetParentUID()) : UIDRef();
}

UIDRef GetTopLevelItem(const UIDRef& item)
{
    const UIDRef parent = GetParent(item);
    // Climbs until the parent is no page item, so the result lies directly in a page, a layer or
    // nothing.
    return IsPageItem(parent) ? GetTopLevelItem(parent) : item;
}

UIDRef GetPageOf(const UIDRef& item)
{
    const UIDRef holder = GetParent(GetTopLevelItem(item));
    return GetClass(holder) == kPageBoss ? holder : UIDRef();
}

UIDList GetChildren(const UIDRef& parent)
{
    const InterfacePtr<IHierarchy> hierarchy(parent);
    return UIDList(parent.GetDataBase(), hierarchy ? hierarchy->GetChildren() : std::vector<UID>());
}

void VisitItems(const UIDList& items, IVisitorHandler& handler)
{
    // The handler meets an item before its children. When it declines one, the children are
    // skipped, but the next items are still visited.
    for (const UID uid : items) {
        const InterfacePtr<IVisitorHelper> item(items.GetDataBase(), uid);
        if (item && item->Accept(&handler))
            VisitItems(item->CollectChildren(), handler);
    }
}

bool HasSoundHierarchy(DataBase& database)
{
    std::set<UID> seen;
    size_t members = 0;
    for (const auto& [uid, object] : database.GetObjects()) {
        const InterfacePtr<IHierarchy> hierarchy(object);
        members += hierarchy != nullptr;
        if (hierarchy && !hierarchy->GetParentUID() && !IsSoundTree({&database, uid}, 0, seen))
            return false;
    }
    // Objects in a closed loop have no root and are never reached, so the counts differ: two
    // objects that name each other as parent make 2 members and 0 seen. The same finds an object
    // whose parent doesn't list it.
    return seen.size() == members;
}

UIDRef CopyPageItem(const UIDRef& item, IDataBase* target, UID as)
{
    const UIDRef copy(target, static_cast<DataBase*>(target)->CopyObjectAs(item, as));
    // Set directly and not through `Remove`, since the parent of the original lists the original
    // and not the copy.
    Hierarchy::Of(InterfacePtr<IHierarchy>(copy))->SetParentUID(kInvalidUID);
    CopyCaches(item, copy);
    return copy;
}

UIDRef WithItsFrame(const UIDRef& item)
{
    const UIDRef parent = GetParent(item);
    // Goes on outwards while the parent is a frame with a single child, so an item in a frame
    // within a frame gives the outer one.
    return GetData<IFrameFlag>(parent) && GetChildren(parent).Length() == 1 ? WithItsFrame(parent) : item;
}
