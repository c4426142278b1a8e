/*
 * Writes placed files into the output, choosing for a file with separate plates the part that the
 * current plate needs. `OpiWritePlateFile` opens the file, reads its header and narrows the object
 * to the composite; when separating, `WriteSeparation` then writes the listed plate, or the
 * composite as a knockout if none is listed. Every path ends in `WriteSection`, which filters or
 * copies whatever section the `OpiFileObject` describes at that moment, so its offset and length
 * must be set first. `OpiMakePlateInfo` only gathers facts from the header.
 */
#include "opiengine/OpiPlateFile.h"

#include "opiengine/OpiErrors.h"
#include "opiengine/OpiFileNames.h"
#include "opiengine/OpiNestedRun.h"
#include "opiengine/OpiPlateHeader.h"
#include "opiengine/OpiProcSets.h"
#include "opiengine/OpiWriter.h"

namespace {

OpiCode OpenWithHeader(const OpiEngineContext& context, const char* path, OpiFileObject& object, OpiPlateHeader& header)
{
    if (const OpiCode code = OpiOpenFileObject(context, object, path))
        return OpiReportOpenError(context, path, code);
    return header.Read(context, object, path);
}

OpiCode WriteSection(OpiEngineContext& context, OpiFileObject& object, const char* path, bool mayFilter)
{
    // The depth limit ends recursion, as with a file that includes itself: with a limit of 1, the
    // outermost run filters the file, and what that file includes is copied unchanged.
    const bool filters = mayFilter && context.nestingDepth < context.options.maxNestingDepth;
    const OpiCode code = filters ? OpiRunNested(context, object, path) : OpiCopyFileObject(context, object, path);
    return code ? code : OpiEndOutputLine(context);
}

/// Where the offsets of the plates in the file count from. They count from the start of the file, but some producers
/// of DOS files count from the start of the PostScript: a file whose first plate shows "%!" only there is read so.
uint64_t PlateOffsetBase(const OpiEngineContext& context, OpiFileObject& object, uint64_t firstPlate)
{
    const uint64_t postScript = object.offset;
    // With the PostScript at 30 and a first plate listed at 5000, "%!" is looked for at 5000 and
    // then at 5030; found only at 5030, it makes the base 30. When neither place shows it, offsets
    // count from the start of the file.
    const bool countsFromPostScript = postScript > 0 && !OpiPostScriptBeginsAt(context, object, firstPlate) &&
                                      OpiPostScriptBeginsAt(context, object, postScript + firstPlate);
    return countsFromPostScript ? postScript : 0;
}

OpiCode WriteListedPlate(OpiEngineContext& context, OpiFileObject& object, const char* path,
                         const OpiPlateLocation& location, uint64_t offsetBase)
{
    std::optional<OpiPath> platePath;
    if (location.path.Empty()) {
        // The plate lies in the same file, so the object moves from the composite to the plate;
        // the composite's section is gone after this.
        object.offset = offsetBase + location.offset;
        object.length = location.length;
    } else {
        platePath = OpiSiblingPath(path, location.path.View());
        // `platePath` is empty when no sibling path could be made, and the report then shows the
        // name as listed.
        if (!platePath || !context.callbacks.fileExists(platePath->CStr()))
            return OpiReportMissingPlate(context, platePath.value_or(location.path).CStr());
        if (const OpiCode code = OpiOpenFileObject(context, object, platePath->CStr()))
            return OpiReportOpenError(context, path, code);
    }
    // Nothing but blanks would print the plate empty, as if it had nothing to show.
    if (!OpiHoldsPostScript(context, object))
        return OpiReportMissingPlate(context, platePath ? platePath->CStr() : path);
    // A host that gets plate events receives the plate unfiltered.
    return WriteSection(context, object, path, !context.options.reportPlates);
}

OpiCode SendPlateEvent(const OpiEngineContext& context, bool begin, bool missing)
{
    if (!context.options.reportPlates)
        return kOpiNoError;
    return context.callbacks.plateEvent(context.options.hostData, begin, context.plate, context.plateName.CStr(),
                                        missing);
}

OpiCode WriteSeparation(OpiEngineContext& context, OpiFileObject& composite, const char* path,
                        const std::optional<OpiPlateLocation>& location, uint64_t offsetBase)
{
    const bool missing = !location;
    OpiCode code = SendPlateEvent(context, true, missing);
    // A code from the begin event of a listed plate ends the work with no end event. For a missing
    // plate the same code only skips the knockout: the end event still follows, and the code is
    // returned.
    if (code && !missing)
        return code;
    if (code == kOpiNoError && missing) {
        // A plate job carries its own ink alone: the composite only leaves a hole in what lies below it.
        OpiWriter out(context);
        OpiWriteKnockoutSetup(out);
        code = out.Result() ? out.Result() : WriteSection(context, composite, path, false);
    } else if (code == kOpiNoError) {
        code = WriteListedPlate(context, composite, path, *location, offsetBase);
    }
    const OpiCode endCode = SendPlateEvent(context, false, missing);
    // The end event goes out even when writing failed, but the earlier code wins over its own.
    return code ? code : endCode;
}

} // namespace

OpiCode OpiMakePlateInfo(const OpiEngineContext& context, const char* path, OpiOwned<OpiPlateInfo>& info)
{
    OpiFileObject object;
    OpiPlateHeader header;
    if (const OpiCode code = OpenWithHeader(context, path, object, header))
        return code;
    const std::optional<OpiBox> bounds = header.FindBounds();
    if (!bounds)
        return OpiReportNotReplaceable(context, path);
    auto made = OpiNew<OpiPlateInfo>(context.fileProcs,
                                     OpiPlateInfo{.valid = true, .bounds = *bounds, .isDcs = header.IsDcs()});
    if (!made || !header.ListPlates(context.fileProcs, made->plateNames))
        return OpiReportNoMemory(context);
    // `info` changes only here, so a failure leaves the caller's value untouched.
    info = std::move(made);
    return kOpiNoError;
}

OpiCode OpiWritePlateFile(OpiEngineContext& context, const char* path)
{
    OpiFileObject object;
    OpiPlateHeader header;
    if (const OpiCode code = OpenWithHeader(context, path, object, header))
        return code;
    if (!header.IsDcs())
        return WriteSection(context, object, path, true);
    // The plates follow the composite, which ends where the first of them begins.
    uint64_t offsetBase = 0;
    // With no offset listed, the composite keeps its full length and the base stays 0.
    if (const std::optional<uint64_t> firstPlate = header.FirstPlateOffset()) {
        offsetBase = PlateOffsetBase(context, object, *firstPlate);
        // With the composite at 30, base 0 and a first plate at 5000, the length is at most 4970.
        // A plate listed before the composite is passed over, as the unsigned difference would
        // wrap to a huge length.
        if (const uint64_t plateStart = offsetBase + *firstPlate; plateStart >= object.offset)
            object.length = std::min(object.length, plateStart - object.offset);
    }
    if (!context.IsSeparating())
        return WriteSection(context, object, path, !context.options.reportPlates);
    return WriteSeparation(context, object, path, header.FindPlate(context.plate, context.plateName.View()),
                           offsetBase);
}

OpiCode OpiWriteIncludedFile(OpiEngineContext& context, const char* path)
{
    OpiFileObject object;
    if (const OpiCode code = OpiOpenFileObject(context, object, path))
        return OpiReportOpenError(context, path, code);
    // The header is not read here: the whole section goes out, on any plate.
    return WriteSection(context, object, path, true);
}
