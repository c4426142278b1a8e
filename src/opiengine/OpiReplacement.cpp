/*
 * Writes a replacement in two halves. The first checks that the file can be used, opens a `save`,
 * draws the raster or EPS file and sets the scan state that governs the proxy's output.
 * OpiCloseReplacement is the second half and must follow once the proxy has been passed, since it
 * undoes what the first left open.
 */
#include "opiengine/OpiReplacement.h"

#include "opiengine/OpiCommentWriter.h"
#include "opiengine/OpiEpsWriter.h"
#include "opiengine/OpiErrors.h"
#include "opiengine/OpiRasterWriter.h"

namespace {

// The number tells our mark from any that the replacement leaves on the stack.
constexpr std::string_view kSave = "save\rcountdictstack 1327596 mark\r20 dict begin\r";
// Clears down through one mark after another until the number lies beneath, which leaves the
// `save` object and the old dictionary count. If that count was 3 and 5 dictionaries are open now,
// 5 - 3 = 2 of them are ended, our own among them, before `restore` takes the `save` object.
constexpr std::string_view kRestore = "{cleartomark dup type /integertype eq {1327596 eq {exit} if} if} loop\r"
                                      "countdictstack exch sub dup 0 gt {{end} repeat} {pop} ifelse\rrestore\r";

// Runs before anything is written, so a refused file leaves neither an open `save` nor a changed
// scan state. It also ensures that a file without a reader has plate info with a bounding box.
OpiCode CheckUsable(const OpiEngineContext& context, const OpiImageFileRecord& file)
{
    const char* path = file.resolvedPath.CStr();
    if (file.reader) {
        const ImageReaderCode code = OpiCheckImage(*file.imageInfo);
        return code ? OpiReportReaderError(context, *file.reader, path, code) : kOpiNoError;
    }
    if (!file.plateInfo)
        return OpiReportUnusable(context);
    return file.plateInfo->valid ? kOpiNoError : OpiReportNotReplaceable(context, path);
}

/// Opens the `save`, runs `write` and tells the dispatcher what is to become of the proxy.
template <class Write>
OpiCode Replace(OpiEngineContext& context, const OpiImageFileRecord& file, Write write)
{
    if (const OpiCode code = CheckUsable(context, file))
        return code;
    OpiWriter out(context);
    out.Code(kSave);
    write(out);
    const OpiEngineOptions& options = context.options;
    context.scan.outputEnabled = !options.stripProxies && !options.writeReplacements && !options.useResolvedPaths;
    context.scan.replacementWritten = true;
    return out.Result();
}

} // namespace

OpiCode OpiWriteReplacement(OpiEngineContext& context, const OpiImageFileRecord& file)
{
    return Replace(context, file, [&](OpiWriter& out) { (file.reader ? OpiWriteRaster : OpiWriteEps)(out, file); });
}

OpiCode OpiWriteOpi13Replacement(OpiEngineContext& context, const OpiImageFileRecord& file, Opi13Record& record)
{
    return Replace(context, file,
                   [&](OpiWriter& out) { (file.reader ? OpiWriteOpi13Raster : OpiWriteOpi13Eps)(out, file, record); });
}

OpiCode OpiWriteOpi20Replacement(OpiEngineContext& context, const OpiImageFileRecord& file, const Opi20Record& record)
{
    return Replace(context, file, [&](OpiWriter& out) {
        OpiWriteOpi20Head(out, file, record);
        if (record.keptComments) {
            // They hold the block's own code that places the unit square.
            out.Comment(*record.keptComments);
            // The kept comments have just been written, so output resumes behind them: at place
            // 400 with 250 bytes, it starts at 650. They must still be a view into the current
            // window.
            context.scan.outputStart = context.window.PlaceOf(*record.keptComments) + record.keptComments->size();
        }
        (file.reader ? OpiWriteOpi20Raster : OpiWriteOpi20Eps)(out, file, record);
    });
}

OpiCode OpiCloseReplacement(OpiEngineContext& context)
{
    OpiWriter out(context);
    out.Run([&] { return OpiEndOutputLine(context); });
    if (context.options.writeOpi20Comments)
        out.Comment("%%EndIncludedImage\r%%EndOPI\r");
    if (context.options.writeOpi13Comments)
        out.Comment("%%EndObject\r");
    out.Code(kRestore);
    // The epilogue comes after the `restore` and, unlike it, is written even when the run writes
    // no replacements.
    out.Run([&] { return OpiWriteText(context, context.scan.epilogue); });
    return out.Result();
}
