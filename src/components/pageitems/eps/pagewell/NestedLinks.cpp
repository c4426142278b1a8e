/*
 * Collects the linked files of a source page's graphics and recreates them as child links in the
 * document the page is placed in. AddItem is called for the items first and fills the list of
 * records; CopyAsChildrenOf then turns each record into a link of the target. A false result from
 * AddItem means that placing would make the target contain itself. Records made before that result
 * stay in the list.
 */
#include "components/pageitems/eps/pagewell/NestedLinks.h"

#include "components/pageitems/eps/pagewell/PagewellID.h"
#include "sdk/document/IDocument.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/sources/OptionalServices.h"
#include "sdk/sources/PageUsage.h"

#include <algorithm>

namespace {

InterfacePtr<ILinkResource> QueryResource(const ILink* link)
{
    return link ? InterfacePtr<ILinkResource>(GetDataBase(link), link->GetResource()) : nullptr;
}

} // namespace

bool NestedLinks::AddItem(UID item)
{
    const auto manager = QueryDocument<ILinkManager>(fSource);
    InterfacePtr<ILink> last;
    std::vector<UID> nested;
    for (const UID uid : manager->GetLinksOfObject(item)) {
        const InterfacePtr<ILink> link = manager->QueryLink(uid);
        // The last import or bidirectional link stands for the item, while the children of each
        // such link are gathered.
        if (link && (link->GetType() == ILink::kImport || link->GetType() == ILink::kBidirectional)) {
            last = link;
            nested.insert(nested.end(), link->GetChildLinks().begin(), link->GetChildLinks().end());
        }
    }

    const InterfacePtr<ILinkResource> resource = QueryResource(last);
    if (!resource || resource->GetState() == ILinkResource::kEmbedded)
        return true;
    // The item's own file is checked and recorded ahead of its children, and the first one that
    // leads to the target ends the checking.
    return CheckLinkedResource(last) && std::all_of(nested.begin(), nested.end(), [&](UID uid) {
               return CheckLinkedResource(manager->QueryLink(uid));
           });
}

/// False when the link leads to the target document.
bool NestedLinks::CheckLinkedResource(const ILink* link)
{
    const InterfacePtr<ILinkResource> resource = QueryResource(link);
    const auto managed = UtilsBoss::QueryUtils<IManagedResourceUtils>();
    // Resources that are missing, embedded or claimed by the managed resource service pass without
    // a record, so no child link is made for them.
    if (!resource || resource->GetState() == ILinkResource::kEmbedded || (managed && managed->Claims(resource)))
        return true;
    if (IsTarget(resource->GetURI()))
        return false;
    fRecords.push_back({resource->GetURI(), GetUID(link), link->GetObject()});
    return true;
}

bool NestedLinks::IsTarget(const URI& uri) const
{
    const PWFile* file = fTarget->GetFile();
    // A target without a file cannot be what a link leads to.
    if (!file)
        return false;
    const auto cloud = UtilsBoss::QueryUtils<IRemoteURIUtils>(IID_ICLOUDURIUTILS);
    // A cloud document is recognised by comparing its stored identity with the path of the URI;
    // other URIs are compared as files.
    if (cloud && cloud->IsOwnURI(uri) && GetData<ICloudDocument>(fTarget->GetRoot()) == uri.path)
        return true;
    return UtilsBoss::QueryUtils<IURIUtils>()->URIToFile(uri) == *file;
}

ErrorCode NestedLinks::CopyAsChildrenOf(ILink* parent) const
{
    UIDList children(fTarget);
    for (const NestedLinkRecord& record : fRecords) {
        const UID copy = CopyLink(record);
        // The parent is given its children in one call after the loop, so a copy that fails leaves
        // the parent's list as it was.
        if (!copy)
            return kFailure;
        children.Append(copy);
    }
    parent->AddChildLinks(children);
    return kSuccess;
}

UID NestedLinks::CopyLink(const NestedLinkRecord& record) const
{
    // Comes before the link is created from the same URI.
    if (const auto library = UtilsBoss::QueryUtils<ICloudLibraryUtils>(); library && library->IsOwnURI(record.uri))
        library->Resolve(record.uri.path);

    const auto facade = QueryDocument<ILinkFacade>(fTarget);
    const UIDRef copy(fTarget, facade->CreateLink(ILink::kChild, kPlacingLinkClient, kInvalidUID, record.uri));
    if (!copy)
        return kInvalidUID;
    // Keeps the UID of the link in the source. It means nothing in the target's database, so it is
    // stored as a plain value.
    SetData<ISourceLink>(copy, record.link.value);
    SetData<IIntData>(copy, record.flags, IID_INESTEDLINKFLAGS);
    CopyImageAttributes(record, copy);
    const XoString label = QueryResource(InterfacePtr<ILink>(fSource, record.link))->GetLabel();
    QueryResource(InterfacePtr<ILink>(copy))->SetLabel(label);
    return copy.GetUID();
}

/// The link only describes the image, so it does without the profile.
void NestedLinks::CopyImageAttributes(const NestedLinkRecord& record, const UIDRef& copy) const
{
    InterfacePtr<IImageAttributes> from(fSource, record.link);
    // Attributes without a width are not taken as a description of the image; those of the item's
    // image are tried instead. If neither source gives attributes, the copy goes without.
    if (!from || !from->Has(ImageTag::kWidth))
        from = InterfacePtr<IImageAttributes>(GetItemImage({fSource, record.object}));
    const InterfacePtr<IImageAttributes> to(copy);
    if (!from || !to)
        return;
    to->CopyFrom(from);
    // The tags must be removed after CopyFrom, which would bring them back.
    to->Remove(ImageTag::kProfile);
    to->Remove(ImageTag::kProfileName);
    if (const auto info = UtilsBoss::QueryUtils<ILinkInfoUtils>())
        info->ImageAttributesWereCopied(from, to);
}
