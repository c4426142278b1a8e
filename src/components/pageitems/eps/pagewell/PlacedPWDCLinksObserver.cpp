#include "components/pageitems/eps/display/IEPSDisplayInfo.h"
#include "enginebinding/CTDXDisplayList.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/Command.h"
#include "sdk/links/ILink.h"
#include "sdk/objects/ISubject.h"
#include "sdk/session/ISession.h"
#include "sdk/sources/DocumentFiles.h"

namespace {

/// Empties the caches of the placed pages in which the resource is nested.
void DropRenderingsThatShow(const ILinkManager* links, UID resource)
{
    for (const UID uid : links->GetLinksOfResource(resource)) {
        const InterfacePtr<ILink> link = links->QueryLink(uid);
        const InterfacePtr<ILink> parent = link ? links->QueryLink(link->GetParentLink()) : nullptr;
        if (!parent || link->GetStatus() != ILink::kUpToDate)
            continue;
        if (const InterfacePtr<IEPSDisplayInfo> cache{GetDataBase(links), parent->GetObject()}) {
            cache->SetDisplayList({});
            cache->SetDisplayListPort(nullptr);
        }
    }
}

/// On a document: has its placed pages rendered again when a file that is linked inside them has been updated.
class PlacedPWDCLinksObserver final : public CObserver {
public:
    using CObserver::CObserver;

    void Update(ClassID change, ISubject*, XoIID protocol, void* changedBy) override
    {
        const auto* command = static_cast<ICommand*>(changedBy);
        if ((protocol != IID_IDOCUMENTLIST && protocol != IID_IDOCUMENT) || !command ||
            !UtilsBoss::QueryUtils<IDocumentChangeUtils>()->IsClosing(change))
            return;
        if (InterfacePtr<ISubject>(command->GetItemList().GetRef(0)))
            AutoDetach();
    }

    void AutoAttach() override
    {
        const InterfacePtr<ISubject> subject(this);
        if (subject->IsAttached(this, IID_ILINKRESOURCE, ISubject::kLazy))
            return;
        subject->AttachObserver(this, IID_ILINKRESOURCE, ISubject::kLazy);
        subject->AttachObserver(this, IID_IDOCUMENT);
    }

    void AutoDetach() override
    {
        const InterfacePtr<ISubject> subject(this);
        subject->DetachObserver(this, IID_ILINKRESOURCE, ISubject::kLazy);
        subject->DetachObserver(this, IID_IDOCUMENT);
    }

    void LazyUpdate(ISubject* subject, XoIID protocol, const LazyNotificationData* data) override
    {
        const auto links = QueryDocument<ILinkManager>(GetDataBase(subject));
        if (protocol != IID_ILINKRESOURCE || !links || !data)
            return;
        for (const UID uid : static_cast<const ListLazyNotificationData<UID>*>(data)->elements) {
            const InterfacePtr<ILinkResource> resource(GetDataBase(subject), uid);
            if (resource && resource->GetState() == ILinkResource::kAvailable)
                DropRenderingsThatShow(links, uid);
        }
    }
};

} // namespace

REGISTER_IMPLEMENTATION(PlacedPWDCLinksObserver, kPlacedPWDCLinksObserverImpl);
