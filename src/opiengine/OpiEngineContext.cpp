/*
 * Creates contexts and turns the state of a run into progress reports for the host. Overall
 * progress comes from the root's window, even in a nested run, whose own window counts only the
 * included file. The share of one file comes from the caller's counts, which
 * `OpiReportChunkProgress` picks by nesting depth.
 */
#include "opiengine/OpiEngineContext.h"

namespace {

uint32_t Percent(uint64_t done, uint64_t total)
{
    // The minimum of 1 avoids a division by zero. 2 of 3 gives 67.17 and so 67; 5 of 0 gives 500,
    // capped at 100.
    const float share = static_cast<float>(done) / static_cast<float>(std::max<uint64_t>(total, 1));
    return static_cast<uint32_t>(std::min(share * 100 + 0.5f, 100.0f));
}

uintptr_t PlateInProgress(const OpiEngineContext& context)
{
    if (context.prescanning)
        return kOpiPrescanProgress;
    return context.plate == OpiPlate::kOther ? reinterpret_cast<uintptr_t>(context.plateName.CStr())
                                             : static_cast<uintptr_t>(context.plate);
}

} // namespace

OpiOwned<OpiEngineContext> OpiNewContext(const OpiEngineOptions& options, const OpiHostCallbacks& callbacks)
{
    auto context = OpiNew<OpiEngineContext>(callbacks.FileProcs(), options, callbacks);
    // When the window can't be created, returning null also frees the context.
    if (!context || !context->window.Create(context->fileProcs))
        return nullptr;
    return context;
}

void OpiReportProgress(OpiEngineContext& context, std::string_view fileName, uint64_t done, uint64_t total)
{
    const OpiEngineContext& root = *context.root;
    const uint64_t consumed = root.window.Consumed();
    const OpiImageFileRecord* first = root.files.First();
    OpiProgressInfo& info = context.progress;
    info.plate = PlateInProgress(context);
    // With 512 bytes consumed, an input size of 2048 gives 25 percent; an unknown size gives the
    // byte count 512 itself.
    info.overall = root.options.inputSize ? Percent(consumed, root.options.inputSize) : consumed;
    info.fileName.Assign(fileName);
    info.filePercent = Percent(done, total);
    info.value = first && first->imageInfo ? first->imageInfo->colorType : ImageColorType::kUnknown;
    context.callbacks.progress(context.options.hostData, &info);
}

void OpiReportChunkProgress(OpiEngineContext& context)
{
    // The parent holds the path of the included file, while the size to measure against is in the
    // nested context's own options.
    if (context.nestingDepth > 0)
        OpiReportProgress(context, context.parent->included.path, context.window.Consumed(), context.options.inputSize);
    else
        OpiReportProgress(context, "", 0, 0);
}
