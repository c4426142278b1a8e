/*
 * Finds out what a stream holds by offering its bytes to the known formats in turn: first up to 64
 * KiB from the start, then, if no format accepts those, the whole stream. The first format that
 * answers wins, so the order of `AllFormats` decides between two that would both accept. The two
 * entry points share this search and differ in which details they put into the dictionary.
 */
#include "host/postscript/GraphicFormat.h"
#include "host/postscript/ServerStreams.h"

namespace {

/// Enough for a usual header. A large file is read whole only when this does not settle what it is.
constexpr uint32_t kStartLength = 0x10000;

VRNStatus Offer(const std::optional<std::string>& bytes, decltype(&GraphicFormat::Describe) describe, VRNFormatID& id,
                StreamInfo& info)
{
    if (!bytes)
        return kVRNIOError;
    for (const GraphicFormat* format : AllFormats()) {
        if (auto described = (format->*describe)(*bytes)) {
            id = format->ID();
            info = std::move(*described);
            return kVRNSuccess;
        }
    }
    return kVRNInvalidFile;
}

VRNStatus Describe(IvrnServer_Stream& stream, VRNFormatID& id, StreamInfo& info)
{
    id = {};
    const VRNStatus status = Offer(ReadStreamStart(stream, kStartLength), &GraphicFormat::DescribeStart, id, info);
    // Only an unrecognized start leads to the full read; a stream that failed to read is not tried
    // again.
    return status == kVRNInvalidFile ? Offer(ReadWholeStream(stream), &GraphicFormat::Describe, id, info) : status;
}

} // namespace

VRNStatus VRNRecognizeEx(IvrnServer_Stream& stream, VRNFormatID& format, IvrnDictionary& info, VRNProgressProc progress)
{
    StreamInfo described;
    const VRNStatus status = Describe(stream, format, described);
    // Progress is reported once, as complete, even when recognition failed.
    if (progress)
        progress(stream.GetLength(), stream.GetLength());
    if (status != kVRNSuccess)
        return status;
    if (described.creator)
        info.Set(vrnKeyStreamCreator, *described.creator);
    if (described.pages)
        info.Set(vrnKeyStreamPages, *described.pages);
    return info.Set(vrnKeyStreamKind, described.kind);
}

VRNStatus VRNGetStreamInfo(IvrnServer_Stream& stream, VRNFormatID& format, IvrnDictionary& info)
{
    StreamInfo described;
    if (const VRNStatus status = Describe(stream, format, described); status != kVRNSuccess)
        return status;
    info.Set(vrnKeyStreamPSFlags, described.flags);
    return info.Set(vrnKeyStreamBBox, described.bounds);
}
