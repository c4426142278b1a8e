#pragma once

#include "host/svg/PageSurvey.h"
#include "host/svg/SVGConversion.h"
#include "sdk/engine/SVGTdxProcs.h"

/// The object behind a plug-in's SVG renderer. With no document open it answers empty values and draws nothing.
class SVGRenderer final : public EngineObject {
public:
    SVGRenderer() : EngineObject(kSVGTdxClass) {}

    /// Reads a document through the client's callback; false when it is short, no SVG or too much work.
    bool Open(SVGTdxStream& stream, uint64_t size);
    void Close();

    /// From the origin, or around it where fixed point would not reach; empty when even that is too small.
    SVGTdxFixedRect GetBounds() const;
    const std::set<std::string>& GetFonts() const { return fDocument.fonts; }
    bool LacksFont() const { return fDocument.lacksFont; }
    bool HasTransparency() const { return fPage && fPage->survey->HasTransparency(); }
    /// Fills the bounds with the document, y upwards.
    void Render(Port& port) const;

private:
    /// The converter's drawing, in the units of its PDF.
    struct Page {
        TDXRect bounds;
        Ref<DisplayList> drawing;
        Ref<PageSurvey> survey;
    };

    static Page ReadPage(std::string pdf);

    SVGConversion fDocument;
    std::optional<Page> fPage;
};
