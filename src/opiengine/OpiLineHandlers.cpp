/*
 * Acts on single comment lines of the job: it records the bounding box and the plate, and replaces
 * include comments with the files they name. Each handler reads its value from the context's
 * window through `OpiRestOfLine` or the stricter `OpiBoundedValue`. The include handlers first
 * check their option and then meet in `Include`, which registers the reference and writes the file
 * if it is to be replaced.
 */
#include "opiengine/OpiErrors.h"
#include "opiengine/OpiHandlers.h"
#include "opiengine/OpiPlateFile.h"
#include "opiengine/OpiPlateHeader.h"
#include "opiengine/OpiReferences.h"
#include "opiengine/OpiWriter.h"
#include "sdk/support/ScopeExit.h"

namespace {

void OpiSetPlateFromName(OpiEngineContext& context, std::string_view name)
{
    context.plateName.Assign(name);
    // A name outside the table stays `kOther`; `plateName` is then what tells such plates apart.
    context.plate = OpiPlate::kOther;
    for (const OpiProcessPlate& process : kOpiProcessPlates) {
        if (OpiEqualNoCase(name, process.name))
            context.plate = process.plate;
    }
}

OpiCode OpiCopyResource(OpiEngineContext& context, const char* path)
{
    OpiArray<char> buffer;
    if (!buffer.Allocate(context.fileProcs, OpiWindow::kSize))
        return OpiReportNoMemory(context);
    void* handle = nullptr;
    if (const OpiCode code = context.callbacks.openResource(&handle, path))
        return OpiReportResourceError(context, path, code);
    // Registered only after a successful open, so a failed one closes nothing; from here on each
    // way out closes the handle.
    const ScopeExit close([&] {
        if (handle)
            context.callbacks.closeResource(handle);
    });
    while (true) {
        uint32_t got = 0;
        if (const OpiCode code = context.callbacks.readResource(handle, buffer.data(), buffer.size(), &got))
            return OpiReportResourceError(context, path, code);
        if (got == 0)
            return OpiEndOutputLine(context);
        if (const OpiCode code = OpiWriteText(context, {buffer.data(), got}))
            return code;
    }
}

OpiCode Include(OpiEngineContext& context, OpiReferenceType type, const std::optional<std::string_view>& name)
{
    if (!name || name->empty())
        return OpiReportCorrupt(context);
    OpiOwned<OpiPlacedImageRecord> placed;
    // A reference that is not to be replaced returns here, with `outputEnabled` as it was.
    if (const OpiCode code = OpiAddReference(context, {type, *name}, placed); code || !OpiIsToBeReplaced(placed.get()))
        return code;
    context.scan.outputEnabled = false;
    // `path` points into `placed`, which must live until the file is written.
    const char* path = placed->file->resolvedPath.CStr();
    return type == OpiReferenceType::kFont ? OpiCopyResource(context, path) : OpiWriteIncludedFile(context, path);
}

} // namespace

std::optional<std::string_view> OpiBoundedValue(std::string_view text, size_t maxLength)
{
    const std::string_view value = OpiRestOfLine(text);
    // A line that fills all of `text` may go on beyond it, so it yields nothing rather than a cut
    // value. A value that is too long is refused too, but an empty one is returned for the caller
    // to judge.
    return OpiLine(text).size() < text.size() && value.size() <= maxLength ? std::optional(value) : std::nullopt;
}

OpiBox OpiParseBox(std::string_view comment)
{
    std::string_view values = OpiRestOfLine(comment);
    OpiBox box;
    OpiTakeReals(values, box.llx, box.lly, box.urx, box.ury);
    return box;
}

OpiCode OpiHandleBoundingBox(OpiEngineContext& context)
{
    context.bounds = OpiParseBox(context.window.Rest());
    return kOpiNoError;
}

OpiCode OpiHandlePlateColor(OpiEngineContext& context)
{
    const auto name = OpiBoundedValue(context.window.Rest(), OpiName::kMaxLength);
    if (!name || name->empty())
        return OpiReportCorrupt(context);
    // Only the outermost run sets the plate. A nested run starts with a copy of it, and a plate
    // comment in an included file must not change what is being printed.
    if (context.nestingDepth == 0)
        OpiSetPlateFromName(context, *name);
    return kOpiNoError;
}

OpiCode OpiHandleIncludeFont(OpiEngineContext& context)
{
    std::string_view comment = context.window.Rest();
    // Once the prefix is off, "%%IncludeResource: font Foo" reads "font Foo", so the value after
    // the first word is the font's name, as in a comment that kept its own keyword.
    const bool isResource = OpiTakePrefix(comment, "%%IncludeResource:");
    comment = OpiSkipBlanks(comment);
    if (!context.options.includeFonts || (isResource && !comment.starts_with("font")))
        return kOpiNoError;
    return Include(context, OpiReferenceType::kFont, OpiBoundedValue(comment, OpiResourceName::kMaxLength));
}

OpiCode OpiHandleIncludeFile(OpiEngineContext& context)
{
    if (!context.options.includeFiles)
        return kOpiNoError;
    return Include(context, OpiReferenceType::kIncludedFile,
                   OpiBoundedValue(context.window.Rest(), OpiPath::kMaxLength));
}

OpiCode OpiHandleTrapFile(OpiEngineContext& context)
{
    const auto name = OpiBoundedValue(context.window.Rest(), OpiPath::kMaxLength);
    // An empty name means no trap file and passes quietly; a missing value goes on to `Include`,
    // which reports it.
    if (!context.options.includeTrapFiles || (name && name->empty()))
        return kOpiNoError;
    return Include(context, OpiReferenceType::kTrapFile, name);
}
