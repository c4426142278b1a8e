/*
 * Serves the engine's callbacks for one run: moving bytes, plate events, alerts, the lookup of
 * linked files and the choice of which references to replace. Each callback gets the run's
 * `OpiHostData` back as an untyped pointer, and whatever must last between calls is kept there. An
 * error that an alert showed goes into `lastErrorCode`, and one that reached nobody goes to
 * `NoteUntold`. Paths have to be resolved before replacements are decided, since `Decide` takes an
 * empty `resolvedPath` for a missing file.
 */
#include "opiengine/glue/OpiHostData.h"

#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "components/pageitems/eps/model/EPSErrors.h"
#include "components/pageitems/eps/print/PrintOutputCalls.h"
#include "sdk/postscript/IvrnServer_Stream.h"
#include "sdk/streams/StreamUtil.h"
#include "sdk/ui/CAlert.h"
#include "sdk/values/PWFile.h"

namespace {

OpiHostData& HostOf(void* hostData)
{
    return *static_cast<OpiHostData*>(hostData);
}

/// Empty when the request names no file that the item has a link to, or that file is gone.
OpiPath FindImageFile(IEPSTagTable* tags, const OpiImageFileRequest& request)
{
    // The alternate name stands in only for an empty name. A name that is given but has no link is
    // not tried again under the alternate.
    const OpiPath& name = request.name.Empty() && request.alternateValid ? request.alternateName : request.name;
    XoString path;
    const bool isFound = tags && !name.Empty() && tags->FindLinkPath(XoString::Plain(name.View()), path) == kTagFound &&
                         FileUtils::DoesFileExist(PWFile(path.GetPlatformString()));
    return isFound ? OpiPath(path.GetPlatformString()) : OpiPath();
}

bool WantsReplacement(OpiReplacementMode mode, uint32_t proxy)
{
    switch (mode) {
    case OpiReplacementMode::kWithoutProxy:
        return proxy == kOpiNoProxy;
    case OpiReplacementMode::kUnlessOriginalMayBePresent:
        // With any other proxy value the reference stays as it is in this mode.
        return proxy == kOpiNoProxy || proxy == kOpiKnownProxy;
    case OpiReplacementMode::kAlways:
        return true;
    }
    return false;
}

// Sets `replace` for one reference and adds to the decision flags of its file. Flags are only ever
// added here, so the caller must clear them before the first record.
void Decide(const OpiHostData& host, OpiPlacedImageRecord& placed)
{
    OpiImageFileRecord& file = *placed.file;
    const bool isMissing = file.resolvedPath.Empty();
    // A font depends on nothing but whether its file was found; neither mode applies to it.
    if (placed.type == OpiReferenceType::kFont) {
        placed.replace = !isMissing;
        return;
    }
    const uint32_t proxy = placed.proxyFlags & kOpiProxyMask;
    placed.replace = WantsReplacement(host.replacementMode, proxy);
    if (!isMissing)
        return;
    if (host.missingFileMode == OpiMissingFileMode::kFatal ||
        (host.missingFileMode == OpiMissingFileMode::kFatalWithoutProxy && proxy == kOpiNoProxy))
        file.decisionFlags |= kOpiMissingFatal;
    // With `kAlways`, `kTolerate` and a missing file, `replace` is true at first, the file is
    // marked as tolerated, and `replaceWhenMissing` then has the last word. A file already marked
    // fatal is not marked as tolerated too.
    if (placed.replace && !(file.decisionFlags & kOpiMissingFatal)) {
        file.decisionFlags |= kOpiMissingTolerated;
        placed.replace = host.replaceWhenMissing;
    }
}

/// Whether the item's comments list the plate, and the file that they give for it, which is empty for a plate within
/// the file itself.
std::optional<std::string> FindListedPlate(IEPSTagTable* tags, std::string_view plateName)
{
    XoString plate;
    XoString file;
    for (int32_t index = 0; tags && tags->GetDCSPlateFile(index, plate, file) == kTagFound; ++index) {
        if (OpiEqualNoCase(plate.GetPlatformString(), plateName))
            return file.GetPlatformString();
    }
    int32_t offset = 0;
    int32_t length = 0;
    // Plates within the file are searched second, so a plate that is listed both ways is answered
    // with its separate file.
    for (int32_t index = 0; tags && tags->GetDCSPlateSection(index, plate, offset, length) == kTagFound; ++index) {
        if (OpiEqualNoCase(plate.GetPlatformString(), plateName))
            return std::string();
    }
    return std::nullopt;
}

// A run ends for a fatally missing file, or for one that was found but whose `plateInfo` is not
// valid. Trap files and included files are exempt from the second rule.
bool EndsTheRun(const OpiPlacedImageRecord& placed)
{
    const OpiImageFileRecord& file = *placed.file;
    const bool needsBounds =
        placed.type != OpiReferenceType::kTrapFile && placed.type != OpiReferenceType::kIncludedFile;
    const bool lacksBounds = file.plateInfo && !file.plateInfo->valid && !file.resolvedPath.Empty();
    return (file.decisionFlags & kOpiMissingFatal) ||
           (!(file.decisionFlags & kOpiMissingTolerated) && needsBounds && lacksBounds);
}

} // namespace

void OpiHostData::NoteUntold(OpiCode code, const OpiErrorInfo* info)
{
    // Code and path are set together and then kept, so that both describe the same error.
    if (untoldErrorCode != kOpiNoError)
        return;
    untoldErrorCode = code;
    untoldErrorPath = info && info->path ? info->path : "";
}

void OpiHostData::NoteEndOfRun(OpiCode result)
{
    // After an alert for `kOpiNotReplaceableError` the engine was handed `kOpiKeepProxy`, so a run
    // that ends with that code counts as told.
    const bool isTold =
        result == lastErrorCode || (result == kOpiKeepProxy && lastErrorCode == kOpiNotReplaceableError);
    if (result != kOpiNoError && !isTold)
        NoteUntold(result, nullptr);
}

OpiCode OpiHostReadInput(void* hostData, void* buffer, uint32_t count, uint32_t* got)
{
    if (!hostData)
        return kOpiReadError;
    IvrnServer_Stream& input = *HostOf(hostData).input;
    // No buffer together with this special count is a request to rewind, and `got` is left alone.
    if (!buffer && count == kOpiRewindCount)
        return input.Seek(0) == kVRNSuccess ? kOpiNoError : kOpiReadError;
    const VRNStatus status = count == 0 ? kVRNSuccess : input.Read(buffer, count);
    const bool isRead = status == kVRNSuccess || status == kVRNEndOfStream;
    *got = isRead ? count : 0;
    return isRead ? kOpiNoError : kOpiReadError;
}

OpiCode OpiHostWriteOutput(void* hostData, const void* buffer, uint32_t count)
{
    const bool hasFailed = !hostData || CallPSResInfoSelector2(HostOf(hostData).output, buffer, count, {}) > 0;
    return hasFailed ? kOpiWriteError : kOpiNoError;
}

OpiCode OpiHostCopyInput(void* hostData, uint64_t count, uint64_t* copied)
{
    *copied = 0;
    const OpiHostData& host = HostOf(hostData);
    IvrnServer_Stream& input = *host.input;
    const uint32_t position = input.Tell();
    // The inner minimum keeps the unsigned subtraction from wrapping when the position is past the
    // end. With a length of 1000, a position of 900 and a count of 300, 100 bytes are copied.
    const auto length = uint32_t(std::min<uint64_t>(count, input.GetLength() - std::min(position, input.GetLength())));
    if (CallPSResInfoSelector8(host.output, host.source, host.sourceStart + position, length, {}) > 0)
        return kOpiWriteError;
    // The output copied from the source, which did not move the input, so the input has to skip
    // those bytes itself. Otherwise the next read would deliver them again.
    if (input.Seek(position + length) != kVRNSuccess)
        return kOpiReadError;
    *copied = length;
    return kOpiNoError;
}

std::string_view OpiHostMapInput(void* hostData)
{
    return HostOf(hostData).mappedInput;
}

void OpiHostReleaseInput(void* hostData, uint64_t offset, uint64_t length)
{
    const OpiHostData& host = HostOf(hostData);
    // The engine counts from the start of the input, the mapping from the start of the source's
    // file.
    host.mapped->Release(host.sourceStart + offset, length);
}

OpiCode OpiHostPlateEvent(void* hostData, bool begin, OpiPlate, const char* plateName, bool missing)
{
    const OpiHostData& host = HostOf(hostData);
    const std::string_view name = plateName ? plateName : "";
    if (!begin) {
        CallPSResInfoSelector5(host.output, *host.resInfoClient);
        return kOpiNoError;
    }
    CallPSResInfoSelector4(host.output, *host.resInfoClient, name);
    // A plate that the item was placed with is no plate that the file lacks, to be knocked out: it is missing, and
    // the plate stays empty.
    const std::optional<std::string> listed = missing ? FindListedPlate(host.tagTable, name) : std::nullopt;
    if (!listed)
        return kOpiNoError;
    // `info` points into `listed`, which therefore has to live until the report returns. A plate
    // within the file itself is reported without a path.
    const OpiErrorInfo info{.path = listed->empty() ? nullptr : listed->c_str()};
    return OpiHostReportError(hostData, kOpiMissingPlateError, &info);
}

OpiCode OpiHostReportError(void* hostData, OpiCode code, const OpiErrorInfo* info)
{
    if (code == kOpiNoError)
        return code;
    OpiHostData& host = HostOf(hostData);
    const EPSAlertButton button = ShowOpiEngineError(code, info);
    if (button == kEPSNoAlert) {
        // Nobody could choose to go on, so the run ends here and the print fails.
        host.NoteUntold(code, info);
        return code;
    }
    // A refusal sticks: later alerts that are accepted do not clear it, though they do replace the
    // code that `OpiHostGetCancelCode` answers.
    host.cancelled |= button == kEPSAlertRefused;
    host.lastErrorCode = code;
    return code == kOpiNotReplaceableError ? kOpiKeepProxy : code;
}

OpiCode OpiHostReportWarning(void* hostData, OpiWarningKind kind, const void* detail)
{
    // The type behind `detail` depends on `kind`. The answer of the report is dropped because a
    // warning does not stop the run by itself; a refused alert still does so through `cancelled`.
    if (kind == OpiWarningKind::kMissingPlate)
        OpiHostReportError(hostData, kOpiMissingPlateError, static_cast<const OpiErrorInfo*>(detail));
    else if (kind == OpiWarningKind::kText)
        CAlert::WarningAlert(XoString::Plain(static_cast<const char*>(detail)));
    return kOpiNoError;
}

OpiCode OpiHostGetCancelCode(void* hostData)
{
    return HostOf(hostData).cancelled ? HostOf(hostData).lastErrorCode : kOpiNoError;
}

OpiCode OpiHostResolveImageFiles(void* hostData, OpiImageFileRequest* first)
{
    for (OpiImageFileRequest* request = first; request; request = request->next) {
        // A path that is already there is kept. A file that is not found is no error yet, and its
        // path just stays empty.
        if (request->resolvedPath.Empty())
            request->resolvedPath = FindImageFile(HostOf(hostData).tagTable, *request);
    }
    return kOpiNoError;
}

OpiCode OpiHostDecideReplacements(void* hostData, OpiImageFileRecord* files, OpiPlacedImageRecord* placed)
{
    for (OpiImageFileRecord* file = files; file; file = file->next)
        file->decisionFlags = 0;
    for (OpiPlacedImageRecord* record = placed; record; record = record->next)
        Decide(HostOf(hostData), *record);

    OpiCode answer = kOpiNoError;
    // This takes a second pass because records can share a file, and a later record may still add
    // to its flags. `kOpiLookedAt` lets only the first record of each file be judged.
    for (OpiPlacedImageRecord* record = placed; record; record = record->next) {
        if (!(record->file->decisionFlags & kOpiLookedAt) && EndsTheRun(*record))
            answer = kOpiMissingFileError;
        record->file->decisionFlags |= kOpiLookedAt;
    }
    return answer;
}
