#pragma once

#include "host/graphics/Port.h"

#include <map>
#include <memory>

class Canvas;

/// Paints anti-aliased into an image of 8-bit samples, whose own space is the device space. The image may be gray,
/// RGB, CMYK or Lab, or hold plates: N-channel, of CMYK and spot inks. Plates always show overprinting, and a CMYK
/// image does with `kTDXPortSimulateOverprint`. Reading the image's pixels brings them up to date.
class RasterPort : public Port {
public:
    /// Draws over what the image holds. Throws for an image that it cannot draw into.
    explicit RasterPort(Ref<Image> image);
    ~RasterPort() override;

    const Ref<Image>& GetImage() const { return fImage; }
    /// Makes all of the image white, and transparent if it has opacity.
    void Erase();
    /// Converts colours for this profile from now on, if it is of the image's family.
    void SetDestinationProfile(const Ref<ColorProfile>& profile);
    /// Writes what has been drawn into the image, unless a group is still open.
    void Flush();

protected:
    void PaintShape(const Shape& shape, const Brush& brush) override;
    void PaintImage(const Ref<Image>& image, const TDXMatrix& matrix, const Compositing& compositing) override;
    void PushClip(const Shape& shape) override;
    void PopClip() override;
    void PushGroup(const Group& group) override;
    void PopGroup() override;

private:
    struct Surface;
    std::unique_ptr<Surface> fSurface;
    Ref<Image> fImage;
};
