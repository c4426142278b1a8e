#include "components/pageitems/eps/print/EPSItemTDXEPSClient.h"

#include "components/pageitems/eps/display/EPSShape.h"
#include "components/pageitems/eps/print/PrintedItem.h"
#include "sdk/support/CheckedMath.h"

namespace {

constexpr uint32_t kPlacedEPSClientType = 0;

TDXIntRect RoundedOut(const XoRect& rect)
{
    return {SaturatingCast<int32_t>(std::floor(rect.left)), SaturatingCast<int32_t>(std::floor(rect.top)),
            SaturatingCast<int32_t>(std::ceil(rect.right)), SaturatingCast<int32_t>(std::ceil(rect.bottom))};
}

} // namespace

EPSItemTDXEPSClient::EPSItemTDXEPSClient(EPSShape& shape, GraphicsData* data, int32_t flags)
    : GenericEPSImageClient(&shape, data, flags, kPlacedEPSClientType)
{
}

CNEXContainerRef EPSItemTDXEPSClient::GetOPI()
{
    if (!fOPI)
        fOPI = MakeItemOPI(QueryShape(), true);
    return fOPI;
}

bool EPSItemTDXEPSClient::DrawItem(GraphicsData* data, int32_t flags, bool asArtwork)
{
    static_cast<EPSShape*>(QueryShape().get())
        ->DrawDirect(data, flags, asArtwork ? DirectDrawMode::kClientArtwork : DirectDrawMode::kClientEPS);
    return true;
}

void DrawThroughEPSClient(EPSShape& shape, const CTDXPort& port, GraphicsData* data, int32_t flags,
                          const XoRect& bounds, const XoMatrix& matrix)
{
    const TDXIntRect area = RoundedOut(matrix.Transform(bounds));
    const CTDXEPSClient client(std::make_unique<EPSItemTDXEPSClient>(shape, data, flags));

    const AutoTDXGSave saved(port);
    const TDXRect box = area.ToRect();
    port.NewPath();
    port.MoveTo(box.left, box.top);
    port.LineTo(box.right, box.top);
    port.LineTo(box.right, box.bottom);
    port.LineTo(box.left, box.bottom);
    port.LineTo(box.left, box.top);
    port.SetColorServer(CTDXPaint::NewEPSServer(client, area));
    port.Fill();
}
