#pragma once

#include "opiengine/OpiEngine.h"
#include "opiengine/OpiWindow.h"

struct OpiEngineContext;
struct OpiFileObject;

/// Owns records that are linked through their `next`, which is how the host sees them.
template <class Record>
class OpiRecordList {
public:
    OpiRecordList() = default;
    OpiRecordList(const OpiRecordList&) = delete;
    OpiRecordList& operator=(const OpiRecordList&) = delete;
    ~OpiRecordList()
    {
        while (fFirst)
            TakeFirst();
    }

    Record* First() const { return fFirst; }

    Record* Append(OpiOwned<Record> record)
    {
        fDeleter = record.get_deleter();
        (fFirst ? fLast->next : fFirst) = record.get();
        return fLast = record.release();
    }

    OpiOwned<Record> TakeFirst()
    {
        OpiOwned<Record> record(fFirst, fDeleter);
        fFirst = std::exchange(record->next, nullptr);
        return record;
    }

private:
    Record* fFirst = nullptr;
    Record* fLast = nullptr;
    OpiDeleter fDeleter;
};

/// One comment that the engine acts on.
struct OpiComment {
    std::string_view keyword;
    /// Runs with the comment at the start of a window that is full or holds the end of the input.
    OpiCode (*handle)(OpiEngineContext& context);
    /// Moves the window's position on through what belongs to the comment, and answers whether it reached its end.
    bool (*skip)(OpiEngineContext& context);
};

/// Where the dispatcher stands; it carries over from one block of input to the next.
struct OpiScanState {
    /// `kPassing` moves the bytes that a comment has counted on to the output, unscanned.
    enum class Step { kScanning, kHandlerPending, kSkipping, kPassing };

    Step step = Step::kScanning;
    const OpiComment* comment = nullptr;
    uint32_t skipDepth = 0;
    bool inputEnded = false;
    /// Whether what the window passes over is copied to the output.
    bool outputEnabled = false;
    /// How much of the window's start a handler has written itself.
    size_t outputStart = 0;
    /// Whether the closing lines of a replacement are due when the skip ends.
    bool replacementWritten = false;
    /// A constant text that follows those lines.
    std::string_view epilogue;
    /// The bytes of a counted section that are still to pass.
    uint64_t passing = 0;
};

/// The file that a run has handed to a nested run.
struct OpiIncludedInput {
    OpiFileObject* object = nullptr;
    uint64_t bytesRead = 0;
    const char* path = "";
};

/// The state of one run, or of one nested run over an included file.
struct OpiEngineContext {
    OpiEngineContext(const OpiEngineOptions& runOptions, const OpiHostCallbacks& hostCallbacks)
        : options(runOptions), callbacks(hostCallbacks), fileProcs(hostCallbacks.FileProcs())
    {
    }

    OpiEngineContext* root = this;
    OpiEngineContext* parent = this;
    const OpiEngineOptions options;
    const OpiHostCallbacks callbacks;
    const OpiReaderFileProcs fileProcs;
    bool prescanning = false;
    OpiWindow window;
    OpiPlate plate = OpiPlate::kComposite;
    OpiName plateName;
    uint32_t nestingDepth = 0;
    OpiIncludedInput included;
    /// Only the root's list is used, by all the contexts of a run.
    OpiRecordList<OpiImageFileRecord> files;
    /// The references of the pre-scan pass that the output pass has not met yet.
    OpiRecordList<OpiPlacedImageRecord> placed;
    OpiScanState scan;
    /// The stream's last bounding box.
    OpiBox bounds;
    bool outputEndsLine = true;
    /// Kept here because it is large and is reported several times for each comment.
    OpiProgressInfo progress;

    bool IsSeparating() const { return plate != OpiPlate::kComposite; }
};

/// A context with its window; null without memory.
OpiOwned<OpiEngineContext> OpiNewContext(const OpiEngineOptions& options, const OpiHostCallbacks& callbacks);

/// Tells the host how far the run is, and how far the work on one file.
void OpiReportProgress(OpiEngineContext& context, std::string_view fileName, uint64_t done, uint64_t total);
/// The same for the input itself, which in a nested run is an included file.
void OpiReportChunkProgress(OpiEngineContext& context);
