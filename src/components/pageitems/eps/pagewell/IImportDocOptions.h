#pragma once

#include "components/pageitems/eps/pagewell/PagewellID.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/document/IDocument.h"
#include "sdk/sources/LayerOptions.h"

enum class PageCrop : int32_t { kPage = 0, kBleed = 1, kSlug = 2 };

/// Which page of a document is placed, and how. On placed pages, on the session's preferences for the next one, and as
/// command data. Page indices count from 0.
class IImportDocOptions : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IIMPORTDOCOPTIONS;

    /// For `SetPageRange`.
    static constexpr int32_t kKeepRangeEnd = -1;

    /// Answers what `SetSourceDocument` does.
    virtual bool Set(const UIDRef& item, PageCrop crop, int32_t pageIndex, IDocument* source) = 0;
    virtual void CopyFrom(const IImportDocOptions* other) = 0;
    virtual void SetCropMode(PageCrop crop) = 0;
    virtual void SetPageIndex(int32_t index) = 0;
    /// The item that an import fills; it is not stored.
    virtual void SetItemRef(const UIDRef& item) = 0;
    /// The open source; it is not stored. The options of a placed page own it, which is the answer: they hold one use
    /// of a cached copy until they let go.
    virtual bool SetSourceDocument(IDocument* source) = 0;
    virtual UIDRef GetItemRef() const = 0;
    /// Without a reference; null once the document has been closed.
    virtual IDocument* GetSourceDocument() const = 0;
    virtual int32_t GetPageIndex() const = 0;
    virtual PageCrop GetCropMode() const = 0;
    /// The pages that are chosen for placing, unless the range is used.
    virtual void SetPageList(const VqVector<int32_t>& pages) = 0;
    virtual const VqVector<int32_t>& GetPageList() const = 0;
    /// The range runs from the page index to just before `end`.
    virtual void SetPageRange(int32_t end, bool useRange) = 0;
    /// Whether the range is used. `end` may be null.
    virtual bool GetPageRange(int32_t* end = nullptr) const = 0;
    /// A flag that is kept for the host.
    virtual bool GetFlag() const = 0;
    virtual void SetFlag(bool flag) = 0;
};

/// A `kSetImportDocOptionsCmdBoss` for the object that has `target`, filled with the options and layer options of
/// `values`. Change those of the command, then process it.
inline InterfacePtr<ICommand> NewSetImportDocOptionsCmd(const IImportDocOptions* target,
                                                        const IImportDocOptions* values)
{
    InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kSetImportDocOptionsCmdBoss, GetUIDRef(target));
    if (const InterfacePtr<IImportDocOptions> options{command})
        options->CopyFrom(values);
    SetData<ILayerOptions>(command, GetData<ILayerOptions>(values));
    return command;
}
