// host/metafile/mac reads QuickDraw pictures.
#pragma once

#include "host/metafile/PictureFormat.h"

namespace Metafile {

/// PICT version 2, with or without the 512 bytes that start a file.
class PICTFormat final : public PictureFormat {
public:
    std::string_view Name() const override { return "PICT"; }

private:
    std::optional<TDXPoint> Measure(ByteSpan bytes) const override;
    bool Play(ByteSpan bytes, Player& player) const override;
};

} // namespace Metafile
