// The engine's callbacks that take host data, as the print road serves them.
#pragma once

#include "enginebinding/CTDXPrintPSResInfoClient.h"
#include "opiengine/OpiHostCallbacks.h"

#include <string>

class IEPSTagTable;
class IMappedBytes;
class IPrintOutput;
class IvrnServer_Stream;
class IXoStream;

/// Which references are replaced.
enum class OpiReplacementMode : uint32_t { kWithoutProxy, kUnlessOriginalMayBePresent, kAlways };
/// Which references end the run when their file is missing.
enum class OpiMissingFileMode : uint32_t { kTolerate, kFatalWithoutProxy, kFatal };

/// What one run of the engine reads from and writes to. It holds no references.
struct OpiHostData {
    IvrnServer_Stream* input = nullptr;
    IPrintOutput* output = nullptr;
    IEPSTagTable* tagTable = nullptr;
    /// Goes with plate events.
    const CTDXPrintPSResInfoClient* resInfoClient = nullptr;
    OpiReplacementMode replacementMode = OpiReplacementMode::kAlways;
    OpiMissingFileMode missingFileMode = OpiMissingFileMode::kTolerate;
    /// Whether a reference loses its proxy although its file is missing.
    bool replaceWhenMissing = false;
    /// Whether the user has cancelled an alert.
    bool cancelled = false;
    /// The code of the last alert that the user saw.
    OpiCode lastErrorCode = kOpiNoError;
    /// The first error that no alert showed, and the file that it named: the print fails with it.
    OpiCode untoldErrorCode = kOpiNoError;
    std::string untoldErrorPath;
    /// The stream whose bytes the input is, unchanged, from `sourceStart` on; null when the input is made of them.
    IXoStream* source = nullptr;
    int64_t sourceStart = 0;
    /// The source's file mapped into memory, which outlives the run, and the input's bytes in it; null and empty
    /// where it is not mapped.
    const IMappedBytes* mapped = nullptr;
    std::string_view mappedInput;

    /// Notes an error of which the user has not been told.
    void NoteUntold(OpiCode code, const OpiErrorInfo* info);
    /// Notes the code with which a run ended, unless an alert told the user of it.
    void NoteEndOfRun(OpiCode result);
};

OpiCode OpiHostReadInput(void* hostData, void* buffer, uint32_t count, uint32_t* got);
OpiCode OpiHostWriteOutput(void* hostData, const void* buffer, uint32_t count);
/// Has the output copy the source's bytes, so that they never pass through here; for an input with a source only.
OpiCode OpiHostCopyInput(void* hostData, uint64_t count, uint64_t* copied);
std::string_view OpiHostMapInput(void* hostData);
void OpiHostReleaseInput(void* hostData, uint64_t offset, uint64_t length);
OpiCode OpiHostPlateEvent(void* hostData, bool begin, OpiPlate plate, const char* plateName, bool missing);

/// Shows an alert; where none reaches the user, notes the error, for which the print fails. After an alert about a file
/// that cannot stand in for its proxy, the engine is told to keep the proxy.
OpiCode OpiHostReportError(void* hostData, OpiCode code, const OpiErrorInfo* info);
OpiCode OpiHostReportWarning(void* hostData, OpiWarningKind kind, const void* detail);
OpiCode OpiHostGetCancelCode(void* hostData);

/// Finds files through the links that were made when the EPS was placed.
OpiCode OpiHostResolveImageFiles(void* hostData, OpiImageFileRequest* first);
OpiCode OpiHostDecideReplacements(void* hostData, OpiImageFileRecord* files, OpiPlacedImageRecord* placed);
