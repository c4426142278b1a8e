/*
 * Holds the options for placing a page and looks after one use of the source's hidden copy.
 * Whether a use is taken depends on the class of the object that holds the options, so the same
 * call behaves differently on a placed page and on command data. The item and the source live in
 * memory only: they are not in the stream, and reading clears them. Changes to stored values are
 * announced before they are made.
 */
#include "components/pageitems/eps/pagewell/IImportDocOptions.h"
#include "components/pageitems/eps/pagewell/IOpenDocCopy.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/sources/DocumentFiles.h"
#include "sdk/streams/IXoStream.h"

namespace {

class ImportDocOptions final : public CXoUnknown<IImportDocOptions> {
public:
    using CXoUnknown::CXoUnknown;
    // The smart pointer would drop its reference by itself, but the use of the copy has to be
    // given back explicitly.
    ~ImportDocOptions() override { SetSourceDocument(nullptr); }

    bool Set(const UIDRef& item, PageCrop crop, int32_t pageIndex, IDocument* source) override;
    void CopyFrom(const IImportDocOptions* other) override;
    void SetCropMode(PageCrop crop) override { SetIfChanged(fCrop, crop); }
    void SetPageIndex(int32_t index) override { SetIfChanged(fPageIndex, index); }
    void SetItemRef(const UIDRef& item) override { SetIfChanged(fItem, item); }
    bool SetSourceDocument(IDocument* source) override;
    UIDRef GetItemRef() const override { return fItem; }
    // The held pointer can outlast the closing of the document, so it is tested on each call.
    IDocument* GetSourceDocument() const override { return IsDocumentOpen(fSource) ? fSource.get() : nullptr; }
    int32_t GetPageIndex() const override { return fPageIndex; }
    PageCrop GetCropMode() const override { return fCrop; }
    void SetPageList(const VqVector<int32_t>& pages) override { SetIfChanged(fPages, pages); }
    const VqVector<int32_t>& GetPageList() const override { return fPages; }
    void SetPageRange(int32_t end, bool useRange) override;
    bool GetPageRange(int32_t* end) const override;
    bool GetFlag() const override { return fFlag; }
    void SetFlag(bool flag) override { SetIfChanged(fFlag, flag); }

    void ReadWrite(IXoStream* stream);

private:
    void ForgetWhatIsNotStored(bool isOldForm);

    int32_t fPageIndex = 0;
    PageCrop fCrop = PageCrop::kPage;
    InterfacePtr<IDocument> fSource;
    UIDRef fItem;
    // Whether a use of the copy is held that must be given back.
    bool fOwnsSource = false;
    VqVector<int32_t> fPages;
    bool fUsesRange = false;
    // With page index 0, the default range covers just the first page.
    int32_t fRangeEnd = 1;
    bool fFlag = true;
};

bool ImportDocOptions::Set(const UIDRef& item, PageCrop crop, int32_t pageIndex, IDocument* source)
{
    PreDirty();
    fPageIndex = pageIndex;
    fCrop = crop;
    fItem = item;
    return SetSourceDocument(source);
}

void ImportDocOptions::CopyFrom(const IImportDocOptions* other)
{
    // Ownership is not copied but decided anew for this object: copying from command data to a
    // placed page takes a use, the other way round takes none.
    Set(other->GetItemRef(), other->GetCropMode(), other->GetPageIndex(), other->GetSourceDocument());
    SetPageList(other->GetPageList());
    int32_t end = 0;
    const bool usesRange = other->GetPageRange(&end);
    SetPageRange(end, usesRange);
    SetFlag(other->GetFlag());
}

bool ImportDocOptions::SetSourceDocument(IDocument* source)
{
    // Setting the same source again must not change the count of uses, so this test comes before
    // the release.
    if (source == fSource.get())
        return fOwnsSource;
    const auto copies = QuerySession<IOpenDocCopy>();
    // The old use is given back while `fSource` still names the old document.
    if (copies && fOwnsSource)
        copies->ReleaseCopy(fSource);
    fSource = InterfacePtr<IDocument>::Share(source);
    fOwnsSource = source && GetClass(this) == kPagewellPageItemBoss;
    if (copies && fOwnsSource)
        copies->UseCopy(source);
    return fOwnsSource;
}

void ImportDocOptions::SetPageRange(int32_t end, bool useRange)
{
    // With a stored end of 5, `kKeepRangeEnd` leaves 5 and changes only the flag. If that is the
    // same too, the object is not marked as changed.
    const int32_t newEnd = end == kKeepRangeEnd ? fRangeEnd : end;
    if (newEnd == fRangeEnd && useRange == fUsesRange)
        return;
    PreDirty();
    fRangeEnd = newEnd;
    fUsesRange = useRange;
}

bool ImportDocOptions::GetPageRange(int32_t* end) const
{
    if (end)
        *end = fRangeEnd;
    return fUsesRange;
}

void ImportDocOptions::ReadWrite(IXoStream* stream)
{
    // Stored documents carry these unused fields, so they stay in the stream.
    XoRect unusedRect;
    int32_t unusedNumber = 0;
    // Written as 0 and so read back as the present form; any other value marks the old one.
    UID oldReference;
    // The repeated arguments are placeholders, and their number and order are part of the stored
    // form.
    stream->XferAll(unusedRect, unusedRect, unusedNumber, unusedNumber, unusedNumber, fCrop, fPageIndex, oldReference);
    if (stream->IsReading())
        ForgetWhatIsNotStored(static_cast<bool>(oldReference));
    stream->XferAll(unusedRect, fPages, fUsesRange, fRangeEnd, fFlag);
}

/// Options in the old form are marked as changed, so that the next save writes the present one.
void ImportDocOptions::ForgetWhatIsNotStored(bool isOldForm)
{
    if (isOldForm) {
        // Has to stay in scope around `PreDirty`, as reading may happen outside any command.
        const CmdUtils::AutoUndoSequencePtr sequence(GetDataBase(this));
        PreDirty();
    }
    fItem = {};
    SetSourceDocument(nullptr);
}

} // namespace

REGISTER_PERSISTENT_IMPLEMENTATION(ImportDocOptions, kImportDocOptionsImpl);
