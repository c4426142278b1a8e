/*
 * Reacts to messages on the application's document list by dropping the renderings of placed pages
 * or closing hidden copies. Update sorts the messages; a document about to be closed is first
 * offered to the copy cache, and when it is not a copy its own placed pages lose their renderings.
 * OpenDocCopy attaches this observer after opening a copy and detaches it when its list is empty.
 */
#include "components/pageitems/eps/display/IEPSDisplayInfo.h"
#include "components/pageitems/eps/pagewell/IOpenDocCopy.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/Command.h"
#include "sdk/math/MathHostServices.h"
#include "sdk/objects/ISubject.h"
#include "sdk/sources/DocumentFiles.h"
#include "sdk/sources/OptionalServices.h"

namespace {

void DropPlacedPageCaches(const UIDRef& document)
{
    const InterfacePtr<ILinkManager> links(document);
    if (!links)
        return;
    // Covers the import links made by this placing client. Links that are gone or have no object
    // give no item and are skipped.
    for (const UID uid : links->FindLinks({ILink::kImport, kPlacingLinkClient})) {
        const InterfacePtr<ILink> link = links->QueryLink(uid);
        const UIDRef item = document.Sibling(link ? link->GetObject() : kInvalidUID);
        if (item && UtilsBoss::QueryUtils<IItemEditCheck>()->IsPlacedPage(item))
            InterfacePtr<IEPSDisplayInfo>(item)->SetDisplayListPort(nullptr);
    }
}

void DropAllPlacedPageCaches()
{
    // Works on its own list of references, so each document is checked for being open just before
    // it is touched.
    const std::vector<UIDRef> documents = QueryDocumentList()->GetDocuments();
    for (auto document = documents.rbegin(); document != documents.rend(); ++document) {
        if (IsDocumentOpen(*document))
            DropPlacedPageCaches(*document);
    }
}

void CloseUnusedCopies()
{
    // Copies are left alone while the user's focus is on a document.
    if (const auto focus = QuerySession<IUserFocus>(); !focus || !focus->Has(IID_IDOCUMENT))
        QuerySession<IOpenDocCopy>()->CloseUnusedCopies();
}

void PrepareForClose(const ICommand* command)
{
    // The message matters before the command has run, while the document still exists. In any
    // other state there is nothing left to prepare.
    if (!command || command->GetCommandState() != ICommand::kNotDone)
        return;
    const UIDRef document = command->GetItemList().GetRef(0);
    if (!QuerySession<IOpenDocCopy>()->ForgetCopy(InterfacePtr<IDocument>(document)))
        DropPlacedPageCaches(document);
}

/// Watches the application's documents while hidden copies exist.
class PWDCApplicationObserver final : public CObserver {
public:
    using CObserver::CObserver;

    // The cast of changedBy rests on the message: it is taken for a command just when the change
    // is the close command's own class.
    void Update(ClassID change, ISubject*, XoIID protocol, void* changedBy) override
    {
        if (protocol != IID_IDOCUMENTLIST)
            return;
        if (change == kDropCachesChange)
            DropAllPlacedPageCaches();
        else if (change == kCloseUnusedDocumentsChange)
            CloseUnusedCopies();
        else if (change == kCloseDocCmdBoss)
            PrepareForClose(static_cast<ICommand*>(changedBy));
    }

    void AutoAttach() override
    {
        // The check for an existing attachment makes repeated calls harmless; AutoDetach checks
        // the opposite in the same way.
        if (const InterfacePtr<ISubject> subject = QuerySubject();
            subject && !subject->IsAttached(this, IID_IDOCUMENTLIST))
            subject->AttachObserver(this, IID_IDOCUMENTLIST);
    }

    void AutoDetach() override
    {
        if (const InterfacePtr<ISubject> subject = QuerySubject();
            subject && subject->IsAttached(this, IID_IDOCUMENTLIST))
            subject->DetachObserver(this, IID_IDOCUMENTLIST);
    }

private:
    /// Null once the session has stopped.
    static InterfacePtr<ISubject> QuerySubject()
    {
        return GetExecutionContextSession() ? InterfacePtr<ISubject>(QueryDocumentList()) : nullptr;
    }
};

} // namespace

REGISTER_IMPLEMENTATION(PWDCApplicationObserver, kPWDCApplicationObserverImpl);
