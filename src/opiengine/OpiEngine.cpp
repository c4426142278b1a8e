/*
 * Filters a whole stream in one or two passes, or writes a single file for one plate. Both entry
 * points get their context from `OpiBeginRun` and free it on return through its owning pointer.
 * The two passes share one context, so its record lists carry over while `RunPass` resets the
 * state of the scan. A nonzero code ends the run at once and becomes its result.
 */
#include "opiengine/OpiEngine.h"

#include "opiengine/OpiDispatcher.h"
#include "opiengine/OpiErrors.h"
#include "opiengine/OpiPlateFile.h"
#include "opiengine/OpiReferences.h"

namespace {

OpiCode OpiBeginRun(const OpiEngineOptions& options, const OpiHostCallbacks& callbacks,
                    OpiOwned<OpiEngineContext>& context)
{
    context = OpiNewContext(options, callbacks);
    if (!context)
        return OpiReportError(callbacks, options.hostData, kOpiOutOfMemoryError);
    if (!callbacks.beginRun(options.hostData, options.prescanReferences))
        return OpiReportError(callbacks, options.hostData, kOpiRunRefusedError);
    return kOpiNoError;
}

void OpiSetPlateColor(OpiEngineContext& context)
{
    context.plate = context.options.separating ? context.options.plateIndex : OpiPlate::kComposite;
    // `IsSeparating` reads the plate set just above, so the order matters. With `separating` set
    // but a composite `plateIndex`, the name is still left empty.
    context.plateName = context.IsSeparating() ? context.options.plateName : OpiName();
}

/// Each pass starts afresh, whatever the comments of the one before have set.
OpiCode RunPass(OpiEngineContext& context, bool prescanning)
{
    context.prescanning = prescanning;
    context.window.Reset();
    context.scan = {};
    context.bounds = {};
    OpiSetPlateColor(context);
    return OpiFilterInput(context);
}

OpiCode Prescan(OpiEngineContext& context)
{
    if (const OpiCode code = RunPass(context, true))
        return code;
    uint32_t got = 0;
    // A null buffer with `kOpiRewindCount` asks the host to go back to the start of the input; the
    // output pass would otherwise begin where the pre-scan stopped.
    if (const OpiCode code = context.callbacks.readInput(context.options.hostData, nullptr, kOpiRewindCount, &got))
        return code;
    return OpiEndPrescan(context);
}

bool WritesAfterPrescan(const OpiEngineOptions& options)
{
    return options.stripProxies || options.writeReplacements || options.writeOpi13Comments ||
           options.writeOpi20Comments;
}

} // namespace

OpiCode OpiFilterStream(const OpiEngineOptions* options, const OpiHostCallbacks* callbacks)
{
    OpiOwned<OpiEngineContext> context;
    if (const OpiCode code = OpiBeginRun(*options, *callbacks, context))
        return code;
    if (options->prescanReferences) {
        if (const OpiCode code = Prescan(*context); code || !WritesAfterPrescan(*options))
            return code;
    }
    return RunPass(*context, false);
}

OpiCode OpiProcessDcsFile(OpiEngineOptions* options, const OpiHostCallbacks* callbacks, const char* path)
{
    // Must come before `OpiBeginRun`, which passes the flag to the host and copies the options
    // into the context.
    options->prescanReferences = false;
    OpiOwned<OpiEngineContext> context;
    if (const OpiCode code = OpiBeginRun(*options, *callbacks, context))
        return code;
    // No `RunPass` happens here, so the plate has to be set directly.
    OpiSetPlateColor(*context);
    return OpiWritePlateFile(*context, path);
}
