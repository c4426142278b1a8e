/*
 * Sets up and starts a run of the OPI engine over an item's PostScript. The callbacks are built
 * from the host data and the options from the print settings and the item. A DCS item is then
 * processed by file path, once or once for each matching spot ink, while any other item is
 * filtered as a stream. The plate has to be chosen before that split, because the DCS road reads
 * the plate index and may replace the plate name.
 */
#include "components/pageitems/eps/print/RunOpiEngine.h"

#include "components/pageitems/eps/model/IEPSAttributes.h"
#include "components/pageitems/eps/print/PrintedItem.h"
#include "opiengine/OpiEngine.h"
#include "opiengine/glue/OpiHostFiles.h"
#include "opiengine/glue/OpiImageReaderList.h"
#include "opiengine/readers/DownSampler.h"

namespace {

// Pairs the engine's index of a process plate with the name used when the EPS has no custom colour
// for that ink.
struct ProcessPlate {
    OpiPlate index;
    const char* name;
};

/// In the order of `kProcessInkNames`.
constexpr ProcessPlate kProcessPlates[] = {{OpiPlate::kCyan, "cyan"},
                                           {OpiPlate::kMagenta, "magenta"},
                                           {OpiPlate::kYellow, "yellow"},
                                           {OpiPlate::kBlack, "black"}};

// Builds the table that links the engine to the host functions. Resource calls are answered with
// success without doing anything, and progress and idle calls are ignored. Only the copy and map
// entries depend on the host: copying needs a source, and mapping needs a source that is also
// mapped. Both are read here once, so they must be set in the host before the run begins.
OpiHostCallbacks MakeCallbacks(const OpiHostData& host)
{
    return {.fileExists = OpiHostFileExists,
            .openStream = OpiHostOpenStream,
            .getStreamSize = OpiHostGetStreamSize,
            .tellStream = OpiHostTellStream,
            .seekStream = OpiHostSeekStream,
            .readStream = OpiHostReadStream,
            .closeStream = OpiHostCloseStream,
            .openResource = [](auto...) { return kOpiNoError; },
            .readResource = [](auto...) { return kOpiNoError; },
            .closeResource = [](void*) {},
            .alloc = OpiHostAlloc,
            .free = OpiHostFree,
            .readInput = OpiHostReadInput,
            .writeOutput = OpiHostWriteOutput,
            .plateEvent = OpiHostPlateEvent,
            .reportError = OpiHostReportError,
            .reportWarning = OpiHostReportWarning,
            .progress = [](auto...) {},
            .getCancelCode = OpiHostGetCancelCode,
            .idle = [] {},
            .beginRun = [](auto...) { return true; },
            .resolveImageFiles = OpiHostResolveImageFiles,
            .resolveResourceFiles = [](auto...) { return kOpiNoError; },
            .decideReplacements = OpiHostDecideReplacements,
            .readerCount = int32_t(GetOpiImageReaderList().size()),
            .readerList = GetOpiImageReaderList().data(),
            .downSampler = OpiGetDownSamplerProcs(),
            .copyInput = host.source ? OpiHostCopyInput : nullptr,
            .mapInput = host.source && host.mapped ? OpiHostMapInput : nullptr,
            .releaseInput = OpiHostReleaseInput};
}

// Starts from a plate of kind kOther under the job's own name, which is what a spot plate keeps.
// For a process plate both change: the first process name gives kCyan, with the name of the
// matching custom colour in the EPS, or "cyan" when there is none.
void ChoosePlate(const IXoUnknown* item, const GraphicsData* data, const XoString& plateName, OpiEngineOptions& options)
{
    XoString name = plateName;
    options.plateIndex = OpiPlate::kOther;
    for (size_t index = 0; index < std::size(kProcessPlates); ++index) {
        // One index reads both tables, so changing the order of either alone would pair a name
        // with the wrong plate.
        if (plateName == kProcessInkNames[index]) {
            options.plateIndex = kProcessPlates[index].index;
            name = ItemUsesInkAsPlate(item, data, plateName).value_or(kProcessPlates[index].name);
        }
    }
    options.plateName.Assign(name.GetPlatformString());
}

// Turns the job's settings into engine options. Fields not assigned here keep the defaults of
// OpiEngineOptions, including the plate fields when the job does not separate.
void FillOpiEngineOptions(const IXoUnknown* item, const GraphicsData* data, OpiEngineOptions& options)
{
    const PrintSettings settings = GetPrintSettings(data);
    options.writeReplacements = options.useResolvedPaths = settings.replacesOPIImages;
    // OPI 1.3 images need two consents: the job must replace images and the item must carry import
    // flag 3.
    options.replaceOpi13 = settings.replacesOPIImages && InterfacePtr<IEPSAttributes>(item)->GetImportFlag3();
    options.hexImageData = settings.hexData;
    options.reportPlates = options.skipPostScriptReaders = true;
    options.writeOpi13Comments = options.writeOpi20Comments = true;
    // Any other image setting leaves the default resolution in place.
    if (settings.imageData == PrintSettings::ImageData::kDownSampled)
        options.downSampleResolution = PrintSettings::kDownSampleResolution;
    options.separating = settings.IsSeparating();
    if (options.separating)
        ChoosePlate(item, data, settings.plateName, options);
}

/// The names of the item's spot inks that stand for the plate, in any case, as the engine matches the file's plates.
VqVector<XoString> InksOfPlate(const IXoUnknown* item, const XoString& plateName)
{
    // Swatches without a spot ink are passed over. The ink's own spelling is kept, not the
    // plate's, as it becomes the plate name of a pass.
    VqVector<XoString> names;
    for (const UIDRef& swatch : GetDependentSwatches(item)) {
        if (const std::optional<Ink> ink = FindSpotInk(swatch); ink && ink->name.Compare(false, plateName) == 0)
            names.push_back(ink->name);
    }
    return names;
}

OpiCode RunOpiEngineOnDcsPlates(const IXoUnknown* item, OpiEngineOptions& options, const OpiHostCallbacks& callbacks,
                                const std::string& path, const XoString& plateName)
{
    // Only a plate of kind kOther is looked up among the spot inks; a process plate gets an empty
    // list and so a single pass under the name already in the options.
    const VqVector<XoString> inks =
        options.plateIndex == OpiPlate::kOther ? InksOfPlate(item, plateName) : VqVector<XoString>();
    if (inks.empty())
        return OpiProcessDcsFile(&options, &callbacks, path.c_str());
    // Each ink gets its own pass over the same file, all writing to the same host. For a plate
    // "GOLD" with inks "Gold" and "gold" there are two passes, one under each spelling. The first
    // code other than zero ends the loop and is returned, so later inks are not tried.
    for (const XoString& ink : inks) {
        options.plateName.Assign(ink.GetPlatformString());
        if (const OpiCode code = OpiProcessDcsFile(&options, &callbacks, path.c_str()))
            return code;
    }
    return kOpiNoError;
}

} // namespace

OpiCode RunOpiEngine(const IXoUnknown* item, const GraphicsData* data, OpiHostData& host, const CTDXOPI& opi)
{
    const OpiHostCallbacks callbacks = MakeCallbacks(host);
    OpiEngineOptions options;
    // The options hold only a pointer, so the host data must stay alive until the engine returns.
    options.hostData = &host;
    FillOpiEngineOptions(item, data, options);
    // The flag decides where the input comes from: a DCS item is read from the path in the OPI
    // object, not from the host's input callbacks.
    if (InterfacePtr<IEPSAttributes>(item)->GetFlags() & kEPSDCSFlag)
        return RunOpiEngineOnDcsPlates(item, options, callbacks, opi.GetFileName(), GetPrintSettings(data).plateName);
    return OpiFilterStream(&options, &callbacks);
}
