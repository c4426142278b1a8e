/*
 * Opens and closes documents by command and owns them in between. One list in the session holds
 * them: the open command and CloseDocument add to it, and the close command takes a document out,
 * tells the observers while it still exists and then destroys it. Finishing an opening brings the
 * document's own links up to date, and a list of files for each thread keeps documents that show
 * each other from opening without end. Adopt and Take change the list under the object model's
 * mutex. What is left when the host stops is closed from the newest back.
 */
#include "host/document/sources/SourceDocuments.h"

#include "host/core/DataImplementations.h"
#include "host/core/History.h"
#include "host/core/RunningHost.h"
#include "host/document/Document.h"
#include "host/document/placing/Placing.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/commands/Command.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/objects/ISubject.h"
#include "sdk/session/ISession.h"
#include "sdk/sources/DocumentFiles.h"
#include "sdk/support/ScopeExit.h"

#include <algorithm>

namespace {

/// The files whose copies this thread is bringing up to date.
thread_local std::vector<PWFile> tBeingUpdated;

void TellApplication(ClassID change, ICommand* command = nullptr)
{
    InterfacePtr<ISubject>(QueryDocumentList())->Change(change, IID_IDOCUMENTLIST, command);
}

void CloseThroughHandler(const UIDRef& document)
{
    // The document itself names the class of its handler. Without a handler, or when it refuses,
    // the document stays open and the caller has to deal with it.
    const auto handler = CreateObject<IDocFileHandler>(GetData<IClassIDData>(document));
    if (!handler || !handler->CanClose(document))
        return;
    const Vq::UIFlags uiFlags = handler->IsHidden() ? Vq::kSuppressUI : Vq::kFullUI;
    // Checking in has to succeed before the document may be closed.
    if (handler->CheckIn(document, uiFlags, {}) == kSuccess)
        handler->Close(document, uiFlags);
}

/// Owns the documents that were opened by command or handed over to be closed, and closes those that are left when the
/// host stops.
class SourceDocuments final : public CXoUnknown<IDocumentOpening> {
public:
    explicit SourceDocuments(IControllingUnknown* boss) : CXoUnknown(boss)
    {
        RunningHost::AtStop([this] { CloseAll(); });
    }

    // The cast holds because the table of bosses below gives the session this class for that
    // interface.
    static SourceDocuments& Get() { return *static_cast<SourceDocuments*>(QuerySession<IDocumentOpening>().get()); }

    UIDRef Open(const PWFile& file)
    {
        std::unique_ptr<Document> document;
        // The file is opened before Adopt takes the mutex, which then covers only the change to
        // the list.
        History::OffTheRecord([&] { document = Document::Open(file); });
        return Adopt(std::move(document));
    }

    UIDRef Adopt(std::unique_ptr<Document> document)
    {
        const std::lock_guard lock(ObjectModelMutex());
        return fDocuments.emplace_back(std::move(document))->GetRoot();
    }

    /// Null when the document is not one of these.
    std::unique_ptr<Document> Take(const UIDRef& root)
    {
        const std::lock_guard lock(ObjectModelMutex());
        const auto found = std::find_if(fDocuments.begin(), fDocuments.end(),
                                        [&](const auto& document) { return document->GetRoot() == root; });
        if (found == fDocuments.end())
            return nullptr;
        // Moved out before the entry is erased, so the document lives on and is destroyed by
        // whoever receives it, after the mutex is released.
        std::unique_ptr<Document> document = std::move(*found);
        fDocuments.erase(found);
        return document;
    }

    /// Updating a placed page opens its source in turn, and sources may have come to show each other.
    void FinishOpening(IDocument* document) override
    {
        IDataBase* database = GetDataBase(document);
        // If A shows B and B shows A, opening A enters A and updates its links, which opens B. The
        // update of B opens A again, which is found here and goes no further.
        if (std::count(tBeingUpdated.begin(), tBeingUpdated.end(), *database->GetFile()) != 0)
            return;
        tBeingUpdated.push_back(*database->GetFile());
        // This runs even when the update throws; a file that stayed in the list would miss its
        // later updates.
        const ScopeExit done([] { tBeingUpdated.pop_back(); });
        // An error from updating the links does not become the result of opening the document.
        const GlobalErrorStatePreserver preserver;
        History::OffTheRecord([database] { UpdateLinks(database, Vq::kSuppressUI); });
    }

private:
    void CloseAll()
    {
        while (!fDocuments.empty()) {
            // The root is noted first because closing may already remove the entry.
            const UIDRef last = fDocuments.back()->GetRoot();
            CloseThroughHandler(last);
            // This does nothing when the close command has taken the document. When the handler
            // declined, it destroys the document, so the entry is gone either way and the loop can
            // end.
            Take(last);
        }
        CloseUnusedSources();
    }

    std::vector<std::unique_ptr<Document>> fDocuments;
};

class OpenDocCmd final : public Command {
public:
    using Command::Command;

    void Do() override { fItemList = SourceDocuments::Get().Open(GetData<IOpenDocCmdData>(this).file); }
};

class CloseDocCmd final : public Command {
public:
    using Command::Command;

    /// A document that has gone since the command was scheduled is no error.
    void Do() override
    {
        // Taking the document makes this command its owner. It is destroyed on return, after both
        // notices have gone out, so observers can still look at it.
        const std::unique_ptr<Document> document = SourceDocuments::Get().Take(fItemList.GetRef(0));
        if (!document)
            return;
        TellApplication(kCloseDocCmdBoss, this);
        InterfacePtr<ISubject>(document->GetRoot())
            ->Change(kCloseDocCmdBoss, IID_IDOCUMENT, static_cast<ICommand*>(this));
    }
    // No database is named as the target, since the one in the item list does not outlive Do.
    void SetUpTarget() override { SetTarget(nullptr); }
};

class DocumentState final : public CXoUnknown<IDocumentState> {
public:
    using CXoUnknown::CXoUnknown;

    bool IsOpen() const override { return GetDataBase(this) != nullptr; }
};

class DocumentChangeUtils final : public CXoUnknown<IDocumentChangeUtils> {
public:
    using CXoUnknown::CXoUnknown;

    // CloseDocCmd sends its own class as the change, which is what this recognises.
    bool IsClosing(ClassID change) const override { return change == kCloseDocCmdBoss; }
};

using OpenDocCmdData = TransientData<IOpenDocCmdData>;
using CloseDocCmdData = TransientData<ICloseDocCmdData>;
using FileHandlerClass = TransientData<IClassIDData>;

HOST_IMPLEMENTATION(SourceDocuments);
HOST_IMPLEMENTATION(OpenDocCmd);
HOST_IMPLEMENTATION(CloseDocCmd);
HOST_IMPLEMENTATION(DocumentState);
HOST_IMPLEMENTATION(DocumentChangeUtils);
HOST_IMPLEMENTATION(OpenDocCmdData);
HOST_IMPLEMENTATION(CloseDocCmdData);
HOST_IMPLEMENTATION(FileHandlerClass);

// The class ID that documents get here is the one from which CloseThroughHandler makes the file
// handler.
const BossTable kBosses{
    CommandBoss(kOpenDocCmdBoss, Host("OpenDocCmd"), {IID_IOPENDOCCMDDATA, Host("OpenDocCmdData")}),
    CommandBoss(kCloseDocCmdBoss, Host("CloseDocCmd"), {IID_ICLOSEDOCCMDDATA, Host("CloseDocCmdData")}),
    AddTo(kSessionBoss, {{IID_IDOCUMENTOPENING, Host("SourceDocuments")}}),
    AddTo(kDocumentBoss, {{IID_IDOCUMENTSTATE, Host("DocumentState")}, {IID_ICLASSIDDATA, Host("FileHandlerClass")}}),
    AddTo(kUtilsBoss, {{IID_IDOCUMENTCHANGEUTILS, Host("DocumentChangeUtils")}}),
};

} // namespace

void CloseDocument(std::unique_ptr<Document> document, Vq::UIFlags uiFlags)
{
    const GlobalErrorStatePreserver earlierError;
    // The command finds its document only through the list, so the list has to own it before the
    // command runs.
    CmdUtils::ProcessCommand(NewCloseDocCmd(SourceDocuments::Get().Adopt(std::move(document)), uiFlags));
    CloseUnusedSources();
}

void CloseUnusedSources()
{
    // Whoever is opening a source has asked already, or is drawing and will want the others again.
    if (tBeingUpdated.empty())
        TellApplication(kCloseUnusedDocumentsChange);
}
