/*
 * Writes the PostScript that places, scales and clips an image drawn in the unit square. Crops
 * have y downwards and PostScript has it upwards, so vertical values are turned over by taking
 * them from the height.
 */
#include "opiengine/OpiGeometry.h"

void OpiWritePosition(OpiWriter& out, const OpiPosition& position)
{
    const OpiPoint origin = position.lowerLeft;
    out.FormatCode("[{:.8f} {:.8f} {:.8f} {:.8f} {:.8f} {:.8f}] concat\r", position.lowerRight.x - origin.x,
                   position.lowerRight.y - origin.y, position.upperLeft.x - origin.x, position.upperLeft.y - origin.y,
                   origin.x, origin.y);
}

void OpiWriteCropScale(OpiWriter& out, const OpiCrop& crop)
{
    const auto& [size, rect] = crop;
    // With width 100, left 25 and right 75, this scales by 2 and shifts by -0.25, so 0.25 lands on
    // 0 and 0.75 on 1.
    OpiWriteScaleAndShift(out, {size.width / (rect.right - rect.left), size.height / (rect.bottom - rect.top)},
                          {-(rect.left / size.width), -((size.height - rect.bottom) / size.height)});
}

void OpiWriteCropClip(OpiWriter& out, const OpiCrop& crop)
{
    const auto& [size, rect] = crop;
    // The closing `newpath` is needed because `clip` leaves its path in place.
    out.FormatCode("newpath\r{0:.8f} {1:.8f} moveto\r{2:.8f} {1:.8f} lineto\r{2:.8f} {3:.8f} lineto\r"
                   "{0:.8f} {3:.8f} lineto\r{0:.8f} {1:.8f} lineto\rclip\rnewpath\r",
                   rect.left / size.width, (size.height - rect.top) / size.height, rect.right / size.width,
                   (size.height - rect.bottom) / size.height);
}

void OpiWriteScaleAndShift(OpiWriter& out, OpiSize factors, OpiPoint shift)
{
    out.FormatCode("{:.8f} {:.8f} scale\r{:.8f} {:.8f} translate\r", factors.width, factors.height, shift.x, shift.y);
}

void OpiWriteShiftAndScale(OpiWriter& out, OpiPoint origin, OpiSize size)
{
    out.FormatCode("{:.8f} {:.8f} translate\r{:.8f} {:.8f} scale\r", origin.x, origin.y, size.width, size.height);
}
