/*
 * Paints one run of text up to three times, as fill, as clip for the item's children and as
 * stroke, so that the children show inside the letters and the outline lies on top. The matrix
 * that is concatenated first holds for all these passes. Fill and stroke ask `CurrentStyle` for
 * the look, which is fetched anew when the cache state is not valid.
 */
#include "components/pageitems/eps/model/IEPSAttributes.h"
#include "components/pageitems/eps/text/IEPSTextItemData.h"
#include "components/pageitems/eps/text/TextRunDrawing.h"
#include "components/pageitems/eps/text/TextStroke.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IHierarchy.h"
#include "sdk/drawing/IShape.h"
#include "sdk/drawing/PortStyle.h"
#include "sdk/session/ISession.h"

namespace {

/// Draws the stored run fitted into the item's geometry, painted with the attributes that the item has now.
class EPSTextItem final : public CShape {
public:
    using CShape::CShape;

    void DrawShape(GraphicsData* data, int32_t flags) override
    {
        const InterfacePtr<IEPSAttributes> attributes(this);
        const InterfacePtr<IGeometry> geometry(this);
        const InterfacePtr<IEPSTextItemData> text(this);
        if (!attributes || !geometry || !text)
            return;
        IGraphicsPort* port = data->GetGraphicsPort();
        IDataBase* database = GetDataBase(this);
        const auto drawRun = [&](uint32_t mode) { DrawTextRun(port, database, *text->GetData(), mode); };

        // The record's coordinates belong to the stored bounds, so bounds 100 wide in a box 200
        // wide draw the run at double width. It has to come before the first pass.
        port->Concat(XoMatrix::Mapping(attributes->GetBounds(), geometry->GetBoundingBox()));
        if (SetPortFill(port, database, CurrentStyle()))
            drawRun(kTDXTextFill);
        if (!GetChildren(GetUIDRef(this)).IsEmpty()) {
            // The clip must end with this block, or the letters' own shape would cut off the outer
            // half of the stroke below.
            const AutoGSave saved(port);
            drawRun(kTDXTextClip);
            // Names the base class because the override here does nothing.
            CShape::DrawHierarchy(data, flags);
        }
        if (SetPortStroke(port, database, CurrentStyle()))
            drawRun(kTDXTextStroke);
    }

    /// The children lie between the fill and the stroke, so `DrawShape` has drawn them.
    void DrawHierarchy(GraphicsData*, int32_t) override {}

private:
    const GraphicStyle& CurrentStyle()
    {
        const InterfacePtr<IAttributeCacheState> cache(this);
        if (cache && cache->IsValid())
            return fStyle;
        fStyle = UtilsBoss::QueryUtils<IGraphicAttributeUtils>()->GetStyle(GetUIDRef(this));
        // A list such as {0, 3} has no visible dash, so the port is given an empty one and strokes
        // solid.
        if (!IsDashed(fStyle.dashes))
            fStyle.dashes.clear();
        // Without a cache state the style is fetched at each call.
        if (cache)
            cache->MarkValid();
        return fStyle;
    }

    GraphicStyle fStyle;
};

REGISTER_IMPLEMENTATION(EPSTextItem, kEPSTextItemImpl);

} // namespace
