/*
 * Makes, opens, saves and closes documents, each a database whose root holds the page list and
 * layer list and points to a workspace with the preferences. New and Open both end in the private
 * constructor, which lists the database as open and then signals the responders. The structure
 * check guards both ways through a file: it runs after a read and before a save.
 */
#include "host/document/Document.h"

#include "host/core/DataBaseFile.h"
#include "host/core/DataImplementations.h"
#include "host/document/Hierarchy.h"
#include "host/document/swatches/Swatches.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/objects/Services.h"
#include "sdk/session/ISession.h"
#include "sdk/swatches/Swatch.h"

#include <algorithm>
#include <fmt/core.h>

namespace {

// In the order of opening and not owned: a Document adds its database when it is constructed and
// removes it when it goes. Guarded by ObjectModelMutex.
std::vector<DataBase*> gOpenDocuments;

class DocumentRoot final : public CXoUnknown<IDocument> {
public:
    using CXoUnknown::CXoUnknown;

    // For new documents only; in an opened one, ReadWrite brings the workspace's UID.
    void MakeWorkspace() { SetIfChanged(fWorkspace, ::GetDataBase(this)->NewUID(kDocWorkspaceBoss)); }

    UIDRef GetDocWorkSpace() const override { return GetUIDRef(this).Sibling(fWorkspace); }
    void SetName(const XoString& name) override { fName = name; }
    XoString GetName() const override
    {
        const PWFile* file = ::GetDataBase(this)->GetFile();
        // A name that was set wins over the file's name. It is not part of ReadWrite, so it does
        // not survive a save and a new opening.
        return !fName.IsEmpty() ? fName : file ? file->GetFileName() : Translated("Untitled");
    }
    void ReadWrite(IXoStream* stream) { stream->XferObject(fWorkspace); }

private:
    UID fWorkspace;
    XoString fName;
};

class PageList final : public CXoUnknown<IPageList> {
public:
    using CXoUnknown::CXoUnknown;

    int32_t GetPageCount() const override { return static_cast<int32_t>(fPages.size()); }
    UID GetNthPageUID(int32_t index) const override
    {
        // An index out of range gives kInvalidUID, so callers may probe without a check of their
        // own.
        return index >= 0 && index < GetPageCount() ? fPages[index] : kInvalidUID;
    }
    int32_t GetPageIndex(UID page) const override { return UIDList(nullptr, fPages).Location(page); }
    bool IsRightHandPage(UID page) const override
    {
        // Without facing pages, each page counts as right-hand. With them, indices 0 and 2 (pages
        // 1 and 3) are right-hand and index 1 (page 2) is left-hand.
        return !QueryPreferences<IPageSetupPrefs>(GetDataBase(this))->Get().facingPages || GetPageIndex(page) % 2 == 0;
    }
    UID AppendPage() override
    {
        PreDirty();
        return fPages.emplace_back(GetDataBase(this)->NewUID(kPageBoss));
    }
    void ReadWrite(IXoStream* stream) { stream->Xfer(fPages); }

private:
    std::vector<UID> fPages;
};

class DocumentList final : public CXoUnknown<IDocumentList> {
public:
    using CXoUnknown::CXoUnknown;

    std::vector<UIDRef> GetDocuments() const override
    {
        const std::lock_guard lock(ObjectModelMutex());
        std::vector<UIDRef> roots;
        for (DataBase* database : gOpenDocuments)
            roots.push_back(database->GetRoot());
        return roots;
    }

    /// Whatever is opened later is a source of placed pages.
    IDataBase* GetFrontDocument() const override
    {
        const std::lock_guard lock(ObjectModelMutex());
        // The document that has been open longest. When it closes, the next oldest takes its
        // place; null when none is open.
        return gOpenDocuments.empty() ? nullptr : gOpenDocuments.front();
    }
};

/// Announces the responder of its boss for the making of documents.
class NewDocSignalService final : public CServiceProvider {
public:
    using CServiceProvider::CServiceProvider;

    ServiceID GetServiceID() override { return kDuringNewDocSignal; }
};

// One command for either flag of a layer: the template argument picks the member, the command's
// own IBoolData gives the value, and the item list names the layers.
template <bool Layer::*flag>
class SetLayerFlagCmd final : public Command {
public:
    using Command::Command;

    void Do() override
    {
        for (const UID uid : fItemList) {
            const UIDRef ref(fItemList.GetDataBase(), uid);
            // Reads the whole layer, changes one flag and stores it back, so the name and the
            // other flags stay as they were.
            Layer layer = GetData<ILayer>(ref);
            layer.*flag = GetData<IBoolData>(this);
            SetData<ILayer>(ref, layer);
        }
    }
};

using ShowLayerCmd = SetLayerFlagCmd<&Layer::visible>;
using PrintLayerCmd = SetLayerFlagCmd<&Layer::printable>;
using PageSetupPrefs = PersistentData<IPageSetupPrefs>;
using BlendingSpacePrefs = PersistentData<IBlendingSpacePrefs>;
using LayerData = PersistentData<ILayer>;
using LayerList = PersistentData<ILayerList>;
using DocumentSignalData = TransientData<IDocumentSignalData>;

HOST_IMPLEMENTATION(DocumentRoot);
HOST_IMPLEMENTATION(PageList);
HOST_IMPLEMENTATION(DocumentList);
HOST_IMPLEMENTATION(NewDocSignalService);
HOST_IMPLEMENTATION(ShowLayerCmd);
HOST_IMPLEMENTATION(PrintLayerCmd);
HOST_IMPLEMENTATION(PageSetupPrefs);
HOST_IMPLEMENTATION(BlendingSpacePrefs);
HOST_IMPLEMENTATION(LayerData);
HOST_IMPLEMENTATION(LayerList);
HOST_IMPLEMENTATION(DocumentSignalData);

const BossTable kBosses{
    Boss(kDocumentBoss, {{IID_IDOCUMENT, Host("DocumentRoot")},
                         {IID_IPAGELIST, Host("PageList")},
                         {IID_ILAYERLIST, Host("LayerList")},
                         {IID_ISUBJECT, Host("Subject")}}),
    Boss(kDocWorkspaceBoss, {{IID_IPAGESETUPPREFS, Host("PageSetupPrefs")},
                             {IID_IBLENDINGSPACEPREFS, Host("BlendingSpacePrefs")},
                             {IID_ISUBJECT, Host("Subject")}}),
    Boss(kLayerBoss, {{IID_ILAYER, Host("LayerData")}}),
    Boss(kShowLayerCmdBoss, {{IID_ICOMMAND, Host("ShowLayerCmd")}, {IID_IBOOLDATA, Host("BoolData")}}),
    Boss(kPrintLayerCmdBoss, {{IID_ICOMMAND, Host("PrintLayerCmd")}, {IID_IBOOLDATA, Host("BoolData")}}),
    AddTo(kApplicationBoss, {{IID_IDOCUMENTLIST, Host("DocumentList")}}),
    AddTo(kSignalMgrBoss, {{IID_IDOCUMENTSIGNALDATA, Host("DocumentSignalData")}}),
};

// The order matters: pages and setup have to exist before they are asked, and the hierarchy is
// examined only once the page list is known to hold real pages.
bool HasSoundStructure(DataBase& database)
{
    const InterfacePtr<IPageList> pages = QueryDocument<IPageList>(&database);
    const InterfacePtr<IPageSetupPrefs> setup = QueryPreferences<IPageSetupPrefs>(&database);
    // The sizes are tested as not greater than zero, which turns away a NaN as well as zero and
    // negative values.
    if (!pages || pages->GetPageCount() == 0 || !setup || !(setup->Get().width > 0 && setup->Get().height > 0))
        return false;
    for (int32_t index = 0; index < pages->GetPageCount(); ++index)
        if (database.GetClass(pages->GetNthPageUID(index)) != kPageBoss)
            return false;
    return HasSoundHierarchy(database) && HasReservedSwatches(&database);
}

void CheckStructure(DataBase& database)
{
    if (!HasSoundStructure(database))
        throw HostError("The document is damaged.");
}

} // namespace

// One function serves reading and writing, so the order of the fields is the stored format. A
// changed order would misread existing files.
void PageSetup::ReadWrite(IXoStream* stream)
{
    stream->XferAll(width, height, bleed, slug, facingPages);
}

void Layer::ReadWrite(IXoStream* stream)
{
    stream->XferAll(name, visible, printable, locked, internal);
}

InterfacePtr<IDocumentList> QueryDocumentList()
{
    return InterfacePtr<IDocumentList>(GetExecutionContextSession()->GetApplication());
}

// Layers belong to top-level items, so a nested item answers with the layer of the item that holds
// it.
Layer GetLayerOf(const UIDRef& item)
{
    const UID own = GetData<IItemLayer>(GetTopLevelItem(item));
    const std::vector<UID> layers = GetData<ILayerList>(item.GetDataBase()->GetRoot());
    // An item without a layer of its own counts as on the first layer. If the document has no
    // layers either, the lookup goes on with the invalid UID.
    return GetData<ILayer>(item.Sibling(own || layers.empty() ? own : layers.front()));
}

UID AppendLayer(IDataBase* database, const Layer& layer)
{
    std::vector<UID> layers = GetData<ILayerList>(database->GetRoot());
    // The layer gets its data before the list that names it is stored, so a reader of the list
    // does not find a blank layer.
    SetData<ILayer>(UIDRef(database, layers.emplace_back(database->NewUID(kLayerBoss))), layer);
    SetData<ILayerList>(database->GetRoot(), layers);
    return layers.back();
}

std::unique_ptr<Document> Document::New(const PageSetup& setup, int32_t pages)
{
    auto database = std::make_unique<DataBase>();
    // Made first, because the rest of the document is reached through the database's root.
    const auto root = CreateObject<IDocument>(database.get(), kDocumentBoss);
    // Has to come before the preferences, which are stored on the workspace that this makes.
    static_cast<DocumentRoot*>(root.get())->MakeWorkspace();
    SetData<IPageSetupPrefs>(root->GetDocWorkSpace(), setup);
    SetData<IBlendingSpacePrefs>(root->GetDocWorkSpace(), kCMYKSpace);
    AppendLayer(database.get(), {.name = Translated("Layer 1")});
    AddReservedSwatches(database.get());
    // A count of zero or less adds no page. Such a document can be made, but SaveAs refuses it,
    // since the structure check wants at least one.
    while (pages-- > 0)
        InterfacePtr<IPageList>(root)->AppendPage();
    return std::unique_ptr<Document>(new Document(std::move(database), kAfterNewDocSignal));
}

std::unique_ptr<Document> Document::Open(const PWFile& file)
{
    std::unique_ptr<DataBase> database = DataBaseFile::Read(file);
    // Checked before a Document exists, so a damaged file is neither listed as open nor announced
    // to responders.
    CheckStructure(*database);
    return std::unique_ptr<Document>(new Document(std::move(database), kAfterOpenDocSignal));
}

Document::Document(std::unique_ptr<DataBase> database, ServiceID signal) : fDataBase(std::move(database))
{
    fDataBase->Protect(InterfacePtr<IDocument>(GetRoot())->GetDocWorkSpace().GetUID());
    {
        // The lock has its own scope so that it is released before the signals, whose responders
        // run plug-in code. The document is listed by then, so they can find it.
        const std::lock_guard lock(ObjectModelMutex());
        gOpenDocuments.push_back(fDataBase.get());
    }
    // A new document sends two signals, during and then after; an opened one sends only its own.
    if (signal == kAfterNewDocSignal)
        Signal(kDuringNewDocSignal);
    Signal(signal);
}

Document::~Document()
{
    // Keeps the global error state from before the close, whatever the responders do to it.
    const GlobalErrorStatePreserver preserver;
    // Sent while the document is still listed and its database whole, so that responders can use
    // both. The database goes after this body, with the members.
    Signal(kBeforeCloseDocSignal);
    const std::lock_guard lock(ObjectModelMutex());
    std::erase(gOpenDocuments, fDataBase.get());
}

void Document::Signal(ServiceID signal) const
{
    // Spans the whole send, so the changes of all responders fall into one sequence.
    const CmdUtils::AutoUndoSequencePtr sequence(fDataBase.get());
    const auto manager = CreateObject<ISignalMgr>(kSignalMgrBoss);
    // Has to be set before Send: responders receive the manager and find the document through this
    // data.
    SetData<IDocumentSignalData>(manager, GetRoot());
    manager->Send(signal);
}

void Document::SaveAs(const PWFile& file)
{
    // Editing a damaged item can spread the damage, and the file would then never open again.
    CheckStructure(*fDataBase);
    DataBaseFile::Save(*fDataBase, file);
}

int32_t Document::GetPageCount() const
{
    return InterfacePtr<IPageList>(GetRoot())->GetPageCount();
}

UIDRef Document::GetPage(int32_t number) const
{
    // Numbers count from 1 and the list from 0, so page 1 is index 0, and a document of 3 pages
    // takes 1 to 3.
    if (number < 1 || number > GetPageCount())
        throw HostError(fmt::format("The document has no page {}.", number));
    return GetRoot().Sibling(InterfacePtr<IPageList>(GetRoot())->GetNthPageUID(number - 1));
}

UIDRef Document::GetItem(uint32_t id) const
{
    const UIDRef item = GetRoot().Sibling(UID(id));
    // An ID may belong to a layer, a swatch or nothing at all, so its kind is tested before it is
    // handed out.
    if (!IsPageItem(item))
        throw HostError(fmt::format("The document has no item {}.", id));
    return item;
}
