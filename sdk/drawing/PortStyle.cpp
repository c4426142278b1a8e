/*
 * Turns an item's style into port state, leaving the paint to the paint utilities, whose answer is
 * passed on.
 */
#include "sdk/drawing/PortStyle.h"

#include "sdk/session/ISession.h"
#include "sdk/swatches/IPaintUtils.h"

bool SetPortFill(IGraphicsPort* port, IDataBase* document, const GraphicStyle& style)
{
    // Set before the paint is tried, so the port keeps this overprint even when the answer is
    // false.
    port->SetOverprint(style.fillOverprint);
    return UtilsBoss::QueryUtils<IPaintUtils>()->SetPortPaint(port, {document, style.fillSwatch}, style.fillTint,
                                                              style.fillPlacement);
}

bool SetPortStroke(IGraphicsPort* port, IDataBase* document, const GraphicStyle& style)
{
    constexpr int32_t kLastCapOrJoin = 2;
    port->SetOverprint(style.strokeOverprint);
    port->SetLineWidth(style.lineWidth);
    // Values outside the enum are held to its ends: a cap of 5 becomes 2, `kSquare`, and -1
    // becomes 0, `kButt`.
    port->SetLineCap(TDXLineCap(std::clamp(style.lineCap, 0, kLastCapOrJoin)));
    port->SetLineJoin(TDXLineJoin(std::clamp(style.lineJoin, 0, kLastCapOrJoin)));
    port->SetMiterLimit(style.miterLimit);
    port->SetDash({style.dashes.begin(), style.dashes.end()}, 0);
    return UtilsBoss::QueryUtils<IPaintUtils>()->SetPortPaint(port, {document, style.strokeSwatch}, style.strokeTint,
                                                              style.strokePlacement);
}
