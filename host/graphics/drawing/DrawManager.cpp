/*
 * Walks a page's items from the lowest layer up and has each visible one draw itself. The same
 * manager is reached from the shapes through the drawing data, which is how they learn of an
 * interrupt.
 */
#include "host/core/BossTable.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IHierarchy.h"
#include "sdk/drawing/IDrawManager.h"
#include "sdk/drawing/IShape.h"
#include "sdk/ui/ProgressBar.h"

#include <algorithm>

namespace {

bool IsShown(const UIDRef& item, int32_t flags)
{
    const Layer layer = GetLayerOf(item);
    // A visible layer that does not print is still drawn on screen, but not with either of these
    // flags.
    return layer.visible && (layer.printable || !(flags & (IShape::kPrinting | IShape::kPreviewMode)));
}

/// The page's own items, from the lowest layer up.
std::vector<UID> InDrawingOrder(const UIDRef& page)
{
    const UIDList layers(page.GetDataBase(), GetData<ILayerList>(page.GetDataBase()->GetRoot()));
    // A negative location counts as 0, which puts the item with the lowest layer.
    const auto level = [&](UID item) { return std::max(0, layers.Location(GetData<IItemLayer>(page.Sibling(item)))); };
    std::vector<UID> items = GetChildren(page).UIDs();
    // The sort is stable because items of one layer must keep their stacking order from the
    // hierarchy.
    if (layers.Length() > 1)
        std::stable_sort(items.begin(), items.end(), [&](UID a, UID b) { return level(a) < level(b); });
    return items;
}

class DrawManager : public CXoUnknown<IDrawManager> {
public:
    using CXoUnknown::CXoUnknown;

    bool DrawPage(const UIDRef& page, GraphicsData* data, int32_t flags) override
    {
        for (const UID uid : InDrawingOrder(page)) {
            const UIDRef item = page.Sibling(uid);
            if (const InterfacePtr<IShape> shape{item}; shape && IsShown(item, flags))
                shape->ProcessDrawShape(data, flags);
        }
        return !ShouldInterrupt();
    }

    bool ShouldInterrupt() override { return fInterrupted || CancelSignal::Create().IsCancelled(); }
    void Interrupt() override { fInterrupted = true; }

private:
    // Nothing sets this back, so an interrupted manager stays so; each drawing needs a new one.
    bool fInterrupted = false;
};

HOST_IMPLEMENTATION(DrawManager);

const BossTable kBosses{Boss(kDrawManagerBoss, {{IID_IDRAWMANAGER, Host("DrawManager")}})};

} // namespace
