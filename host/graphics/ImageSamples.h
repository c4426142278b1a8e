#pragma once

#include "host/graphics/ColorConverter.h"
#include "host/graphics/Image.h"

/// An image's pixels in the one form that the engine computes with: decoded 8-bit samples in rows without padding.
struct ImageSamples {
    /// Never an indexed space.
    Ref<ColorSpace> space;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> colors;
    /// One for each pixel, or none for an opaque image.
    std::vector<uint8_t> opacities;

    /// Reads the image at the given size, averaging where it shrinks, and holding no more than a band of it at a time.
    static ImageSamples Read(const Image& image, int32_t width, int32_t height);
    /// Reads the image with no more detail than is needed to draw it with `matrix`, which maps its bounds to pixels.
    static ImageSamples ReadFor(const Image& image, const TDXMatrix& matrix);

    size_t PixelCount() const { return size_t(width) * size_t(height); }
    void ConvertTo(const Ref<ColorSpace>& destination, FamilySet ignoredProfiles = 0);
    /// An image of these samples, with its top left at the given place.
    Ref<Image> ToImage(int32_t left = 0, int32_t top = 0) &&;
};

/// The bytes of `height` rows; throws when that is more than the engine will allocate.
size_t CheckedRasterSize(size_t rowBytes, int32_t height);
