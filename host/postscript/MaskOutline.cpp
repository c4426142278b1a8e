/*
 * Samples the mask, scans it row by row and adds one rectangle for each run of covered samples,
 * mapped to the mask's bounds; a mask that covers nothing gives an empty path.
 */
#include "host/postscript/MaskOutline.h"

#include "host/graphics/ImageSamples.h"

Ref<Path> OutlineOfMask(const Image& mask)
{
    // A larger mask is reduced, so that the path stays one that an item can hold.
    constexpr int32_t kLongestSide = 1024;
    const ImageSamples samples =
        ImageSamples::Read(mask, std::min(mask.Width(), kLongestSide), std::min(mask.Height(), kLongestSide));
    const TDXRect bounds = mask.Bounds().ToRect();
    const TDXMatrix toImage{bounds.Width() / float(samples.width),   0,           0,
                            bounds.Height() / float(samples.height), bounds.left, bounds.top};
    const bool hasOpacity = !samples.opacities.empty();
    // With opacities a sample of 128 or more covers; without them, 127 or less does.
    const auto covers = [&](uint8_t sample) { return (sample >= 128) == hasOpacity; };

    const Ref<Path> outline = MakeRef<Path>();
    for (int32_t y = 0; y < samples.height; ++y) {
        const uint8_t* const row = (hasOpacity ? samples.opacities : samples.colors).data() + size_t(y) * samples.width;
        const uint8_t* const rowEnd = row + samples.width;
        // With samples 3 to 6 covered in row 2, `end` stops at 7 and the rectangle runs from (3,
        // 2) to (7, 3).
        for (const uint8_t *end = row, *start; (start = std::find_if(end, rowEnd, covers)) != rowEnd;) {
            end = std::find_if_not(start, rowEnd, covers);
            outline->AddRectangle(toImage.Apply(TDXRect{float(start - row), float(y), float(end - row), float(y + 1)}));
        }
    }
    return outline;
}
