// Every error goes to the host, whose answer becomes the code. An answer of 0 becomes `kOpiUnknownError`, so that a
// reported error always ends the pass.
#pragma once

#include "opiengine/OpiEngineContext.h"

/// For when there is no context yet.
OpiCode OpiReportError(const OpiHostCallbacks& callbacks, void* hostData, OpiCode code, const OpiErrorInfo& info = {});

OpiCode OpiReportCorrupt(const OpiEngineContext& context);
OpiCode OpiReportNoMemory(const OpiEngineContext& context);
OpiCode OpiReportUnusable(const OpiEngineContext& context);
OpiCode OpiReportNotReplaceable(const OpiEngineContext& context, const char* path);
/// `value` is what the failed callback answered.
OpiCode OpiReportReadError(const OpiEngineContext& context, const char* path, OpiCode value);
OpiCode OpiReportResourceError(const OpiEngineContext& context, const char* path, OpiCode value);
OpiCode OpiReportOpenError(const OpiEngineContext& context, const char* path, OpiCode value);
/// Reports the engine's code for a reader's, with the reader's name.
OpiCode OpiReportReaderError(const OpiEngineContext& context, const ImageReaderProcs& reader, const char* path,
                             ImageReaderCode readerCode);

/// A warning only: the host's answer, which may be 0, is passed on as it is.
OpiCode OpiReportMissingPlate(const OpiEngineContext& context, const char* plateFilePath);
