#pragma once

#include "host/print/Flattener.h"

class EPSContainer;
class PrintColors;

/// Writes what is drawn into a print job, whose user space is the port's device space. Text is written as outlines.
/// What PostScript cannot express is left to the port's flattener.
class PostScriptPort final : public Port {
public:
    /// `cellDepth` counts the pattern cells that the port draws inside of.
    explicit PostScriptPort(JobState& job, int32_t cellDepth = 0) : fJob(job), fOut(job.out), fCellDepth(cellDepth) {}
    ~PostScriptPort() override { CloseAllLayers(); }

    const Flattener& GetFlattener() const { return fFlattener; }

private:
    void PaintShape(const Shape& shape, const Brush& brush) override;
    void PaintImage(const Ref<Image>& image, const TDXMatrix& matrix, const Compositing& compositing) override;
    void PushClip(const Shape& shape) override;
    void PopClip() override;
    void PushGroup(const Group& group) override;
    void PopGroup() override { fLayersAreOpaque.pop_back(); }

    void PaintWith(const Color& color, const Shape& shape, const Brush& brush);
    void PaintWith(const Shading& shading, const Shape& shape, const Brush& brush);
    void PaintWith(const TilingPattern& pattern, const Shape& shape, const Brush& brush);
    void PaintWith(const ImagePattern& pattern, const Shape& shape, const Brush& brush);
    void PaintWith(const Ref<PaintClient>& client, const Shape& shape, const Brush& brush);

    /// Downloads each installed font that the job lacks, in the program that the artwork's owner gives, or else in
    /// one of the port's own.
    void DownloadFonts(const EPSContainer& artwork, const std::vector<std::string>& names);
    /// Places the EPS that the artwork's owner writes over the bounds, in place of playing it.
    void InjectEPS(const EPSContainer& artwork, const TDXRect& bounds);

    bool IsOpaque(const Compositing& compositing = {}) const;
    void BeginMark(const Compositing& compositing);
    /// Paints the shape in the current colour, and ends the mark.
    void FinishMark(const Shape& shape);
    void WritePath(const Path& path);
    void WritePenAndPath(const Shape& shape);

    JobState& fJob;
    PostScriptWriter& fOut;
    const int32_t fCellDepth;
    Flattener fFlattener;
    /// For each open clip and group: whether it and all around it leave marks as they are.
    std::vector<bool> fLayersAreOpaque;
};
