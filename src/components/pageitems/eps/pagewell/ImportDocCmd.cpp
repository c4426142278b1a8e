/*
 * Imports one page of a source document into an existing placed-page item, as a fixed chain of
 * steps that share one import record. The early steps read the command data, open the source and
 * settle the page; the later ones set the item's options, gather links, fonts and inks, and make
 * the preview. Steps report failure through the global error, which is tested after each of them.
 * Whatever the outcome, a clean-up closes a source that the command opened itself and decides
 * whether the item may keep its source.
 */
#include "components/pageitems/eps/pagewell/IImportDocOptions.h"
#include "components/pageitems/eps/pagewell/IImportDocUtils.h"
#include "components/pageitems/eps/pagewell/PageImport.h"
#include "components/pageitems/eps/pagewell/PageRendering.h"
#include "components/pageitems/eps/pagewell/PrivateCopy.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/objects/ISubject.h"
#include "sdk/placing/ImportServices.h"
#include "sdk/sources/OptionalServices.h"
#include "sdk/support/ScopeExit.h"
#include "sdk/ui/ProgressBar.h"

#include <algorithm>

namespace {

constexpr int32_t kTaskCount = 4;

/// Fills a placed-page item from a page of its source.
class ImportDocCmd final : public SequenceCmd {
public:
    using SequenceCmd::SequenceCmd;

private:
    using Self = ImportDocCmd;

    void Do() override;
    void DoNotify() override;
    void SetUpTarget() override { SetTarget(GetData<IImportFileCmdData>(this).database); }

    void ReadCommandData();
    void RefuseOwnFile();
    void OpenSource();
    void ChoosePage();
    void ShowProgress();
    void ApplyOptions();
    void NextTask() { BeginTask({}); }
    void GatherLinksAndFonts() { GatherSourceLinksAndFonts(fImport); }
    void CopyInks() { CopyMissingInks(fImport); }
    void BeginPreviewTask() { BeginTask("Creating preview"); }
    void Analyse();
    void NoteCancel();
    void MakePreview();

    void BeginTask(const XoString& text);
    void LetGoOfSource();
    InterfacePtr<IImportDocOptions> OwnOptions() const { return InterfacePtr<IImportDocOptions>(this); }
    InterfacePtr<IImportDocOptions> ItemOptions() const { return InterfacePtr<IImportDocOptions>(fImport.item); }

    PageImport fImport;
    /// Empty for a cloud document that has no local file.
    PWFile fFile;
    // True just for a source that this command opened and so must close; one that came with the
    // options stays open.
    bool fOpenedSource = false;
    std::optional<TaskProgressBar> fProgress;
};

void ImportDocCmd::Do()
{
    const ScopedSequence sequence(*this);
    // Declared after the sequence, so it runs before the sequence ends, and on the early returns
    // of the loop too.
    const ScopeExit cleanUp([this] {
        fProgress.reset();
        LetGoOfSource();
    });
    // The order counts: later steps use the source, page and progress bar that earlier ones set
    // up, without testing for them again.
    for (auto step :
         {&Self::ReadCommandData, &Self::RefuseOwnFile, &Self::OpenSource, &Self::ChoosePage, &Self::ShowProgress,
          &Self::ApplyOptions, &Self::NextTask, &Self::GatherLinksAndFonts, &Self::CopyInks, &Self::BeginPreviewTask,
          &Self::Analyse, &Self::NoteCancel, &Self::MakePreview}) {
        (this->*step)();
        if (ErrorUtils::HasError())
            return;
    }
    // Set only after every step has succeeded; the clean-up reads a filled list as the sign of
    // success.
    fItemList = fImport.item;
}

void ImportDocCmd::ReadCommandData()
{
    const ImportFile file = GetData<IImportFileCmdData>(this);
    // Cleared first, so that a list from an earlier run is not taken for success by the clean-up.
    fItemList.Clear();
    // Only the UID comes from the options; the database is the one that the import data names.
    fImport = {.item = UIDRef(file.database, OwnOptions()->GetItemRef().GetUID()),
               .source = OwnOptions()->GetSourceDocument(),
               .uri = file.uri,
               .uiFlags = file.uiFlags};
    if (!ItemOptions())
        return ErrorUtils::XoSetGlobalErrorCode(kFailure);

    if (const InterfacePtr<ICloudPlacingPrefs> cloud = QueryCloudPlacing()) {
        fImport.documentName = fImport.source ? fImport.source->GetName() : XoString();
        fFile = cloud->GetFile();
    } else {
        const auto uris = UtilsBoss::QueryUtils<IURIUtils>();
        fImport.documentName = uris->GetDisplayName(file.uri);
        fFile = uris->URIToFile(file.uri).value_or(PWFile());
    }
}

void ImportDocCmd::RefuseOwnFile()
{
    // A target without a file cannot be its own source, so there is nothing to compare.
    if (const PWFile* own = fImport.GetTarget()->GetFile(); own && *own == fFile)
        ErrorUtils::XoSetGlobalErrorCode(kFailure, "kPlacedIntoItselfError");
}

void ImportDocCmd::OpenSource()
{
    if (fImport.source)
        return;
    // A null result needs no test here: `ChoosePage` finds no page list and sets the error.
    fImport.source = OpenPrivateCopy(fFile, fImport.uiFlags);
    fOpenedSource = fImport.source != nullptr;
    OwnOptions()->SetSourceDocument(fImport.source);
}

void ImportDocCmd::ChoosePage()
{
    const InterfacePtr<IPageList> pages(fImport.source);
    if (!pages || pages->GetPageCount() == 0)
        return ErrorUtils::XoSetGlobalErrorCode(kFailure);
    // Indices count from 0 but the message counts from 1: index 7 in a document of 5 pages is
    // reported as page 8 of 5. The wider type lets the largest index take the added 1 without
    // overflow.
    const int32_t count = pages->GetPageCount(), chosen = OwnOptions()->GetPageIndex();
    // A page past the end is none of the document's: the last one would be a page that nobody asked for.
    if (chosen >= count)
        return ErrorUtils::XoSetGlobalErrorCode(
            kFailure, Translated("kPastLastPageError", {fImport.documentName, XoString::Plain(std::to_string(count)),
                                                        XoString::Plain(std::to_string(int64_t(chosen) + 1))}));
    // A negative index means the first page. The corrected value goes back into the command's
    // options, from which `ApplyOptions` copies it to the item.
    fImport.pageIndex = std::max(chosen, 0);
    fImport.page = GetUIDRef(pages).Sibling(pages->GetNthPageUID(fImport.pageIndex));
    OwnOptions()->SetPageIndex(fImport.pageIndex);
}

void ImportDocCmd::ShowProgress()
{
    fProgress.emplace(Translated("ImportingMsg", {fImport.documentName}), kTaskCount,
                      fImport.uiFlags != Vq::kSuppressUI);
    fProgress->DoTask("Gathering document information...");
}

void ImportDocCmd::ApplyOptions()
{
    // Has to come first, since the crop outsets and the layer options below are taken from the
    // item.
    ItemOptions()->CopyFrom(OwnOptions());
    UpdateLayerOptions(fImport, GetData<IBoolData>(this));
    fImport.cropOutsets = ImportDocUtilities()->GetCropOutsets(fImport.item, fImport.source);
    ImportDocUtilities()->ApplyLayerOptions(fImport.source, GetData<ILayerOptions>(fImport.item));
    // The layers were changed for drawing only, so the source is not left marked as changed.
    GetDataBase(fImport.source)->SetModified(false);
}

void ImportDocCmd::Analyse()
{
    // `ApplyOptions` has already copied the source to the item; while it is still the same one,
    // this call returns at once and takes no second use.
    ItemOptions()->SetSourceDocument(fImport.source);
    const ScopedSourceDrawing drawing(fFile);
    AnalysePageContent(fImport);
}

void ImportDocCmd::NoteCancel()
{
    // Turns a cancel into the global error, which is what stops the loop in `Do`.
    if (fProgress->WasCancelled())
        ErrorUtils::XoSetGlobalErrorCode(kCancel);
}

void ImportDocCmd::BeginTask(const XoString& text)
{
    // A cancel is noticed before the next task is announced, so the bar does not move on after it.
    NoteCancel();
    if (!ErrorUtils::HasError())
        fProgress->DoTask(text);
}

void ImportDocCmd::MakePreview()
{
    const ScopedSourceDrawing drawing(fFile);
    // A cancel is passed on without a message, other failures with the preview error. Metadata is
    // attached only when there is a local file to read it from.
    if (const ErrorCode error = CreatePageSnapshot(fImport); error != kSuccess)
        ErrorUtils::SetFirstError(error, error == kCancel ? kNullString : "kPagePreviewError");
    else if (!fFile.IsEmpty())
        AttachSourceMetadata(fImport, fFile);
}

/// An item whose source has no file could not open it again, and so keeps it.
void ImportDocCmd::LetGoOfSource()
{
    // Of the four cases only a successful import without a file keeps the source; a failed one
    // lets go of it even then.
    const bool wasImported = !fItemList.IsEmpty();
    if (wasImported && fFile.IsEmpty())
        return;
    if (const InterfacePtr<IImportDocOptions> options = ItemOptions())
        options->SetSourceDocument(nullptr);
    // The exchange clears the flag, so the copy cannot be closed twice. The item's options have
    // let go of it by now.
    if (std::exchange(fOpenedSource, false)) {
        ClosePrivateCopy(GetUIDRef(fImport.source));
        OwnOptions()->SetSourceDocument(nullptr);
    }
}

void ImportDocCmd::DoNotify()
{
    std::shared_ptr<ListLazyNotificationData<ClassID>> changes;
    // In any other command state the subject is still told, but with null instead of the list of
    // changes.
    if (GetCommandState() == kDone) {
        changes = std::make_shared<ListLazyNotificationData<ClassID>>();
        changes->elements.push_back(kImportDocCmdBoss);
    }
    if (const auto subject = QueryDocument<ISubject>(GetTarget()))
        subject->Change(kImportDocCmdBoss, kImportedItemProtocol, static_cast<ICommand*>(this), changes);
}

} // namespace

REGISTER_IMPLEMENTATION(ImportDocCmd, kImportDocCmdImpl);
