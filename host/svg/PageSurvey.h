#pragma once

#include "host/graphics/MultiplexPort.h"

/// A port that measures what is drawn on a page, and passes it on to any ports that were appended.
class PageSurvey final : public MultiplexPort {
public:
    explicit PageSurvey(const TDXRect& page);

    /// Whether anything lets what is under the page show through.
    bool HasTransparency() const { return fHasTransparency; }
    /// About how many times over the marks and groups would cover the page.
    double GetOverdraw() const { return fOverdraw; }
    /// The part of the page that each group paints, in the order in which the groups begin.
    const std::vector<TDXRect>& GetGroupExtents() const { return fGroupExtents; }

private:
    /// The page, a clip or a group.
    struct Level {
        TDXRect visible;
        std::optional<TDXRect> painted = {};
        size_t groupIndex = 0;
    };

    void PaintShape(const Shape& shape, const Brush& brush) override;
    void PaintImage(const Ref<Image>& image, const TDXMatrix& matrix, const Compositing& compositing) override;
    void PushClip(const Shape& shape) override;
    void PopClip() override;
    void PushGroup(const Group& group) override;
    void PopGroup() override;

    TDXRect Visible(const TDXRect& rect) const;
    void NotePainted(const TDXRect& rect);
    void NoteWork(double area);
    void SurveyPart(const DisplayList& part, const TDXRect& bounds, double area);
    Level PopLevel();

    std::vector<Level> fLevels;
    std::vector<TDXRect> fGroupExtents;
    double fOverdraw = 0;
    bool fHasTransparency = false;
};
