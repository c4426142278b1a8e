/*
 * Finds an item's graphic data by way of its links, and falls back on the copy stored in the
 * document. The lookups start from whichever interface they are given and go through the item's
 * database. A missing link, resource or stored copy becomes an empty result and not an error.
 */
#include "components/pageitems/eps/display/ItemDataStream.h"

#include "sdk/document/IDocument.h"
#include "sdk/document/IHierarchy.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/StreamUtil.h"

namespace {

UIDRef ResourceOf(const UIDRef& link)
{
    const InterfacePtr<ILink> found(link);
    return found ? link.Sibling(found->GetResource()) : UIDRef();
}

UID StoredDataOf(const IXoUnknown* item)
{
    const InterfacePtr<IStoredGraphicData> stored(item);
    return stored ? stored->GetStoredUID() : UID();
}

} // namespace

UIDRef FindItemLinkResource(const IXoUnknown* item)
{
    const auto manager = QueryDocument<ILinkManager>(GetDataBase(item));
    if (!manager)
        return {};
    UIDList links = manager->GetLinksOfObject(GetUID(item));
    // The frame's links are asked for only when the item has none of its own and its parent is a
    // spline item.
    if (const UIDRef parent = GetParent(GetUIDRef(item)); links.IsEmpty() && GetClass(parent) == kSplineItemBoss)
        links = manager->GetLinksOfObject(parent.GetUID());
    return ResourceOf(links.GetRef(0));
}

std::optional<XoString> FindItemLinkName(const IXoUnknown* item)
{
    const auto utils = UtilsBoss::QueryUtils<ILinkUtils>();
    const UIDRef object = GetUIDRef(item);
    // Unlike FindItemLinkResource, this lookup does not turn to the frame.
    const InterfacePtr<ILinkResource> resource(utils ? ResourceOf(object.Sibling(utils->FindLink(object))) : UIDRef());
    return resource ? std::optional(resource->GetDisplayName()) : std::nullopt;
}

InterfacePtr<IXoStream> OpenItemDataStream(const IXoUnknown* item)
{
    if (const InterfacePtr<ILinkResource> resource{FindItemLinkResource(item)};
        resource && resource->CanCreateStream()) {
        // A resource that promises a stream may still fail to open one, and then the stored data
        // gets its turn below.
        if (InterfacePtr<IXoStream> stream = resource->CreateReadStream())
            return stream;
    }
    IDataBase* database = GetDataBase(item);
    const UID stored = StoredDataOf(item);
    return database && database->IsValidUID(stored) ? StreamUtil::CreateDBStreamRead(database, stored) : nullptr;
}

bool IsItemDataMissing(const IXoUnknown* item)
{
    const auto utils = UtilsBoss::QueryUtils<ILinkUtils>();
    return utils && utils->IsLinkMissingOrModified(GetUIDRef(item)) && !StoredDataOf(item);
}
