#pragma once

#include "host/metafile/PictureFormat.h"

namespace Metafile {

/// Windows metafiles, with or without a placeable header.
class WMFFormat final : public PictureFormat {
public:
    std::string_view Name() const override { return "WMF"; }

private:
    std::optional<TDXPoint> Measure(ByteSpan bytes) const override;
    bool Play(ByteSpan bytes, Player& player) const override;
};

} // namespace Metafile
