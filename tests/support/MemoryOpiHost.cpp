/*
 * Runs the OPI engine against strings in memory. The constructor fills the callback table and
 * makes the object its thread's current host; Filter and ProcessDcsFile reset the run's state
 * through BeginRun and call the engine, which comes back through the callbacks. Those that use
 * host data check it against the current host, while the file and memory callbacks get none and go
 * straight to gHost. Hosts on one thread must therefore be destroyed in the reverse order of their
 * making.
 */
#include "tests/support/MemoryOpiHost.h"

#include "opiengine/readers/DownSampler.h"
#include "opiengine/readers/EpsDcsReader.h"
#include "opiengine/readers/NativeFormatReader.h"
#include "opiengine/readers/ScitexCTReader.h"
#include "opiengine/readers/TiffReader.h"

#include <cstdlib>
#include <fmt/core.h>

namespace {

thread_local MemoryOpiHost* gHost = nullptr;

// An open file or resource. It views the string held in `files`, so that entry must not be changed
// or erased while the stream is open.
struct Stream {
    std::string_view bytes;
    size_t position = 0;
};

Stream& StreamOf(OpiStream stream)
{
    return *static_cast<Stream*>(stream);
}

MemoryOpiHost& HostOf(void* hostData)
{
    // A nested run must hand the host its own data, never an engine context.
    if (hostData != gHost)
        std::abort();
    return *gHost;
}

} // namespace

struct MemoryOpiHost::Callbacks {
    static OpiCode Open(OpiStream* stream, const char* path)
    {
        const auto file = gHost->files.find(path);
        if (file == gHost->files.end())
            return kOpiOpenFileError;
        *stream = new Stream{file->second};
        ++gHost->fOpenStreams;
        return kOpiNoError;
    }

    static OpiCode Read(OpiStream opened, void* buffer, uint32_t count, uint32_t* got)
    {
        Stream& stream = StreamOf(opened);
        // seekStream stores its offset unchecked, and `copy` throws when it starts past the end,
        // so the start is held to the size. At position 12 of a 10-byte file this copies nothing
        // and still reports no error.
        const size_t copied =
            stream.bytes.copy(static_cast<char*>(buffer), count, std::min(stream.position, stream.bytes.size()));
        stream.position += copied;
        if (got)
            *got = copied;
        return kOpiNoError;
    }

    static void Close(OpiStream stream)
    {
        delete &StreamOf(stream);
        --gHost->fOpenStreams;
    }

    static void* Alloc(size_t size)
    {
        // A refused request leaves both counters alone. With allocationsLeft at 2, two blocks are
        // granted and the third call gets null; a block of exactly largestBlock bytes still
        // passes.
        if (gHost->allocationsLeft == 0 || size > gHost->largestBlock)
            return nullptr;
        --gHost->allocationsLeft;
        ++gHost->fLiveBlocks;
        return std::malloc(size);
    }

    static void Free(void* block)
    {
        --gHost->fLiveBlocks;
        std::free(block);
    }

    static OpiCode ReadInput(void* hostData, void* buffer, uint32_t count, uint32_t* got)
    {
        MemoryOpiHost& host = HostOf(hostData);
        // A null buffer with this count asks to start the input over; it is not a read, so `got`
        // stays untouched.
        if (!buffer && count == kOpiRewindCount) {
            host.fInputPosition = 0;
            return kOpiNoError;
        }
        *got =
            host.fInput.copy(static_cast<char*>(buffer), std::min<size_t>(count, host.blockSize), host.fInputPosition);
        // The end of the input shows as a count of 0 without an error. With 8 bytes and a
        // blockSize of 3, large requests deliver 3, 3, 2 and then 0.
        host.fInputPosition += *got;
        return kOpiNoError;
    }

    static OpiCode WriteOutput(void* hostData, const void* buffer, uint32_t count)
    {
        MemoryOpiHost& host = HostOf(hostData);
        // A write is taken whole or not at all. With a limit of 10 and 8 bytes already out, 2 more
        // fit, but 3 fail and add nothing.
        if (host.output.size() + count > host.outputLimit)
            return kOpiWriteError;
        host.output.append(static_cast<const char*>(buffer), count);
        return kOpiNoError;
    }

    static std::string_view MapInput(void* hostData)
    {
        const MemoryOpiHost& host = HostOf(hostData);
        // Changes only what the engine is shown: ReadInput and CopyInput go on taking their bytes
        // from fInput.
        return host.shownInput.empty() ? host.fInput : host.shownInput;
    }

    static OpiCode CopyInput(void* hostData, uint64_t count, uint64_t* copied)
    {
        MemoryOpiHost& host = HostOf(hostData);
        // `substr` shortens the span to what is left: at position 7 of 10 bytes, a count of 5
        // copies 3, and `copied` tells the engine so.
        const std::string_view span = host.fInput.substr(std::min(host.fInputPosition, host.fInput.size()), count);
        *copied = 0;
        // Goes through WriteOutput so that outputLimit holds here too. On failure the input
        // position has not moved and `copied` is 0.
        if (const OpiCode code = WriteOutput(hostData, span.data(), span.size()))
            return code;
        host.fInputPosition += span.size();
        host.copiedBytes += span.size();
        *copied = span.size();
        return kOpiNoError;
    }

    static OpiCode PlateEvent(void* hostData, bool begin, OpiPlate, const char* name, bool missing)
    {
        HostOf(hostData).events.push_back(
            fmt::format("{} {}{}", begin ? "begin" : "end", name, missing ? " missing" : ""));
        return kOpiNoError;
    }

    static OpiCode ReportError(void* hostData, OpiCode code, const OpiErrorInfo*)
    {
        HostOf(hostData).errors.push_back(code);
        // An image that cannot be replaced is answered with the wish to keep its proxy; other
        // codes go back as they came. The error is recorded either way.
        return code == kOpiNotReplaceableError ? kOpiKeepProxy : code;
    }

    static OpiCode ReportWarning(void* hostData, OpiWarningKind, const void* detail)
    {
        HostOf(hostData).events.push_back(fmt::format("warn {}", static_cast<const OpiErrorInfo*>(detail)->path));
        return kOpiNoError;
    }

    // Serves both resolve callbacks: Request follows from the list's type, and further arguments
    // are ignored. A request without a matching file keeps its resolvedPath as it was, which
    // Decide then reads.
    template <class Request, class... Unused>
    static OpiCode Resolve(void* hostData, Request* request, Unused...)
    {
        for (; request; request = request->next) {
            const std::string path = fmt::format("/links/{}", request->name.View());
            if (HostOf(hostData).files.contains(path))
                request->resolvedPath.Assign(path);
        }
        return kOpiNoError;
    }

    static OpiCode Decide(void* hostData, OpiImageFileRecord*, OpiPlacedImageRecord* placed)
    {
        std::string event = "decide";
        for (; placed; placed = placed->next) {
            placed->replace = !placed->file->resolvedPath.Empty();
            // Only the bits above the low 16 are noted: flags of 0x00020001 on "a.tif" add "
            // a.tif:2".
            event += fmt::format(" {}:{}", placed->file->name.View(), placed->proxyFlags >> 16);
        }
        HostOf(hostData).events.push_back(event);
        return kOpiNoError;
    }

    static OpiHostCallbacks Table()
    {
        // Files and resources share the same functions, so both are looked up in `files` and both
        // count as open streams.
        return {
            .fileExists = [](const char* path) { return gHost->files.contains(path); },
            .openStream = Open,
            .getStreamSize = [](OpiStream stream) -> uint32_t { return StreamOf(stream).bytes.size(); },
            .tellStream = [](OpiStream stream) -> uint32_t { return StreamOf(stream).position; },
            .seekStream = [](OpiStream stream, uint32_t offset) { StreamOf(stream).position = offset; },
            .readStream = Read,
            .closeStream = Close,
            .openResource = Open,
            .readResource = Read,
            .closeResource = Close,
            .alloc = Alloc,
            .free = Free,
            .readInput = ReadInput,
            .writeOutput = WriteOutput,
            .plateEvent = PlateEvent,
            .reportError = ReportError,
            .reportWarning = ReportWarning,
            .progress = [](void* hostData, const OpiProgressInfo*) { HostOf(hostData); },
            .getCancelCode = [](void*) { return kOpiNoError; },
            .idle = [] {},
            .beginRun = [](void*, bool) { return true; },
            .resolveImageFiles = Resolve,
            .resolveResourceFiles = Resolve,
            .decideReplacements = Decide,
            .downSampler = OpiGetDownSamplerProcs(),
        };
    }
};

MemoryOpiHost::MemoryOpiHost()
    : options{.hostData = this},
      callbacks(Callbacks::Table()), readers{OpiGetEpsDcsReaderProcs(), OpiGetTiffReaderProcs(),
                                             OpiGetNativeFormatReaderProcs(), OpiGetScitexCTReaderProcs()},
      fPrevious(std::exchange(gHost, this)), fFileProcs(callbacks.FileProcs())
{
}

MemoryOpiHost::~MemoryOpiHost()
{
    // Hands the thread back to the host that was current before this one.
    gHost = fPrevious;
}

void MemoryOpiHost::ReplaceEverything()
{
    options.writeReplacements = options.writeOpi13Comments = options.writeOpi20Comments = true;
    options.replaceOpi13 = options.replaceOpi20 = true;
    options.replaceCompFiles = options.replacePSImage = options.replaceHelios = true;
    options.includeFonts = options.includeFiles = options.includeTrapFiles = true;
}

void MemoryOpiHost::SelectPlate(OpiPlate plate, std::string_view name)
{
    // BeginRun leaves the options alone, so later runs stay on this plate until a test changes
    // them.
    options.separating = true;
    options.plateIndex = plate;
    options.plateName.Assign(name);
}

OpiCode MemoryOpiHost::Filter(std::string_view input)
{
    BeginRun(input);
    return OpiFilterStream(&options, &callbacks);
}

OpiCode MemoryOpiHost::ProcessDcsFile(const std::string& path)
{
    BeginRun({});
    return OpiProcessDcsFile(&options, &callbacks, path.c_str());
}

void MemoryOpiHost::BeginRun(std::string_view input)
{
    // Set for each run, because a test may have changed `readers` since the last one, and a vector
    // that grows can move its storage.
    callbacks.readerCount = readers.size();
    callbacks.readerList = readers.data();
    // This is a view, not a copy: the caller's text must last until the engine returns.
    fInput = input;
    fInputPosition = 0;
    copiedBytes = 0;
    callbacks.copyInput = mapsInput ? Callbacks::CopyInput : nullptr;
    // The engine may say on any thread what it has done with, which this host need not know.
    callbacks.mapInput = mapsInput ? Callbacks::MapInput : nullptr;
    callbacks.releaseInput = [](void*, uint64_t, uint64_t) {};
    // Only the results are cleared. Live blocks, open streams and allocationsLeft carry over, so
    // IsClean speaks for the host's whole life and a used-up allowance stays used up.
    output.clear();
    errors.clear();
    events.clear();
}
