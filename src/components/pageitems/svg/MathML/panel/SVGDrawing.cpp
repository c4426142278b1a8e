/*
 * Parses an SVG text and plays it into a port as a display list, and sets a port's smoothing flags
 * for a scope.
 */
#include "components/pageitems/svg/MathML/panel/SVGDrawing.h"

#include "components/pageitems/svg/ParsedSVG.h"
#include "sdk/drawing/EngineGeometry.h"

void PlaySVG(const CTDXPort& port, const std::string& svg, XoReal scale)
{
    const ParsedSVG parsed(svg);
    if (!parsed || !port)
        return;
    // Undoes the matrix below when the drawing ends.
    const AutoTDXGSave saved(port);
    port.Concat(ToEngine(FlipWithin(parsed->GetDocBounds()).Scale(scale, scale)));
    parsed->RenderToDisplayList().PlayDisplayList(port, CNEXProgress::NewNullProgress());
}

SmoothDrawing::SmoothDrawing(const IGraphicsPort* port) : fSaved(port)
{
    if (const InterfacePtr<IPortState> state{port})
        state->SetFlags(IPortState::kSmoothDrawing);
}
