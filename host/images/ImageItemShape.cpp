/*
 * Draws image items, and paints a gray image that has a fill swatch as a mask in the colour of
 * that swatch. All other items, and those whose image cannot be loaded, go to CShape. For a mask,
 * the paint and overprint are set on the port before the image is sent, within a saved graphics
 * state.
 */
#include "host/core/BossTable.h"
#include "host/images/EngineImages.h"
#include "sdk/document/IGeometry.h"
#include "sdk/drawing/IGraphicsPort.h"
#include "sdk/drawing/IShape.h"
#include "sdk/images/ImagesID.h"
#include "sdk/session/ISession.h"
#include "sdk/swatches/IPaintUtils.h"

namespace {

/// A gray image with a fill swatch is a mask: it shows the swatch where it is black, and nothing elsewhere.
class ImageItemShape final : public CShape {
public:
    using CShape::CShape;

    void DrawShape(GraphicsData* data, int32_t flags) override
    {
        const UIDRef item = GetUIDRef(this);
        const GraphicStyle style = GetData<IGraphicStyle>(item);
        // The image is loaded just for items with a fill swatch; the others reach the base class
        // without that work.
        const Ref<Image> mask = style.fillSwatch ? LoadItemImage(item) : Ref<Image>();
        if (!mask || mask->Space()->Family() != TDXColorFamily::kGray)
            return CShape::DrawShape(data, flags);

        IGraphicsPort* port = data->GetGraphicsPort();
        // Brackets the changes of paint and overprint, also on the early return below.
        const AutoGSave saved(port);
        // When the swatch cannot be set as paint, nothing is drawn, not even the plain image.
        if (!UtilsBoss::QueryUtils<IPaintUtils>()->SetPortPaint(port, item.Sibling(style.fillSwatch), style.fillTint,
                                                                style.fillPlacement))
            return;
        port->SetOverprint(style.fillOverprint);
        // The pixel rectangle is stretched to the bounding box: a mask of 200 by 100 pixels in a
        // box of 50 by 50 is scaled by 0.25 across and 0.5 down.
        const XoRect pixels{0, 0, XoReal(mask->Width()), XoReal(mask->Height())};
        const XoRect bounds = InterfacePtr<IGeometry>(this)->GetBoundingBox();
        port->Image(mask.get(), XoMatrix::Mapping(pixels, bounds), kTDXImageIsMask);
    }
};

HOST_IMPLEMENTATION(ImageItemShape);

const BossTable kBosses{AddTo(kImageItemBoss, {{IID_ISHAPE, Host("ImageItemShape")}})};

} // namespace
