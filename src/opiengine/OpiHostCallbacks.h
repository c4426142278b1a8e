#pragma once

#include "opiengine/OpiRecords.h"

/// The plate being printed; `kOther` goes with a name.
enum class OpiPlate : uint32_t { kComposite, kBlack, kCyan, kMagenta, kYellow, kOther };

/// What goes with a reported code; members that the code does not use are 0.
struct OpiErrorInfo {
    /// What the failed stream or resource call answered.
    uint64_t value = 0;
    const char* path = nullptr;
    const char* readerName = nullptr;
};

enum class OpiWarningKind : uint32_t {
    /// The detail is an `OpiErrorInfo` with the path of the plate file.
    kMissingPlate = 1,
    /// The detail is a NUL-terminated text.
    kText = 2,
};

/// The `plate` of progress during the pre-scan pass.
inline constexpr uintptr_t kOpiPrescanProgress = 6;

struct OpiProgressInfo {
    /// `kOpiPrescanProgress`, an `OpiPlate`, or for `OpiPlate::kOther` the address of the plate's name.
    uintptr_t plate = 0;
    /// Percent of the input consumed, or the count of bytes when its size is unknown.
    uint64_t overall = 0;
    OpiPath fileName;
    uint32_t filePercent = 0;
    /// The colour type of the first referenced image.
    ImageColorType value = ImageColorType::kUnknown;
};

/// The count with which `readInput`, given no buffer, goes back to the start of the input.
inline constexpr uint32_t kOpiRewindCount = 0xFFFFFFFF;

/// Everything that the engine needs of its surroundings. No entry may be null but the last.
struct OpiHostCallbacks {
    bool (*fileExists)(const char* path);
    OpiCode (*openStream)(OpiStream* stream, const char* path);
    uint32_t (*getStreamSize)(OpiStream stream);
    uint32_t (*tellStream)(OpiStream stream);
    /// Seeks from the start of the stream.
    void (*seekStream)(OpiStream stream, uint32_t offset);
    /// `got` may be null.
    OpiCode (*readStream)(OpiStream stream, void* buffer, uint32_t count, uint32_t* got);
    void (*closeStream)(OpiStream stream);

    OpiCode (*openResource)(void** handle, const char* path);
    OpiCode (*readResource)(void* handle, void* buffer, uint32_t count, uint32_t* got);
    void (*closeResource)(void* handle);

    /// Answers null without memory.
    void* (*alloc)(size_t size);
    void (*free)(void* block);

    /// Getting 0 bytes is the end of the input.
    OpiCode (*readInput)(void* hostData, void* buffer, uint32_t count, uint32_t* got);
    OpiCode (*writeOutput)(void* hostData, const void* buffer, uint32_t count);
    /// Brackets what is written for a DCS file; `missing` says that the file lacks the plate.
    OpiCode (*plateEvent)(void* hostData, bool begin, OpiPlate plate, const char* plateName, bool missing);

    /// The answer takes the place of `code`.
    OpiCode (*reportError)(void* hostData, OpiCode code, const OpiErrorInfo* info);
    OpiCode (*reportWarning)(void* hostData, OpiWarningKind kind, const void* detail);
    void (*progress)(void* hostData, const OpiProgressInfo* info);
    /// Answers 0 to go on, or the code to stop with.
    OpiCode (*getCancelCode)(void* hostData);
    /// Called between the chunks of long copies.
    void (*idle)();
    /// Answers whether the run may start.
    bool (*beginRun)(void* hostData, bool prescan);

    OpiCode (*resolveImageFiles)(void* hostData, OpiImageFileRequest* first);
    /// The list ends at a null `next`; `count` is 0 for a single request outside a pre-scan.
    OpiCode (*resolveResourceFiles)(void* hostData, OpiResourceFileRequest* first, void* reserved, uint32_t count);
    /// Sets `replace` on every placed record of the list.
    OpiCode (*decideReplacements)(void* hostData, OpiImageFileRecord* files, OpiPlacedImageRecord* placed);

    /// The readers, which are tried in order.
    int32_t readerCount;
    const ImageReaderProcs* const* readerList;
    const ImageReaderProcs* downSampler;
    /// Moves the next `count` bytes of the input to the output as they stand, as `readInput` and `writeOutput` would,
    /// and answers how many there were: fewer when the input ends first. A host that has no quicker way than those
    /// two leaves it null.
    OpiCode (*copyInput)(void* hostData, uint64_t count, uint64_t* copied) = nullptr;
    /// All the bytes of the input, from its start, as `readInput` gives them, in memory that stays readable for the
    /// run; empty where the host cannot show them so. With `copyInput`, the spans between the comments that the run
    /// acts on are found there and copied without being read.
    std::string_view (*mapInput)(void* hostData) = nullptr;
    /// Says that the run will not look at these bytes of the input that `mapInput` shows again, so that the memory that
    /// holds them may be given back; they stay readable. Called on any thread.
    void (*releaseInput)(void* hostData, uint64_t offset, uint64_t length) = nullptr;

    /// The entries that image readers get.
    OpiReaderFileProcs FileProcs() const
    {
        return {openStream, getStreamSize, tellStream, seekStream, readStream, closeStream, alloc, free, idle};
    }
};
