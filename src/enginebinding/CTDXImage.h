#pragma once

#include "enginebinding/CNEXSharedBuff.h"
#include "enginebinding/CTDXColorSpace.h"
#include "sdk/engine/TDXPaintProcs.h"

/// A raster. 32 bits for each RGB pixel, and 40 for each CMYK pixel, are 8-bit samples with opacity first.
class CTDXImage : public NEXInterfaceWrapper<TDXImageProcs> {
public:
    using Procs = TDXImageProcs;
    using NEXWrapper::NEXWrapper;

    /// An image over the buffer, which it keeps. What a raster port draws is in the buffer once the port is gone.
    static CTDXImage NewImage(const CTDXColorSpace& space, const TDXIntRect& bounds, int32_t bitsPerPixel,
                              size_t rowBytes, const CNEXSharedBuff& pixels)
    {
        return NEXNew<CTDXImage>(&Procs::NewImage, space.Get(), bounds, bitsPerPixel, rowBytes, pixels.Get());
    }
    /// An image with pixels of its own, all zero.
    static CTDXImage NewAlloc(const CTDXColorSpace& space, const TDXIntRect& bounds, int32_t bitsPerPixel)
    {
        return NEXNew<CTDXImage>(&Procs::NewAlloc, space.Get(), bounds, bitsPerPixel);
    }
    /// An image over the caller's pixels, which must outlive it.
    static CTDXImage NewImageFromRecord(const TDXPixelRecord& record)
    {
        return NEXNew<CTDXImage>(&Procs::NewImageFromRecord, record);
    }

    TDXIntRect GetBounds() const { return Ask(&Procs::GetBounds); }
    int32_t GetBitsPerPixel() const { return Ask(&Procs::GetBitsPerPixel); }
    CTDXColorSpace GetColorSpace() const { return CTDXColorSpace(Ask(&Procs::GetColorSpace), kAdopt); }
    /// A copy at another size.
    CTDXImage Resample(int32_t width, int32_t height) const
    {
        return CTDXImage(Ask(&Procs::Resample, width, height), kAdopt);
    }
    /// A copy in another colour space.
    CTDXImage Convert(const CTDXColorSpace& space) const
    {
        return CTDXImage(Ask(&Procs::Convert, space.Get()), kAdopt);
    }
};
