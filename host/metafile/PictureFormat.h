#pragma once

#include "host/metafile/Player.h"
#include "host/postscript/GraphicFormat.h"

namespace Metafile {

/// A format whose records a player draws. A picture's bounds start at 0, 0.
class PictureFormat : public GraphicFormat {
public:
    std::optional<StreamInfo> Describe(std::string_view bytes) const final;
    VRNStatus Draw(const DrawRequest& request, RecordPort& port) const final;

protected:
    /// The width and height in points; nothing when the bytes are of another format.
    virtual std::optional<TDXPoint> Measure(ByteSpan bytes) const = 0;
    /// Plays bytes that have been measured. False when they break off, or the player is not to go on.
    virtual bool Play(ByteSpan bytes, Player& player) const = 0;
};

} // namespace Metafile
