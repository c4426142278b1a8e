#pragma once

#include "host/graphics/Port.h"

/// A port that only notes whether anything drawn into it lets the page show through.
class TransparencyProbe final : public Port {
public:
    bool FoundTransparency() const { return fFound; }

private:
    void PaintShape(const Shape& shape, const Brush& brush) override
    {
        fFound |= brush.compositing.opacity < 1 || shape.As<Image>();
        if (const auto* pattern = brush.paint->As<TilingPattern>(); pattern && !fFound)
            pattern->cell->Play(*this);
    }
    void PaintImage(const Ref<Image>&, const TDXMatrix&, const Compositing& compositing) override
    {
        fFound |= compositing.opacity < 1;
    }
    /// An image's own opacity arrives as a clip.
    void PushClip(const Shape& shape) override { fFound |= shape.As<Image>() != nullptr; }
    void PopClip() override {}
    void PushGroup(const Group& group) override
    {
        fFound |= group.opacity < 1 || group.mask || group.blendMode != BlendMode::kNormal;
    }
    void PopGroup() override {}

    bool fFound = false;
};
