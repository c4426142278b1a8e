/*
 * Runs the filter over a section of an included file as if it were a job of its own. The nested
 * context has the outer context as its host data, so its callbacks find their way back: reads come
 * from the outer context's `included` object, and output goes through the outer writer.
 */
#include "opiengine/OpiNestedRun.h"

#include "opiengine/OpiDispatcher.h"
#include "opiengine/OpiErrors.h"
#include "opiengine/OpiWriter.h"
#include "sdk/support/ScopeExit.h"

namespace {

/// The host data of a nested run is the context of the run around it.
OpiEngineContext& Outer(void* hostData)
{
    return *static_cast<OpiEngineContext*>(hostData);
}

/// Calls the outer run's `Entry` with the outer run's host data.
template <auto Entry, class Result, class... Arguments>
Result CallOuter(void* hostData, Arguments... arguments)
{
    // From depth 2 this calls the forwarder of depth 1, which calls the host with the host's own
    // data.
    return (Outer(hostData).callbacks.*Entry)(Outer(hostData).options.hostData, arguments...);
}

template <auto... Entries>
void Forward(OpiHostCallbacks& callbacks)
{
    ((callbacks.*Entries = CallOuter<Entries>), ...);
}

OpiCode OpiReadNestedInput(void* hostData, void* buffer, uint32_t count, uint32_t* got)
{
    OpiEngineContext& outer = Outer(hostData);
    OpiIncludedInput& input = outer.included;
    // Stops at the end of the section: with length 1000 and 900 bytes read, a request for 256 gets
    // 100. `bytesRead` must not pass `length`, as the subtraction is unsigned.
    const size_t wanted = std::min<uint64_t>(input.object->length - input.bytesRead, count);
    if (const OpiCode code = OpiReadFileObject(outer, *input.object, {static_cast<char*>(buffer), wanted}, *got))
        return OpiReportReadError(outer, input.path, code);
    input.bytesRead += *got;
    return kOpiNoError;
}

OpiHostCallbacks ForwardingCallbacks(OpiHostCallbacks callbacks)
{
    using Table = OpiHostCallbacks;
    // These entries take host data and must be redirected, since the nested run's host data is a
    // context. Entries not set in this function stay as copied.
    Forward<&Table::plateEvent, &Table::reportError, &Table::reportWarning, &Table::progress, &Table::getCancelCode,
            &Table::resolveImageFiles, &Table::resolveResourceFiles, &Table::decideReplacements>(callbacks);
    callbacks.readInput = OpiReadNestedInput;
    callbacks.writeOutput = [](void* hostData, const void* buffer, uint32_t count) {
        return OpiWriteText(Outer(hostData), {static_cast<const char*>(buffer), count});
    };
    // The outer host's copy would take from the outer input.
    callbacks.copyInput = nullptr;
    callbacks.mapInput = nullptr;
    callbacks.releaseInput = nullptr;
    return callbacks;
}

OpiOwned<OpiEngineContext> OpiCloneContext(OpiEngineContext& outer)
{
    OpiEngineOptions options = outer.options;
    options.hostData = &outer;
    options.prescanReferences = false;
    // The section's length may exceed the file, so the smaller of the two counts.
    options.inputSize = std::min(outer.included.object->length, outer.included.object->fileSize);
    OpiOwned<OpiEngineContext> nested = OpiNewContext(options, ForwardingCallbacks(outer.callbacks));
    if (nested) {
        nested->root = outer.root;
        nested->parent = &outer;
        nested->plate = outer.plate;
        nested->plateName = outer.plateName;
        nested->nestingDepth = outer.nestingDepth + 1;
        nested->bounds = outer.bounds;
    }
    return nested;
}

} // namespace

OpiCode OpiRunNested(OpiEngineContext& context, OpiFileObject& object, const char* path)
{
    // Must precede the cloning, which reads `included.object`. The nested context is destroyed
    // before this value goes.
    const ScopedValue<OpiIncludedInput> input(context.included, {.object = &object, .path = path});
    OpiRewindFileObject(context, object);
    const OpiOwned<OpiEngineContext> nested = OpiCloneContext(context);
    return nested ? OpiFilterInput(*nested) : OpiReportNoMemory(context);
}
