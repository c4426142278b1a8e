/*
 * Keeps source documents open as hidden copies so that several users of one file can share them.
 * OpenCopy returns a copy that matches the file's present stamp or opens a new one, and counts a
 * use either way; ReleaseCopy gives that use back but closes nothing. Closing happens later, when
 * copies are trimmed at idle time, on request or while another file is opened. The list is guarded
 * by a recursive mutex, since closing a document can call back into this object on the same
 * thread. An application observer is attached while copies are in use.
 */
#include "components/pageitems/eps/pagewell/IOpenDocCopy.h"
#include "components/pageitems/eps/pagewell/PrivateCopy.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/objects/ISubject.h"
#include "sdk/session/PWThreading.h"
#include "sdk/support/ScopeExit.h"

#include <algorithm>
#include <mutex>

namespace {

// Counts entries in the list, used and unused alike.
constexpr size_t kKeptCopies = 5;
constexpr int32_t kIdlePriority = 1;

/// Closing a copy tells observers, and those may ask for more to be closed.
PWThreading::ThreadLocal<bool> gIsIdle;
// Kept per thread, as it describes the calls in progress on this thread; another thread is held
// back by the mutex instead.
PWThreading::ThreadLocal<bool> gIsClosing;

bool IsTidyingUp()
{
    return gIsIdle.Get() || gIsClosing.Get();
}

struct DocCopyEntry {
    /// Null once the copy has been forgotten.
    InterfacePtr<IDocument> document;
    PWFile file;
    FileStamp stamp;
    // Starts at 1, so the caller for whom the copy was opened already holds a use.
    int32_t uses = 1;
};

void CloseEntry(DocCopyEntry entry)
{
    // The entry's reference is let go before the document is closed, so the list does not hold on
    // to a closing document. A forgotten entry has nothing to close and ends here.
    const UIDRef document = GetUIDRef(std::exchange(entry.document, nullptr));
    if (!document)
        return;
    // At idle time the close is scheduled as a command and not carried out within the callback.
    if (gIsIdle.Get())
        CmdUtils::ScheduleCommand(NewCloseDocCmd(document));
    else
        ClosePrivateCopy(document);
}

// Each successful OpenCopy or UseCopy needs one ReleaseCopy, since an entry with uses left is
// passed over by trimming.
class OpenDocCopy final : public CXoUnknown<IOpenDocCopy> {
public:
    explicit OpenDocCopy(IControllingUnknown* boss) : CXoUnknown(boss)
    {
        InterfacePtr<IIdleCallbacks>(boss)->Register(TrimWhenIdle, this, kIdlePriority);
    }

    ~OpenDocCopy() override
    {
        CloseUnusedCopies();
        // Must name the same function and pointer as the registration, or the idle list would go
        // on calling a destroyed object.
        InterfacePtr<IIdleCallbacks>(this)->Unregister(TrimWhenIdle, this);
    }

    IDocument* OpenCopy(const PWFile& file, Vq::UIFlags uiFlags, ErrorCode* error) override;
    void ReleaseCopy(IDocument* document) override { ChangeUses(document, -1); }
    bool IsCopy(IDocument* document) const override;
    bool ForgetCopy(IDocument* document) override;
    void CloseUnusedCopies() override;
    void TrimCopies(TrimMode mode, bool isUrgent) override;
    void UseCopy(IDocument* document) override { ChangeUses(document, +1); }

private:
    static void TrimWhenIdle(TrimMode mode, void* cache, bool isUrgent);

    /// The number of entries when none holds the document.
    size_t IndexOf(const IDocument* document) const;
    void ChangeUses(const IDocument* document, int32_t by);
    IDocument* UseCurrentCopy(const PWFile& file, const FileStamp& stamp);
    IDocument* AddCopy(const PWFile& file, const FileStamp& stamp, Vq::UIFlags uiFlags);
    template <class Test>
    void CloseUnused(size_t first, Test isUnwanted);
    void Observe(bool observe);

    mutable std::recursive_mutex fMutex;
    /// In the order of opening.
    std::vector<DocCopyEntry> fEntries;
    bool fIsObserving = false;
};

IDocument* OpenDocCopy::OpenCopy(const PWFile& file, Vq::UIFlags uiFlags, ErrorCode* error)
{
    const GlobalErrorStatePreserver preserver;
    const std::lock_guard lock(fMutex);
    IDocument* document = nullptr;
    // Without a stamp there is nothing to compare copies by, so the call fails without opening the
    // file.
    if (const std::optional<FileStamp> stamp = FileUtils::GetStamp(file)) {
        const bool isFull = fEntries.size() > kKeptCopies;
        document = UseCurrentCopy(file, *stamp);
        // Trimming waits for a miss on a list of more than five entries. With five entries a sixth
        // is added without closing any; the next miss after that trims first.
        if (!document && isFull)
            TrimCopies(TrimMode::kSurplus, false);
        if (!document)
            document = AddCopy(file, *stamp, uiFlags);
    }
    if (document)
        Observe(true);
    if (error)
        *error = document ? kSuccess : ErrorUtils::SetFirstError(kFailure);
    return document;
}

/// Unused copies of earlier states of the file are closed on the way.
IDocument* OpenDocCopy::UseCurrentCopy(const PWFile& file, const FileStamp& stamp)
{
    // An outdated copy that still has uses stays open for its holders. It is not handed out again,
    // because its stamp differs, and it goes once its uses are back at 0.
    CloseUnused(0, [&](const DocCopyEntry& entry) { return entry.stamp != stamp && entry.file == file; });
    // Searches from the newest entry back and skips those whose document has been forgotten.
    const auto found = std::find_if(fEntries.rbegin(), fEntries.rend(), [&](const DocCopyEntry& entry) {
        return entry.document && entry.stamp == stamp && entry.file == file;
    });
    if (found == fEntries.rend())
        return nullptr;
    ++found->uses;
    return found->document;
}

IDocument* OpenDocCopy::AddCopy(const PWFile& file, const FileStamp& stamp, Vq::UIFlags uiFlags)
{
    const InterfacePtr<IDocument> document = OpenPrivateCopy(file, uiFlags);
    if (!document)
        return nullptr;
    document->SetName(file.GetFileName());
    SetData<IClassIDData>(document, kPlacedPageDocFileHandlerBoss);
    fEntries.push_back({document, file, stamp});
    return document;
}

size_t OpenDocCopy::IndexOf(const IDocument* document) const
{
    // The test for null matters: forgotten entries hold a null document, and a null argument would
    // otherwise match one of them.
    const auto holdsIt = [&](const DocCopyEntry& entry) { return document && entry.document.get() == document; };
    return static_cast<size_t>(std::find_if(fEntries.begin(), fEntries.end(), holdsIt) - fEntries.begin());
}

void OpenDocCopy::ChangeUses(const IDocument* document, int32_t by)
{
    const std::lock_guard lock(fMutex);
    // A document that is not in the list is ignored, and a release too many stops at 0 instead of
    // going negative.
    if (const size_t index = IndexOf(document); index < fEntries.size())
        fEntries[index].uses = std::max(fEntries[index].uses + by, 0);
}

bool OpenDocCopy::IsCopy(IDocument* document) const
{
    const std::lock_guard lock(fMutex);
    return IndexOf(document) < fEntries.size();
}

bool OpenDocCopy::ForgetCopy(IDocument* document)
{
    const std::lock_guard lock(fMutex);
    const size_t index = IndexOf(document);
    if (index == fEntries.size())
        return false;
    // Nobody can give a use back to an entry without a document.
    fEntries[index].document = nullptr;
    fEntries[index].uses = 0;
    return true;
}

void OpenDocCopy::CloseUnusedCopies()
{
    // Turns away calls that arrive while this thread is already trimming at idle time or closing
    // copies.
    if (IsTidyingUp())
        return;
    const ScopedValue closing(gIsClosing.Get(), true);
    const std::lock_guard lock(fMutex);
    TrimCopies(TrimMode::kEverything, false);
    // Copies still in use keep the observer attached. Once it is detached, the next successful
    // OpenCopy attaches it again.
    if (fEntries.empty())
        Observe(false);
}

void OpenDocCopy::TrimCopies(TrimMode mode, bool)
{
    const std::lock_guard lock(fMutex);
    // With seven entries in surplus mode the five opened first are kept whatever their uses, and
    // the entries at 5 and 6 are examined. In other cases the examination starts at 0.
    const bool keepsFirst = mode == TrimMode::kSurplus && fEntries.size() > kKeptCopies;
    CloseUnused(keepsFirst ? kKeptCopies : 0, [](const DocCopyEntry&) { return true; });
}

void OpenDocCopy::TrimWhenIdle(TrimMode mode, void* cache, bool isUrgent)
{
    if (IsTidyingUp())
        return;
    const ScopedValue idle(gIsIdle.Get(), true);
    static_cast<OpenDocCopy*>(cache)->TrimCopies(mode, isUrgent);
}

/// The entries leave the list before any is closed, since closing may come back here.
template <class Test>
void OpenDocCopy::CloseUnused(size_t first, Test isUnwanted)
{
    std::vector<DocCopyEntry> removed;
    // Runs backwards so that erasing does not shift entries still to be visited. The comparison is
    // made before the decrement: with size 7 and first 5 the body sees 6 and 5, and an empty list
    // ends at once without an index being read.
    for (size_t index = fEntries.size(); index-- > first;) {
        if (fEntries[index].uses == 0 && isUnwanted(fEntries[index])) {
            removed.push_back(std::move(fEntries[index]));
            fEntries.erase(fEntries.begin() + static_cast<ptrdiff_t>(index));
        }
    }
    for (DocCopyEntry& entry : removed)
        CloseEntry(std::move(entry));
}

/// The observer is on this very boss, so a reference to it would keep the session alive.
void OpenDocCopy::Observe(bool observe)
{
    // Attaches or detaches just when the state changes, so OpenCopy can ask for it each time.
    if (std::exchange(fIsObserving, observe) == observe)
        return;
    const InterfacePtr<IObserver> observer(this, IID_IPWDCAPPLICATIONOBSERVER);
    if (observe)
        observer->AutoAttach();
    else
        observer->AutoDetach();
}

} // namespace

REGISTER_IMPLEMENTATION(OpenDocCopy, kOpenDocCopyImpl);
