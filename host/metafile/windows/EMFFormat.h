#pragma once

#include "host/metafile/PictureFormat.h"

namespace Metafile {

/// Enhanced metafiles. Of one that also holds EMF+ records, only the plain records are played.
class EMFFormat final : public PictureFormat {
public:
    std::string_view Name() const override { return "EMF"; }

private:
    std::optional<TDXPoint> Measure(ByteSpan bytes) const override;
    bool Play(ByteSpan bytes, Player& player) const override;
};

} // namespace Metafile
