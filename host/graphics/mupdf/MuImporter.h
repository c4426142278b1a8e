#pragma once

#include "host/graphics/Port.h"
#include "host/graphics/mupdf/CIESpaces.h"

#include <map>

/// Makes the engine's objects, which owe nothing to MuPDF, from those of a PDF. What the PDF shares stays shared.
class MuImporter {
public:
    MuImporter(const MuContext& context, const CIESpaces& cieSpaces) : fContext(context), fCIESpaces(cieSpaces) {}

    Ref<Path> Import(const fz_path* path) const;
    static StrokeStyle Import(const fz_stroke_state* pen);
    /// Null for a font without outlines.
    Ref<GlyphRun> Import(const fz_text_span* span);
    /// A mask comes out gray, and black where it covers.
    Ref<Image> Import(fz_image* image);
    Ref<Paint> Import(fz_shade* shade);
    Ref<Paint> Import(fz_colorspace* space, const float* color);

private:
    /// Each entry keeps its MuPDF object, so that no other can take its address.
    template <class Foreign, class Own>
    using Imported = std::map<Foreign*, std::pair<MuPtr<Foreign>, Ref<Own>>>;

    template <class Foreign, class Own>
    Ref<Own> Shared(Imported<Foreign, Own>& imported, Foreign* object, Foreign* (*keep)(fz_context*, Foreign*),
                    void (*drop)(fz_context*, Foreign*));
    Ref<ColorSpace> Import(fz_colorspace* space);
    Ref<ColorSpace> Make(fz_colorspace* space);
    Ref<Font> Make(fz_font* font) const;
    Ref<Image> Make(fz_image* image);
    Ref<Function> TintTransformOf(fz_colorspace* space, const ColorSpace& alternate) const;
    MeshGeometry MeshOf(const fz_shade& shade) const;

    const MuContext& fContext;
    const CIESpaces& fCIESpaces;
    Imported<fz_colorspace, ColorSpace> fSpaces;
    Imported<fz_font, Font> fFonts;
    Imported<fz_image, Image> fImages;
    Ref<Paint> fLastColor;
};
