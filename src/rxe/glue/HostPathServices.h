#pragma once

#include "rxe/RXEPathServices.h"

/// The reader's way to the host's `IRXClippingPathUtils` and `IRXPathFinder`, either of which may be missing.
class HostPathServices final : public RXE::RXEPathServices {
public:
    RXE::Ref<RXE::RXEHostPath> NewHostPath(ByteSpan records, RXE::ImageSize size) override;
    RXE::Ref<RXE::RXEPathFinder> NewPathFinder() override;
};
