#pragma once

#include "host/graphics/DisplayListPort.h"
#include "host/print/JobState.h"

/// PostScript has no transparency. This keeps track of where a page shows a mark that cannot be written, and at the end
/// paints just those pixels from a raster of the whole page. All else stays as it was drawn.
class Flattener {
public:
    /// Pixels to the inch, unless the page is very large.
    static constexpr float kResolution = 300;
    /// Draws the page again, into a port whose user space is the job's.
    using Redraw = std::function<void(Port&)>;

    /// These take shapes in the job's space.
    void PushClip(const Shape& shape);
    void PopClip() { fCover.GRestore(); }
    void AddTransparent(const Shape& shape);
    void AddOpaque(const Shape& shape);

    bool HasWork() const { return fHasWork; }
    /// Composes the page in `space`, and writes the pixels that are needed.
    void WritePatch(JobState& job, const TDXRect& page, const Ref<ColorSpace>& space, const Redraw& redraw) const;

private:
    /// Black where the raster is needed.
    DisplayListPort fCover;
    bool fHasWork = false;
};
