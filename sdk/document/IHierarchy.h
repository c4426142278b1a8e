#pragma once

#include "sdk/document/DocumentID.h"
#include "sdk/objects/InterfacePtr.h"

/// The place of a page or a page item in the tree. Children are drawn in order, and are copied and deleted with their
/// parent.
class IHierarchy : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IHIERARCHY;
    static constexpr int32_t kAtTheEnd = -1;

    /// None for a page, and for an item that is in nothing.
    virtual UID GetParentUID() const = 0;
    virtual const std::vector<UID>& GetChildren() const = 0;
    int32_t GetChildCount() const { return static_cast<int32_t>(GetChildren().size()); }

    /// Makes an item a child, taking it from its former parent. False when it is no item, or holds this one.
    virtual bool Add(UID child, int32_t position = kAtTheEnd) = 0;
    /// Leaves a child without a parent.
    virtual void Remove(UID child) = 0;
};

/// Null for an item that is in nothing.
UIDRef GetParent(const UIDRef& item);
/// The item's ancestor that lies directly on a page or in nothing; it may be the item itself.
UIDRef GetTopLevelItem(const UIDRef& item);
/// Null for an item that is on no page.
UIDRef GetPageOf(const UIDRef& item);
/// The children of a page or an item.
UIDList GetChildren(const UIDRef& parent);

class IHierarchyUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IHIERARCHYUTILS;

    /// Puts the items into `parent` by command. Their matrices stay as they are.
    virtual ErrorCode AddToHierarchy(const UIDList& items, UID parent, int32_t position = IHierarchy::kAtTheEnd) = 0;
};
