/*
 * Keeps what is selected in a document and tells the selection's extensions when it or the
 * document changes. A Selection owns one abstract selection boss, whose ConcreteSelections holds
 * the active concrete ones, such as items, text or table cells. Selecting replaces these, while
 * ExtendToStructure adds to them. Document changes arrive at SelectionWatcher and go through
 * TellOfChange to the extensions. The newest Selection is also the active context, kept in one
 * global pointer until its destructor restores the former one.
 */
#include "host/document/selection/Selection.h"

#include "components/pageitems/eps/qrcode/IBarcodeFacade.h"
#include "host/core/DataImplementations.h"
#include "sdk/commands/Command.h"
#include "sdk/document/IDocument.h"
#include "sdk/objects/ISubject.h"
#include "sdk/selection/IHostContextUtils.h"
#include "sdk/selection/SelectionExt.h"
#include "sdk/session/ISession.h"

namespace {

// Borrowed, not owned: it points to the abstract selection that a living Selection holds.
IXoUnknown* gActiveContext = nullptr;

// Calls one hook on the boss's extension. A boss without an extension is passed over, so callers
// need not ask first.
void Tell(const IXoUnknown* selection, void (ISelectionExtension::*hook)())
{
    if (const InterfacePtr<ISelectionExtension> extension{selection})
        (extension.get()->*hook)();
}

/// What a command on these protocols changes belongs to the items of its item list.
constexpr XoIID kItemProtocols[] = {kPageItemProtocol, kGeometryProtocol};

/// The items or the story that a concrete selection holds.
bool Holds(const IXoUnknown* selection, const UIDList& items)
{
    const InterfacePtr<ILayoutTarget> layout{selection};
    const InterfacePtr<IUIDRefData> story{selection};
    return std::any_of(items.begin(), items.end(), [&](UID item) {
        return (layout && layout->Get().Contains(item)) || (story && story->Get().GetUID() == item);
    });
}

// Lives on the abstract selection boss. The list of watched protocols depends on the active
// selections, so whatever changes fActive has to call Watch afterwards.
class ConcreteSelections final : public CXoUnknown<IConcreteSelections> {
public:
    using CXoUnknown::CXoUnknown;

    static ConcreteSelections& Of(const IXoUnknown* abstract)
    {
        // The cast holds because the boss table below gives the abstract selection this very class
        // for the interface. The reference keeps nothing alive, so the abstract selection must
        // outlast its use.
        return static_cast<ConcreteSelections&>(*InterfacePtr<IConcreteSelections>(abstract));
    }

    std::vector<InterfacePtr<IXoUnknown>> QuerySuites(XoIID suite) const override
    {
        std::vector<InterfacePtr<IXoUnknown>> suites;
        // One entry for each active selection, in order, and null where a selection lacks the
        // suite. Callers have to test each entry.
        for (const InterfacePtr<IXoUnknown>& selection : fActive)
            suites.emplace_back(selection, suite);
        return suites;
    }

    void Clear()
    {
        // The list is already empty when the Shutdown hooks run, so a hook that asks for suites
        // finds none of the selections that are ending.
        for (const InterfacePtr<IXoUnknown>& selection : std::exchange(fActive, {}))
            Tell(selection, &ISelectionExtension::Shutdown);
        Watch();
    }

    void Add(const InterfacePtr<IXoUnknown>& selection)
    {
        // Startup comes before Watch, so an extension is started before it is asked which protocol
        // it watches. SelectionChanged comes last and goes to the abstract selection, when the new
        // one can be queried and the document is observed.
        fActive.push_back(selection);
        Tell(selection, &ISelectionExtension::Startup);
        Watch();
        Tell(this, &ISelectionExtension::SelectionChanged);
    }

    /// A change in the document: each extension that watches its protocol hears of it, and all of them when it
    /// changes what is selected.
    void TellOfChange(ClassID change, ISubject* subject, XoIID protocol, void* changedBy)
    {
        // A handler may select something else and so change fActive during the loop. The copy
        // keeps the iteration valid and the selections alive until all have been told.
        const std::vector<InterfacePtr<IXoUnknown>> active = fActive;
        bool selectedChanged = false;
        for (const InterfacePtr<IXoUnknown>& selection : active) {
            if (const InterfacePtr<ISelectionExtension> extension{selection};
                extension && extension->GetWatchedProtocol() == protocol)
                extension->HandleChange(change, subject, protocol, changedBy, selection);
            // changedBy is read as a command only for the item protocols; under another protocol
            // it may be something else. For example, a geometry command on items 4 and 6 concerns
            // a layout selection of 6 and 9, because 6 is in both.
            selectedChanged = selectedChanged || (changedBy && IsItemProtocol(protocol) &&
                                                  Holds(selection, static_cast<ICommand*>(changedBy)->GetItemList()));
        }
        if (!selectedChanged)
            return;
        // Sent after the loop, once each extension has handled the change itself. The abstract
        // selection hears of it first.
        Tell(this, &ISelectionExtension::SelectionAttributeChanged);
        for (const InterfacePtr<IXoUnknown>& selection : active)
            Tell(selection, &ISelectionExtension::SelectionAttributeChanged);
    }

    /// Watches the document for the item protocols and for what the extensions ask, until the selection ends.
    void Watch(bool ends = false)
    {
        // Starts over on each call: it detaches what was attached before and then attaches what
        // the current selections need. Without a document there is nothing to observe.
        const InterfacePtr<ISubject> document = QueryDocument<ISubject>(GetData<ISelectedDocument>(this));
        const InterfacePtr<IObserver> watcher(this);
        if (!document)
            return;
        // fWatched records exactly what was attached, so the same protocols are detached even if
        // the extensions would now answer others. The exchange also leaves it empty for a
        // selection that ends.
        for (const XoIID protocol : std::exchange(fWatched, {}))
            document->DetachObserver(watcher, protocol);
        if (ends)
            return;
        fWatched.assign(std::begin(kItemProtocols), std::end(kItemProtocols));
        for (const InterfacePtr<IXoUnknown>& selection : fActive)
            if (const InterfacePtr<ISelectionExtension> extension{selection})
                fWatched.push_back(extension->GetWatchedProtocol());
        // An empty protocol is the answer of an extension that watches nothing.
        std::erase(fWatched, XoIID());
        for (const XoIID protocol : fWatched)
            document->AttachObserver(watcher, protocol);
    }

    // The new selection must have its data by now, because Add runs its Startup at once.
    void Replace(const InterfacePtr<IXoUnknown>& selection)
    {
        Clear();
        Add(selection);
    }

private:
    static bool IsItemProtocol(XoIID protocol)
    {
        return std::find(std::begin(kItemProtocols), std::end(kItemProtocols), protocol) != std::end(kItemProtocols);
    }

    std::vector<InterfacePtr<IXoUnknown>> fActive;
    std::vector<XoIID> fWatched;
};

/// On the abstract selection: hands what happens in the document to the concrete selections.
class SelectionWatcher final : public CObserver {
public:
    using CObserver::CObserver;

    void Update(ClassID change, ISubject* subject, XoIID protocol, void* changedBy) override
    {
        ConcreteSelections::Of(this).TellOfChange(change, subject, protocol, changedBy);
    }
};

class FallbackSelection final : public CXoUnknown<IFallbackSelection> {
public:
    using CXoUnknown::CXoUnknown;

    // Makes a new boss for each call and gives it the document of the abstract selection, so that
    // something with a document is active even when nothing is selected.
    InterfacePtr<IXoUnknown> QueryFallback() const override
    {
        InterfacePtr<IXoUnknown> nothing = CreateBoss(kNoSelectionBoss);
        SetData<ISelectedDocument>(nothing, GetData<ISelectedDocument>(this));
        return nothing;
    }
};

class TextSelectionUtils final : public CXoUnknown<ITextSelectionUtils> {
public:
    using CXoUnknown::CXoUnknown;

    void SelectText(const UIDRef& story, const RangeData& range, IXoUnknown* context) override
    {
        if (!context)
            return;
        // Story and range are set before Replace, so the hooks that it calls find them in place.
        const InterfacePtr<IXoUnknown> text = CreateBoss(kTextSelectionBoss);
        SetData<IUIDRefData>(text, story);
        SetData<ITextRange>(text, range);
        ConcreteSelections::Of(context).Replace(text);
    }
};

class HostContextUtils final : public CXoUnknown<IHostContextUtils> {
public:
    using CXoUnknown::CXoUnknown;

    IXoUnknown* GetActiveContext() const override { return gActiveContext; }
    IDataBase* GetFrontDocument() const override { return QueryDocumentList()->GetFrontDocument(); }
};

class ItemKindUtils final : public CXoUnknown<IItemKindUtils> {
public:
    using CXoUnknown::CXoUnknown;

    bool IsQRCode(const IHierarchy* item) const override
    {
        const auto barcodes = UtilsBoss::QueryUtils<Facade::IBarcodeFacade>();
        // Without the barcode facade no item counts as a QR code.
        return barcodes && barcodes->IsQRCodeItem(GetUIDRef(item));
    }
};

using LayoutTarget = TransientData<ILayoutTarget>;
using SelectedDocument = TransientData<ISelectedDocument>;

HOST_IMPLEMENTATION(ConcreteSelections);
HOST_IMPLEMENTATION(SelectionWatcher);
HOST_IMPLEMENTATION(FallbackSelection);
HOST_IMPLEMENTATION(TextSelectionUtils);
HOST_IMPLEMENTATION(HostContextUtils);
HOST_IMPLEMENTATION(ItemKindUtils);
HOST_IMPLEMENTATION(LayoutTarget);
HOST_IMPLEMENTATION(SelectedDocument);

// The selected document is on both the abstract and the empty selection, as FallbackSelection
// copies it from one to the other.
const BossTable kBosses{
    Boss(kAbstractSelectionBoss, {{IID_ICONCRETESELECTIONS, Host("ConcreteSelections")},
                                  {IID_IOBSERVER, Host("SelectionWatcher")},
                                  {IID_IFALLBACKSELECTION, Host("FallbackSelection")},
                                  {IID_ISELECTEDDOCUMENT, Host("SelectedDocument")}}),
    Boss(kNoSelectionBoss, {{IID_ISELECTEDDOCUMENT, Host("SelectedDocument")}}),
    Boss(kLayoutSelectionBoss, {{IID_ILAYOUTTARGET, Host("LayoutTarget")}}),
    Boss(kTableSelectionBoss, {}),
    Boss(kStructureSelectionBoss, {}),
    AddTo(kUtilsBoss, {{IID_ITEXTSELECTIONUTILS, Host("TextSelectionUtils")},
                       {IID_IHOSTCONTEXTUTILS, Host("HostContextUtils")},
                       {IID_IITEMKINDUTILS, Host("ItemKindUtils")}}),
};

} // namespace

// The former context is taken in the same step that makes this selection the active one. That
// reads fAbstract, which therefore has to be initialised before fFormerContext.
Selection::Selection(IDataBase* database)
    : fAbstract(CreateBoss(kAbstractSelectionBoss)), fFormerContext(std::exchange(gActiveContext, fAbstract.get()))
{
    // The document is set first, because Watch and QueryFallback both read it from the abstract
    // selection.
    SetData<ISelectedDocument>(fAbstract, database);
    Tell(fAbstract, &ISelectionExtension::Startup);
    ConcreteSelections::Of(fAbstract).Add(InterfacePtr<IFallbackSelection>(fAbstract)->QueryFallback());
}

// Ends things in the reverse order of the constructor. Selections have to end in the reverse order
// of their making: if B was made after A, the end of B makes A active again, which requires A to
// be alive still.
Selection::~Selection()
{
    ConcreteSelections::Of(fAbstract).Clear();
    // Clear has just attached the item protocols again, so this call is needed to take the watcher
    // off the document.
    ConcreteSelections::Of(fAbstract).Watch(true);
    Tell(fAbstract, &ISelectionExtension::Shutdown);
    gActiveContext = fFormerContext;
}

void Selection::SelectItems(const UIDList& items)
{
    const InterfacePtr<IXoUnknown> layout = CreateBoss(kLayoutSelectionBoss);
    SetData<ILayoutTarget>(layout, items);
    ConcreteSelections::Of(fAbstract).Replace(layout);
}

void Selection::SelectText(const UIDRef& story, const RangeData& range)
{
    UtilsBoss::QueryUtils<ITextSelectionUtils>()->SelectText(story, range, fAbstract);
}

void Selection::SelectTableCells()
{
    Select(CreateBoss(kTableSelectionBoss));
}

void Selection::SelectStructure()
{
    Select(CreateBoss(kStructureSelectionBoss));
}

void Selection::Select(const InterfacePtr<IXoUnknown>& selection)
{
    ConcreteSelections::Of(fAbstract).Replace(selection);
}

// The only selection call that keeps what is active: the structure selection joins it, and both
// are then told of changes.
void Selection::ExtendToStructure()
{
    ConcreteSelections::Of(fAbstract).Add(CreateBoss(kStructureSelectionBoss));
}

std::optional<RangeData> Selection::GetTextRange() const
{
    // Selections without a text range give null and are skipped; if several have one, the first
    // that was added wins.
    for (const InterfacePtr<IXoUnknown>& range : ConcreteSelections::Of(fAbstract).QuerySuites(IID_ITEXTRANGE))
        if (range)
            return GetData<ITextRange>(range);
    return std::nullopt;
}
