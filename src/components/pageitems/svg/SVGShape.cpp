/*
 * Draws SVG items on a port. For full detail the item's data is parsed and rendered into a display
 * list, which is cached on the item and played under the item's clip, colours and flip. Lower
 * detail, a link that is missing or modified, or an SVG that gives no list leads to the base
 * class's drawing instead. Math items skip both that fallback and the lookup in the cache.
 */
#include "components/pageitems/eps/display/AutoClipToItemPath.h"
#include "components/pageitems/eps/display/DLShape.h"
#include "components/pageitems/eps/display/IEPSDisplayInfo.h"
#include "components/pageitems/eps/display/ItemDataStream.h"
#include "components/pageitems/eps/model/EPSErrors.h"
#include "components/pageitems/svg/MathML/IMathMLMetadata.h"
#include "components/pageitems/svg/ParsedSVG.h"
#include "components/pageitems/svg/SVGID.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/document/IGeometry.h"
#include "sdk/drawing/ColorManagement.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/drawing/PortInterfaces.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/objects/IByteStreamData.h"
#include "sdk/session/ISession.h"
#include "sdk/session/PagewellSessionDataManager.h"

#include <fmt/format.h>

namespace {

/// Draws an SVG item from its SVG when full detail is wanted, and else from its proxy. A math item is always drawn
/// from its SVG.
class SVGShape final : public DLShape {
public:
    using DLShape::DLShape;

    void DrawShape(GraphicsData* data, int32_t flags) override;
    /// SVG is no data for the parsing library.
    VRNStatus CreateParser() override { return kVRNSuccess; }

private:
    void DrawMathItem(const GraphicsData* data, int32_t flags) const;
    bool DrawsInFull(const GraphicsData* data) const;
    CTDXDisplayList FindDisplayList(const GraphicsData* data) const;
    CTDXDisplayList BuildSVGDisplayList(const GraphicsData* data) const;
    ParsedSVG ParseItemData() const;
    void DrawSVGDisplayList(const GraphicsData* data, const CTDXDisplayList& list) const;
};

// The list is looked for only when full detail is wanted. An empty one, as from a damaged file,
// ends in the last branch like low detail does.
void SVGShape::DrawShape(GraphicsData* data, int32_t flags)
{
    if (InterfacePtr<IMathMLMetadata>(this)->GetIsMathML())
        DrawMathItem(data, flags);
    else if (const CTDXDisplayList list = DrawsInFull(data) ? FindDisplayList(data) : CTDXDisplayList())
        DrawSVGDisplayList(data, list);
    else
        DLShape::DrawShape(data, flags);
}

/// A math item has nothing else to draw: a print that would lack it is told so.
void SVGShape::DrawMathItem(const GraphicsData* data, int32_t flags) const
{
    // Renders anew at each drawing and replaces the cached list, so it does not depend on what the
    // cache held before.
    if (const CTDXDisplayList list = BuildSVGDisplayList(data))
        DrawSVGDisplayList(data, list);
    else if (IsPrinting(flags))
        ReportUndrawableItem(fmt::format("math item {}", GetUIDRef(this).GetUID().value),
                             "Its SVG is damaged and cannot be drawn.");
}

bool SVGShape::DrawsInFull(const GraphicsData* data) const
{
    // Both conditions must hold: at high resolution, an item whose file has changed or gone still
    // takes the base class's way. The link is asked about only after the cheaper test has passed.
    return data->GetDrawOptions().vector == DisplayLevel::kHighResolution &&
           !UtilsBoss::QueryUtils<ILinkUtils>()->IsLinkMissingOrModified(GetUIDRef(this));
}

/// The cached list, or else a new one.
CTDXDisplayList SVGShape::FindDisplayList(const GraphicsData* data) const
{
    // Relies on the cache being emptied when the data changes, as SVGStreamData does for a new
    // text. Otherwise an outdated list would be drawn.
    const CTDXDisplayList cached = InterfacePtr<IEPSDisplayInfo>(this)->GetDisplayList();
    return cached ? cached : BuildSVGDisplayList(data);
}

/// Renders the item's SVG into its display cache; empty when it cannot be parsed.
CTDXDisplayList SVGShape::BuildSVGDisplayList(const GraphicsData* data) const
{
    // Has to be in place before the parsing and lasts through the rendering, so that code called
    // from there can find out whether the drawing is at full-resolution quality.
    const ScopedSessionValue drawing(kItemDrawingKey, data->GetSettings().quality == GraphicQuality::kFullResolution);
    const ParsedSVG svg = ParseItemData();
    if (!svg)
        return {};
    const CTDXDisplayList list = svg->RenderToDisplayList();
    // Stored for the next drawing, which FindDisplayList can then serve without parsing.
    InterfacePtr<IEPSDisplayInfo>(this)->SetDisplayList(list);
    return list;
}

// The item's data stream goes first, and the text carried in the document is used only when there
// is none. Both returns build the result in place, because a ParsedSVG cannot be copied.
ParsedSVG SVGShape::ParseItemData() const
{
    if (const InterfacePtr<IXoStream> stream = OpenItemDataStream(this))
        return ParsedSVG(stream);
    return ParsedSVG(InterfacePtr<IByteStreamData>(this, IID_ISVGSTREAMDATA)->GetData());
}

// Sets up the port in nested scopes that end in reverse order, so the graphics state that was
// saved first is restored last.
void SVGShape::DrawSVGDisplayList(const GraphicsData* data, const CTDXDisplayList& list) const
{
    IGraphicsPort* port = data->GetGraphicsPort();
    const CTDXPort enginePort(GetEnginePort(port));
    // A port without an engine port cannot play a display list, so nothing is drawn.
    if (!enginePort)
        return;
    const UIDRef item = GetUIDRef(this);
    const AutoGSave saved(port);
    // Does not save the state itself, since the scope above has already done so and will take the
    // clip away again.
    const AutoClipToItemPath clip(port, this, /*saveState=*/false);
    const ItemColorScope colors(item);
    const PlacedGraphicScope placedGraphic(port, item);
    // Comes after the clip, so that the item's path does not go through this matrix, only the SVG
    // does. The bounds are the item's stored ones.
    port->Concat(FlipWithin(GetData<IGraphicBoundsData>(item)));
    const AntiAliasText smoothText(item.GetDataBase(), enginePort.Get());
    list.PlayDisplayList(enginePort, CNEXProgress::NewNullProgress());
}

} // namespace

REGISTER_IMPLEMENTATION(SVGShape, kSVGShapeImpl);
