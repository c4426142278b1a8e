/*
 * Draws a page item and, through it, everything nested in it. ProcessDrawShape sets up the item's
 * coordinates, then DrawShape paints its own content and DrawHierarchy sends each child through
 * the same steps, so children lie over their parent.
 */
#include "host/core/BossTable.h"
#include "host/images/EngineImages.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IHierarchy.h"
#include "sdk/document/PageItemData.h"
#include "sdk/drawing/GPortOutlineInfo.h"
#include "sdk/drawing/IDrawManager.h"
#include "sdk/drawing/IShape.h"

namespace {

constexpr XoReal kPlaceholderGray = 0.75;

HOST_IMPLEMENTATION(CShape);

const BossTable kBosses{AddTo(kGraphicItemBoss, {{IID_ISHAPE, Host("CShape")}})};

} // namespace

void CShape::ProcessDrawShape(GraphicsData* data, int32_t flags)
{
    // Checked for each item, so an interrupt also ends the walk inside deeply nested groups.
    // Without a manager the drawing cannot be interrupted here.
    if (IDrawManager* manager = data->GetDrawManager(); manager && manager->ShouldInterrupt())
        return;
    IGraphicsPort* port = data->GetGraphicsPort();
    const AutoGSave saved(port);
    // Follows the save, so the matrix reaches this item and its children but not its siblings.
    port->Concat(GetData<IInnerMatrix>(this));
    DrawShape(data, flags);
    DrawHierarchy(data, flags);
}

void CShape::DrawShape(GraphicsData* data, int32_t)
{
    IGraphicsPort* port = data->GetGraphicsPort();
    const XoRect bounds = InterfacePtr<IGeometry>(this)->GetBoundingBox();
    if (const Ref<Image> image = LoadItemImage(GetUIDRef(this))) {
        const XoRect pixels{0, 0, XoReal(image->Width()), XoReal(image->Height())};
        // Stretches the pixel rectangle onto the bounding box: an image 200 pixels wide in a box
        // 100 units wide is drawn at half a unit per pixel.
        return port->Image(image.get(), XoMatrix::Mapping(pixels, bounds));
    }
    const AutoGSave saved(port);
    port->NewPath();
    port->RectPath(bounds);
    port->SetGray(kPlaceholderGray);
    port->Fill();
}

void CShape::DrawHierarchy(GraphicsData* data, int32_t flags)
{
    const UIDRef item = GetUIDRef(this);
    const UIDList children = GetChildren(item);
    if (children.IsEmpty())
        return;
    // Keeps the clip below to the children of this item.
    const AutoGSave saved(data->GetGraphicsPort());
    if (const InterfacePtr<IPathGeometry> path{this}; path && ClipsChildren(item)) {
        const bool evenOdd = GetData<IGraphicStyle>(this).evenOdd;
        ClipPortToPath(data->GetGraphicsPort(), path, evenOdd ? TDXFillRule::kEvenOdd : TDXFillRule::kNonZero);
    }
    for (const UID child : children) {
        if (const InterfacePtr<IShape> shape{item.Sibling(child)})
            shape->ProcessDrawShape(data, flags);
    }
}
