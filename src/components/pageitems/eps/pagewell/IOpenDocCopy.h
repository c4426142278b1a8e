#pragma once

#include "components/pageitems/eps/pagewell/PagewellID.h"
#include "sdk/document/IDocument.h"
#include "sdk/session/IIdleCallbacks.h"
#include "sdk/session/ISession.h"
#include "sdk/values/PWFile.h"

/// On the session: the hidden copies of source documents, one for each state of a file, and counted while they are in
/// use. Safe on several threads.
class IOpenDocCopy : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IOPENDOCCOPY;

    /// The copy of the file as it is now, with one use for the caller and no reference; null when it cannot be opened.
    /// The global error stays as it was. Use `UsedDocCopy`.
    virtual IDocument* OpenCopy(const PWFile& file, Vq::UIFlags uiFlags, ErrorCode* error = nullptr) = 0;
    /// Gives a use back; the copy stays open.
    virtual void ReleaseCopy(IDocument* document) = 0;
    virtual bool IsCopy(IDocument* document) const = 0;
    /// For a copy that somebody else closes; false for any other document.
    virtual bool ForgetCopy(IDocument* document) = 0;
    virtual void CloseUnusedCopies() = 0;
    /// Closes the unused copies; with `kSurplus`, when there are more than five copies, the first five stay.
    virtual void TrimCopies(TrimMode mode, bool isUrgent) = 0;
    /// Takes a further use of a copy; nothing happens for any other document.
    virtual void UseCopy(IDocument* document) = 0;
};

/// One use of a file's hidden copy, until the end of the scope.
class [[nodiscard]] UsedDocCopy {
public:
    UsedDocCopy(const PWFile& file, Vq::UIFlags uiFlags) : fDocument(fCopies->OpenCopy(file, uiFlags)) {}
    UsedDocCopy(const UsedDocCopy&) = delete;
    UsedDocCopy& operator=(const UsedDocCopy&) = delete;
    ~UsedDocCopy() { fCopies->ReleaseCopy(fDocument); }

    /// Null when the file cannot be opened.
    IDocument* Get() const { return fDocument; }
    int32_t GetPageCount() const { return fDocument ? InterfacePtr<IPageList>(fDocument)->GetPageCount() : 0; }

private:
    const InterfacePtr<IOpenDocCopy> fCopies = QuerySession<IOpenDocCopy>();
    IDocument* fDocument;
};
