/*
 * Implements the port interface that shapes draw into by passing each call to the engine port
 * attached to the same boss. On the way it converts matrices and rectangles to the engine's types,
 * narrows numbers to float and turns handles into checked references. Text takes a longer path:
 * both text methods build a list of placed glyphs, which ShowRun hands over as one run.
 */
#include "host/graphics/drawing/GraphicsPort.h"

#include "host/core/BossTable.h"
#include "host/graphics/binder/Serve.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/fonts/IFontManager.h"
#include "sdk/objects/CXoUnknown.h"

namespace {

class GraphicsPort : public CXoUnknown<IGraphicsPort> {
public:
    using CXoUnknown::CXoUnknown;

    void GSave() override { Target().GSave(); }
    void GRestore() override { Target().GRestore(); }
    void Concat(const XoMatrix& matrix) override { Target().Concat(ToEngine(matrix)); }

    void NewPath() override { Target().NewPath(); }
    void MoveTo(XoReal x, XoReal y) override { Target().MoveTo(float(x), float(y)); }
    void LineTo(XoReal x, XoReal y) override { Target().LineTo(float(x), float(y)); }
    void CurveTo(XoReal x1, XoReal y1, XoReal x2, XoReal y2, XoReal x3, XoReal y3) override
    {
        Target().CurveTo(float(x1), float(y1), float(x2), float(y2), float(x3), float(y3));
    }
    void ClosePath() override { Target().ClosePath(); }
    void RectPath(const XoRect& rect) override { Target().AddRectangle(ToEngine(rect)); }

    void Fill(TDXFillRule rule) override { Target().Fill(rule); }
    void Stroke() override { Target().Stroke(); }
    void Clip(TDXFillRule rule) override { Target().Clip(rule); }

    void SetGray(XoReal gray) override { Target().SetColor(ColorSpace::Gray(), {float(gray)}); }
    void SetColor(NEXContainerHandle space, const std::vector<float>& values) override
    {
        Target().SetColor(&RequireHandle<ColorSpace>(space), values);
    }
    void SetPaint(NEXContainerHandle paint) override { Target().SetPaint(&RequireHandle<Paint>(paint)); }
    void SetOverprint(bool overprint) override { Target().SetOverprint(overprint); }
    void SetOpacity(XoReal opacity) override { Target().SetOpacity(float(opacity)); }

    // Pen gives the engine's own stroke style by reference, so the setters change single fields
    // and leave the others standing.
    void SetLineWidth(XoReal width) override { Target().Pen().width = float(width); }
    void SetLineCap(TDXLineCap cap) override { Target().Pen().cap = cap; }
    void SetLineJoin(TDXLineJoin join) override { Target().Pen().join = join; }
    void SetMiterLimit(XoReal limit) override { Target().Pen().miterLimit = float(limit); }
    void SetDash(const std::vector<float>& dashes, XoReal phase) override
    {
        StrokeStyle& pen = Target().Pen();
        pen.dashes = dashes;
        pen.dashPhase = float(phase);
    }

    void ShowText(const IXoFont& font, const XoMatrix& matrix, std::u16string_view text, uint32_t mode,
                  bool isVertical) override
    {
        const Font& face = RequireHandle<Font>(font.GetEngineFont());
        std::vector<Glyph> glyphs;
        // Counts in ems before the matrix is applied. With advances of 0.5 and a matrix that
        // scales by 12, the first two glyphs start at 0 and 6.
        TDXPoint pen;
        for (const char16_t character : text) {
            const GlyphID id = face.GlyphFor(character);
            glyphs.push_back({id, character, ToEngine(matrix).Apply(pen)});
            (isVertical ? pen.y : pen.x) += isVertical ? 1 : face.Advance(id);
        }
        ShowRun(font.GetEngineFont(), matrix, std::move(glyphs), mode);
    }

    // The origins come ready placed, so the font's matrix shapes the glyphs but does not move
    // them. No characters are known here, and each glyph's character keeps its default.
    void ShowGlyphs(const IFontInstance& font, std::span<const PlacedGlyph> placed, uint32_t mode, bool) override
    {
        std::vector<Glyph> glyphs;
        for (const PlacedGlyph& glyph : placed)
            glyphs.push_back({.id = glyph.id, .origin = {glyph.x, glyph.y}});
        ShowRun(font.GetEngineFont(), font.GetMatrix(), std::move(glyphs), mode);
    }

    void Image(NEXContainerHandle image, const XoMatrix& matrix, uint32_t flags) override
    {
        // The global qualifier is needed because inside this class the plain name means this
        // method.
        Target().ShowImage(&RequireHandle<::Image>(image), ToEngine(matrix), flags);
    }

    // Notices and names are for exporters; they leave no mark in an engine port.
    void BeginImage(const ImageNotice&) override {}
    void EndImage(const ImageNotice&) override {}
    void BeginGroup(const XoString&, NEXContainerHandle) override {}
    void EndGroup(const XoString&) override {}

private:
    // Looked up anew for each call, so drawing follows a port attached later, and throws while
    // there is none.
    Port& Target() const { return AttachedPort(this); }

    // The flip goes into the font matrix alone: a matrix that scales by 12 becomes 12 across and
    // -12 down. The glyphs' origins are already in user space, and flipping them too would mirror
    // the line of text.
    void ShowRun(NEXContainerHandle font, const XoMatrix& matrix, std::vector<Glyph> glyphs, uint32_t mode) const
    {
        // The engine's ems have y upwards.
        const TDXMatrix fontMatrix = ToEngine(XoMatrix::Scaling(1, -1) * matrix);
        Target().ShowText(MakeRef<GlyphRun>(&RequireHandle<Font>(font), fontMatrix, std::move(glyphs)), mode);
    }
};

HOST_IMPLEMENTATION(GraphicsPort);

const BossTable kBosses{AddTo(kGraphicsPortBoss, {{IID_IGRAPHICSPORT, Host("GraphicsPort")}})};

} // namespace
