#include "host/postscript/GraphicFormat.h"
#include "host/postscript/ServerStreams.h"

namespace {

VRNStatus Describe(IvrnServer_Stream& stream, VRNFormatID& id, StreamInfo& info)
{
    id = {};
    const auto bytes = ReadWholeStream(stream);
    if (!bytes)
        return kVRNIOError;
    for (const GraphicFormat* format : AllFormats()) {
        if (auto described = format->Describe(*bytes)) {
            id = format->ID();
            info = std::move(*described);
            return kVRNSuccess;
        }
    }
    return kVRNInvalidFile;
}

} // namespace

VRNStatus VRNRecognizeEx(IvrnServer_Stream& stream, VRNFormatID& format, IvrnDictionary& info, VRNProgressProc progress)
{
    StreamInfo described;
    const VRNStatus status = Describe(stream, format, described);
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
