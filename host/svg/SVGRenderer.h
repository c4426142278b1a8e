#pragma once

#include "host/graphics/PDFWalker.h"
#include "host/svg/SVGConversion.h"
#include "sdk/engine/SVGTdxProcs.h"

/// The object behind a plug-in's SVG renderer. With no document open it answers empty values and draws nothing.
class SVGRenderer final : public EngineObject {
public:
    SVGRenderer() : EngineObject(kSVGTdxClass) {}

    /// Reads a document through the client's callback; false when it is short, too large or no SVG.
    bool Open(SVGTdxStream& stream, uint64_t size);
    void Close();

    /// From the origin, or around it where fixed point would not reach; empty when even that is too small.
    SVGTdxFixedRect GetBounds() const;
    const std::set<std::string>& GetFonts() const { return fDocument.fonts; }
    bool LacksFont() const { return fDocument.lacksFont; }
    bool HasTransparency();
    /// Fills the bounds with the document, y upwards.
    void Render(Port& port);

private:
    SVGConversion fDocument;
    std::optional<PDFWalker> fPage;
};
