/*
 * Makes child links for the file names in an EPS and finds them again by those names. The path is
 * stored on the link exactly as the EPS spells it, apart from the resolved URI, so the search does
 * not depend on where the link leads now. The search walks the children of the item's link, so it
 * misses a new link until the caller has added it there.
 */
#include "components/pageitems/eps/model/PlateLinks.h"

#include "components/pageitems/eps/EPSID.h"
#include "components/pageitems/eps/model/StoredReference.h"
#include "sdk/document/IDocument.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/session/ISession.h"

namespace {

PWFile Resolve(const XoString& path, const PWFile* relativeTo)
{
    const auto files = UtilsBoss::QueryUtils<IFileUtils>();
    PWFile file(path.GetPlatformString());
    // A name without a parent folder in the platform's reading is converted as a foreign path. If
    // resolving fails, the file is used unresolved.
    if (file.GetParent().IsEmpty())
        file = files->ConvertForeignPath(path);
    return files->ResolveAgainst(file, relativeTo).value_or(file);
}

} // namespace

UID CreatePlateLink(IDataBase* database, const XoString& path, const XoString& linkName, const PWFile* relativeTo)
{
    if (path.IsEmpty() || path.GetPlatformString().find('\0') != std::string::npos)
        return kInvalidUID;
    const std::optional<URI> uri = UtilsBoss::QueryUtils<IURIUtils>()->FileToURI(Resolve(path, relativeTo));
    const auto links = QueryDocument<ILinkFacade>(database);
    if (!uri || !links)
        return kInvalidUID;
    const InterfacePtr<ILink> link(database, links->CreateLink(ILink::kChild, kPlacingLinkClient, kInvalidUID, *uri));
    if (!link)
        return kInvalidUID;
    InterfacePtr<ILinkResource>(database, link->GetResource())->SetLabel(linkName);
    SetData<IStringData>(link, path, IID_ILINKEDNAME);
    return GetUID(link);
}

std::optional<PWFile> FindPlateLinkFile(const UIDRef& item, const XoString& path)
{
    const auto links = UtilsBoss::QueryUtils<ILinkUtils>();
    const InterfacePtr<ILink> itemLink(item.Sibling(links->FindLink(item)));
    if (!itemLink || path.IsEmpty())
        return std::nullopt;
    // A damaged document may list any object among the children, or a link that has another parent.
    for (const UID uid : itemLink->GetChildLinks()) {
        const UIDRef child = FollowReference(GetUIDRef(itemLink), uid, kLinkBoss);
        const InterfacePtr<ILink> childLink(child);
        // The stored name is compared, not the file; of several children with the same name the
        // first one wins.
        if (childLink && childLink->GetParentLink() == GetUID(itemLink) &&
            GetData<IStringData>(child, IID_ILINKEDNAME) == path)
            return links->GetFileOfLink(child);
    }
    return std::nullopt;
}
