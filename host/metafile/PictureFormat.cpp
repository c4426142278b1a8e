/*
 * Accepts a picture by its measured size, then has the format play its records through a Player
 * into the port.
 */
#include "host/metafile/PictureFormat.h"

#include "host/postscript/RecordPort.h"

namespace Metafile {

std::optional<StreamInfo> PictureFormat::Describe(std::string_view bytes) const
{
    const auto size = Measure(AsBytes(bytes));
    if (!size || !(size->x > 0 && size->y > 0))
        return std::nullopt;
    return StreamInfo{.kind = std::string(Name()), .bounds = {0, 0, size->x, size->y}};
}

VRNStatus PictureFormat::Draw(const DrawRequest& request, RecordPort& port) const
{
    const auto info = Describe(request.bytes);
    if (!info)
        return kVRNInvalidFile;
    // Picture space has y downwards, so y becomes the height minus y: in a picture 100 high, 0
    // maps to 100.
    port.Concat({1, 0, 0, -1, 0, info->bounds.y1});
    Player player(port, [&](float done) { return port.Poll(done) != kVRNSuccess; });
    return Play(AsBytes(request.bytes), player) ? kVRNSuccess : kVRNInvalidFile;
}

} // namespace Metafile
