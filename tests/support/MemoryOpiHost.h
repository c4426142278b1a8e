#pragma once

#include "opiengine/OpiEngine.h"

#include <map>
#include <string>
#include <vector>

/// A host for the OPI engine whose input, output and files are strings. A name resolves to "/links/NAME" when there is
/// such a file, and is then replaced. The file callbacks take no host data, so they serve the thread's newest host.
class MemoryOpiHost {
public:
    static constexpr size_t kNoLimit = SIZE_MAX;

    /// Starts with all the engine's own readers, and with options that replace nothing.
    MemoryOpiHost();
    MemoryOpiHost(const MemoryOpiHost&) = delete;
    MemoryOpiHost& operator=(const MemoryOpiHost&) = delete;
    ~MemoryOpiHost();

    /// Turns on every kind of replacement and inclusion, with both kinds of comments.
    void ReplaceEverything();
    /// Prints separations.
    void SelectPlate(OpiPlate plate, std::string_view name);

    OpiCode Filter(std::string_view input);
    OpiCode ProcessDcsFile(const std::string& path);

    const OpiReaderFileProcs& FileProcs() const { return fFileProcs; }
    /// Whether every block has been freed and every stream closed.
    bool IsClean() const { return fLiveBlocks == 0 && fOpenStreams == 0; }

    OpiEngineOptions options;
    OpiHostCallbacks callbacks;
    std::vector<const ImageReaderProcs*> readers;
    std::map<std::string, std::string> files;
    /// The most that one `readInput` delivers.
    size_t blockSize = kNoLimit;
    /// Whether the host shows the engine its input whole and copies spans of it to the output itself, and how many
    /// bytes it has copied so.
    bool mapsInput = false;
    size_t copiedBytes = 0;
    /// Where not empty, the memory that the host shows as the input in place of the input's own, such as that of a
    /// mapped file that has been cut short.
    std::string_view shownInput;
    /// Allocations fail after so many, or above that size; writes fail once the output has that size.
    size_t allocationsLeft = kNoLimit;
    size_t largestBlock = 64 << 20;
    size_t outputLimit = kNoLimit;

    /// What the last run did. An event reads "begin Cyan", "end Gold missing", "warn PATH" or "decide NAME:PROXY ...".
    std::string output;
    std::vector<OpiCode> errors;
    std::vector<std::string> events;

private:
    struct Callbacks;

    void BeginRun(std::string_view input);

    MemoryOpiHost* fPrevious;
    OpiReaderFileProcs fFileProcs;
    std::string_view fInput;
    size_t fInputPosition = 0;
    int64_t fLiveBlocks = 0;
    int64_t fOpenStreams = 0;
};
