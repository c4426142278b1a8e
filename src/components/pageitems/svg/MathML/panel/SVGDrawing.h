#pragma once

#include "enginebinding/CTDXPort.h"
#include "sdk/drawing/PortInterfaces.h"

#include <string>

/// Draws an SVG text at `scale`, with y growing downwards. A text that is no SVG, or an empty port, draws nothing.
void PlaySVG(const CTDXPort& port, const std::string& svg, XoReal scale);

/// Has a port smooth art, text and images until the end of the scope.
class [[nodiscard]] SmoothDrawing {
public:
    explicit SmoothDrawing(const IGraphicsPort* port);

private:
    SavedPortFlags fSaved;
};
