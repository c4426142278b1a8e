#pragma once

#include "enginebinding/CNEXProgress.h"
#include "rxe/glue/RastronixOpening.h"
#include "sdk/images/IVirtualImageUtils.h"

/// Gives an engine image the pixels of a reader, and tells a progress how many of them have been read.
class RXEReaderImageSource final : public IVirtualImageUtils::ImageSource {
public:
    /// The progress may be empty.
    RXEReaderImageSource(RastronixReaderRef reader, const TDXIntRect& bounds, const CNEXProgress& progress);

    CNEXError GetPixels(uint8_t* pixels, const TDXIntRect& area, size_t rowBytes) override;

private:
    RastronixReaderRef fReader;
    CNEXProgress fProgress;
    double fPixelCount;
    double fPixelsDone = 0;
};
