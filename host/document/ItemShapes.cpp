/*
 * Draws what page items show of themselves: a spline fills and strokes its path in its own style,
 * and a group has no marks of its own.
 */
#include "host/core/BossTable.h"
#include "sdk/document/IPathGeometry.h"
#include "sdk/document/PageItemData.h"
#include "sdk/drawing/GPortOutlineInfo.h"
#include "sdk/drawing/IShape.h"
#include "sdk/drawing/PortStyle.h"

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
        IGraphicsPort* port = data->GetGraphicsPort();
        const GraphicStyle style = GetData<IGraphicStyle>(this);
        const InterfacePtr<IPathGeometry> path(this);
        // Puts the port's state back at the end, so colours and line settings don't reach the next
        // item.
        const AutoGSave save(port);
        // The fill goes first so that the stroke lies over it. When there is no fill to set, the
        // path isn't built for it.
        if (SetPortFill(port, GetDataBase(this), style)) {
            SetPortPath(port, path);
            port->Fill(style.evenOdd ? TDXFillRule::kEvenOdd : TDXFillRule::kNonZero);
        }
        if (SetPortStroke(port, GetDataBase(this), style)) {
            // The path is set again, so the stroke doesn't depend on what `Fill` leaves in the
            // port.
            SetPortPath(port, path);
            port->Stroke();
        }
    }
};

HOST_IMPLEMENTATION(GroupShape);
HOST_IMPLEMENTATION(SplineShape);

const BossTable kBosses{
    AddTo(kGroupItemBoss, {{IID_ISHAPE, Host("GroupShape")}}),
    AddTo(kSplineItemBoss, {{IID_ISHAPE, Host("SplineShape")}}),
};

} // namespace
