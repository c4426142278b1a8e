/*
 * Packs what is known of a failure into an `OpiErrorInfo` and hands it to the host. Errors with a
 * context pass through `Report` to `OpiReportError`, the one place where the host's answer is
 * checked. Codes of image readers are first mapped to the engine's own. The missing-plate warning
 * takes a separate callback and skips that check.
 */
#include "opiengine/OpiErrors.h"

namespace {

OpiCode Report(const OpiEngineContext& context, OpiCode code, const OpiErrorInfo& info = {})
{
    return OpiReportError(context.callbacks, context.options.hostData, code, info);
}

OpiCode EngineCodeFor(ImageReaderCode readerCode)
{
    // Only the bits above the lower 16 choose the case, so 0x20005 is handled like 0x20000. A case
    // constant with any of the lower 16 bits set could never match.
    switch (readerCode & ~0xFFFF) {
    // Even a reader's success code counts as unusable here, so whatever reaches this function is
    // reported as a failure.
    case kImageReaderNoError:
    case kImageReaderNotThisFormat:
    case kImageReaderBadInstance:
    case kImageReaderNotAvailable:
        return kOpiUnusableFileError;
    case kImageReaderUnsupported:
        return kOpiReaderUnsupportedError;
    case kImageReaderCorrupt:
        return kOpiReaderCorruptError;
    case kImageReaderReadFailed:
        return kOpiReaderDiskError;
    case kImageReaderNoMemory:
        return kOpiReaderOutOfMemoryError;
    case kImageReaderUnsupportedMode:
        return kOpiReaderUnsupportedModeError;
    default:
        return kOpiReaderUnknownError;
    }
}

} // namespace

OpiCode OpiReportError(const OpiHostCallbacks& callbacks, void* hostData, OpiCode code, const OpiErrorInfo& info)
{
    // `info` is passed by address and may be the caller's temporary, so it and the strings it
    // points to are sure to last only for the duration of the call.
    const OpiCode answer = callbacks.reportError(hostData, code, &info);
    return answer ? answer : kOpiUnknownError;
}

OpiCode OpiReportCorrupt(const OpiEngineContext& context)
{
    return Report(context, kOpiCorruptFileError);
}

OpiCode OpiReportNoMemory(const OpiEngineContext& context)
{
    return Report(context, kOpiOutOfMemoryError);
}

OpiCode OpiReportUnusable(const OpiEngineContext& context)
{
    return Report(context, kOpiUnusableFileError);
}

OpiCode OpiReportNotReplaceable(const OpiEngineContext& context, const char* path)
{
    return Report(context, kOpiNotReplaceableError, {.path = path});
}

OpiCode OpiReportReadError(const OpiEngineContext& context, const char* path, OpiCode value)
{
    return Report(context, kOpiReadError, {.value = static_cast<uint64_t>(value), .path = path});
}

OpiCode OpiReportResourceError(const OpiEngineContext& context, const char* path, OpiCode value)
{
    return Report(context, kOpiResourceReadError, {.value = static_cast<uint64_t>(value), .path = path});
}

OpiCode OpiReportOpenError(const OpiEngineContext& context, const char* path, OpiCode value)
{
    return Report(context, kOpiOpenFileError, {.value = static_cast<uint64_t>(value), .path = path});
}

OpiCode OpiReportReaderError(const OpiEngineContext& context, const ImageReaderProcs& reader, const char* path,
                             ImageReaderCode readerCode)
{
    const OpiCode code = EngineCodeFor(readerCode);
    // An unusable file is reported without path or reader name, the same way as when no reader was
    // involved.
    if (code == kOpiUnusableFileError)
        return OpiReportUnusable(context);
    // The zero fill makes the name an empty string until the reader writes to it. The buffer must
    // outlive the report, because the info holds only a pointer to it.
    std::array<char, kImageReaderNameSize> name{};
    reader.getName(name.data());
    return Report(context, code, {.path = path, .readerName = name.data()});
}

OpiCode OpiReportMissingPlate(const OpiEngineContext& context, const char* plateFilePath)
{
    const OpiErrorInfo info{.path = plateFilePath};
    // Going through `OpiReportError` instead would turn an answer of 0 into an error and make a
    // missing plate end the work.
    return context.callbacks.reportWarning(context.options.hostData, OpiWarningKind::kMissingPlate, &info);
}
