#pragma once

#include "host/graphics/Port.h"

/// Records all that is drawn into it, keeping paths, inks, fonts and images as they are.
class DisplayListPort : public Port {
public:
    /// What has been recorded so far; later drawing does not change it.
    Ref<DisplayList> GetDisplayList() const { return fList; }

protected:
    void PaintShape(const Shape& shape, const Brush& brush) override;
    void PaintImage(const Ref<Image>& image, const TDXMatrix& matrix, const Compositing& compositing) override;
    void PushClip(const Shape& shape) override;
    void PopClip() override;
    void PushGroup(const Group& group) override;
    void PopGroup() override;

private:
    template <class Step>
    void Record(Step step);

    Ref<DisplayList> fList = MakeRef<DisplayList>();
};
