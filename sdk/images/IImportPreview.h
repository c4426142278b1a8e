#pragma once

#include "sdk/images/ImagesID.h"
#include "sdk/objects/IXoUnknown.h"

class IXoStream;

/// Draws the place dialog's preview of a file; on the boss of its import provider.
class IImportPreview : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IIMPORTPREVIEW;

    /// Draws into `pixels`: `height` rows of `width` RGB pixels, top row first, which the caller has filled with the
    /// background. `mayEnlarge` lets a small raster image grow to fit. Answers `kSuccess` or `kFailure`.
    virtual ErrorCode CreatePreview(uint8_t* pixels, int32_t width, int32_t height, IXoStream* stream,
                                    bool mayEnlarge) = 0;
};
