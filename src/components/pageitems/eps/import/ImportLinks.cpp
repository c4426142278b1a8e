/*
 * Ties an imported item to its source file and to the images that its OPI comments name. The link
 * made by LinkItemToFile is the parent that CreateOPIImageLinks looks up later, so the first must
 * run before the second.
 */
#include "components/pageitems/eps/import/ImportLinks.h"

#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "components/pageitems/eps/import/EPSImportJob.h"
#include "components/pageitems/eps/model/PlateLinks.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/links/ILink.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"

namespace {

bool IsRemote(const URI& uri)
{
    const auto isOfStore = [&](XoIID store) {
        const auto utils = UtilsBoss::QueryUtils<IRemoteURIUtils>(store);
        return utils && utils->IsOwnURI(uri);
    };
    // VerifyURI is asked only about a URI that one of the two stores claims as its own.
    return (isOfStore(IID_ICLOUDURIUTILS) || isOfStore(IID_IWEBURIUTILS)) && uri.VerifyURI();
}

} // namespace

void LinkItemToFile(const EPSImportJob& job, const URI& handed)
{
    const auto links = QueryDocument<ILinkFacade>(job.GetDataBase());
    const std::optional<URI> file = UtilsBoss::QueryUtils<IURIUtils>()->FileToURI(GetData<IFileData>(job.stream));
    // Even a remote URI is used only when the stream's file itself converts to a URI; a handed one
    // that is not remote gives way to the file's.
    if (links && file)
        links->CreateLink(ILink::kImport, kPlacingLinkClient, job.item.GetUID(), IsRemote(handed) ? handed : *file);
}

void CopyLinkUtilityText(const EPSImportJob& job)
{
    AttachFileMetaData(job.item, GetData<IFileData>(job.stream));
}

void CreateOPIImageLinks(const EPSImportJob& job)
{
    const InterfacePtr<IEPSTagTable> tags(job.item);
    const InterfacePtr<ILink> link(job.item.Sibling(UtilsBoss::QueryUtils<ILinkUtils>()->FindLink(job.item)));
    if (!tags || !link)
        return;

    const InterfacePtr<IFileData> placedFile(job.stream);
    // Null when the stream has no file; the plate links are then made without a base.
    const PWFile* base = placedFile ? &placedFile->Get() : nullptr;
    UIDList children(job.GetDataBase());
    for (const XoString& name : tags->GetAll(&IEPSTagTable::GetOPI13ImageFile)) {
        // A name for which no link results is passed over, and the remaining names still get
        // theirs.
        if (const UID child = CreatePlateLink(job.GetDataBase(), name, "OPI 1.3", base))
            children.Append(child);
    }
    if (!children.IsEmpty())
        link->AddChildLinks(children);
}
