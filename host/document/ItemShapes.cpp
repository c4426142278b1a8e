#include "host/core/BossTable.h"
#include "host/document/swatches/Swatches.h"
#include "sdk/document/IPathGeometry.h"
#include "sdk/document/PageItemData.h"
#include "sdk/drawing/GPortOutlineInfo.h"
#include "sdk/drawing/IGraphicsPort.h"
#include "sdk/drawing/IShape.h"

#include <algorithm>

namespace {

class GroupShape final : public CShape {
public:
    using CShape::CShape;

    void DrawShape(GraphicsData*, int32_t) override {}
};

class SplineShape final : public CShape {
public:
    using CShape::CShape;

    void DrawShape(GraphicsData* data, int32_t) override
    {
        constexpr int32_t kLastCapOrJoin = 2;
        IGraphicsPort* port = data->GetGraphicsPort();
        const GraphicStyle style = GetData<IGraphicStyle>(this);
        const AutoGSave save(port);
        if (Prepare(port, style.fillSwatch, style.fillTint, style.fillOverprint))
            port->Fill(style.evenOdd ? TDXFillRule::kEvenOdd : TDXFillRule::kNonZero);
        if (Prepare(port, style.strokeSwatch, style.strokeTint, style.strokeOverprint)) {
            port->SetLineWidth(style.lineWidth);
            port->SetMiterLimit(style.miterLimit);
            port->SetLineCap(TDXLineCap(std::clamp(style.lineCap, 0, kLastCapOrJoin)));
            port->SetLineJoin(TDXLineJoin(std::clamp(style.lineJoin, 0, kLastCapOrJoin)));
            port->SetDash({style.dashes.begin(), style.dashes.end()}, 0);
            port->Stroke();
        }
    }

private:
    /// Gives the port the item's path and the swatch's colour; false when that paints nothing.
    bool Prepare(IGraphicsPort* port, UID swatch, XoReal tint, bool overprint) const
    {
        const std::optional<Color> color = EngineColorOf(GetUIDRef(this).Sibling(swatch), tint);
        if (!color)
            return false;
        port->SetColor(color->space.get(), color->values);
        port->SetOverprint(overprint);
        port->NewPath();
        GPortOutlineInfo outline(port);
        InterfacePtr<IPathGeometry>(this)->IterateOutline(outline);
        return true;
    }
};

HOST_IMPLEMENTATION(GroupShape);
HOST_IMPLEMENTATION(SplineShape);

const BossTable kBosses{
    AddTo(kGroupItemBoss, {{IID_ISHAPE, Host("GroupShape")}}),
    AddTo(kSplineItemBoss, {{IID_ISHAPE, Host("SplineShape")}}),
};

} // namespace
