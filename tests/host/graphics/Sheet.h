/*
 * Pairs a white image with the port that draws into it, so that a test can draw and then read back
 * single pixels or the whole raster as RGB.
 */
#pragma once

#include "host/graphics/RasterPort.h"
#include "tests/support/Picture.h"

/// A white raster and the port that draws into it.
struct Sheet {
    Sheet(Ref<ColorSpace> space, int32_t width, int32_t height)
        : image(Image::Allocate({std::move(space), {0, 0, width, height}})), port(MakeRef<RasterPort>(image))
    {
        port->Erase();
    }

    std::vector<int> At(int32_t x, int32_t y) const
    {
        const int32_t size = image->Format().BitsPerPixel() / 8;
        const uint8_t* pixel = image->Pixels() + y * image->RowBytes() + x * size;
        return {pixel, pixel + size};
    }

    Picture ToPicture() const
    {
        const Ref<Image> rgb = image->Converted(ColorSpace::RGB());
        return {rgb->Width(), rgb->Height(), {rgb->Pixels(), rgb->Pixels() + rgb->RowBytes() * rgb->Height()}};
    }

    // Must stay ahead of port, whose initialiser takes the finished image.
    Ref<Image> image;
    Ref<RasterPort> port;
};
