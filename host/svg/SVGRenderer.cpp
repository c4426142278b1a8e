#include "host/svg/SVGRenderer.h"

#include "host/graphics/DisplayListPort.h"
#include "host/graphics/FontSet.h"
#include "host/graphics/PDFWalker.h"
#include "host/graphics/binder/Serve.h"
#include "sdk/drawing/EngineGeometry.h"

namespace {

constexpr uint64_t kLargestDocument = 256 << 20;
/// Far beyond any artwork, but a few lines of nested references get there and would take minutes to paint.
constexpr double kLargestOverdraw = 10'000;

/// Passes a drawing on with each group cut to what it paints. cairo makes every group as large as the page, which is
/// slow to put together.
class GroupFitter final : public MultiplexPort {
public:
    explicit GroupFitter(const std::vector<TDXRect>& extents) : fNextExtent(extents.begin()) {}

private:
    /// The groups of a walked page are in the page's own space.
    void PushGroup(const Group& group) override
    {
        Group fitted = group;
        fitted.bounds = *fNextExtent++;
        MultiplexPort::PushGroup(fitted);
    }

    std::vector<TDXRect>::const_iterator fNextExtent;
};

/// Passes a drawing on without the strokes that are too thin to show. Editors write such widths for "no line", and the
/// engine would make hairlines of them.
class VanishingStrokeFilter final : public MultiplexPort {
private:
    void PaintShape(const Shape& shape, const Brush& brush) override
    {
        constexpr float kThinnestStroke = 0.001f;
        const TDXMatrix& matrix = shape.matrix;
        const float scale = std::max(std::hypot(matrix.a, matrix.b), std::hypot(matrix.c, matrix.d));
        if (!shape.stroke || shape.stroke->width * scale >= kThinnestStroke)
            MultiplexPort::PaintShape(shape, brush);
    }
};

/// Empty unless all the bytes come.
std::string ReadAll(SVGTdxStream& stream, uint64_t size)
{
    std::string bytes(size, '\0');
    for (uint64_t done = 0, count = 0; done < size; done += count) {
        count = size - done;
        stream.readSeek(&stream, SVGTdxStream::kRead, bytes.data() + done, &count);
        if (count == 0)
            return {};
    }
    return bytes;
}

struct FixedSpan {
    int32_t min = 0;
    int32_t max = 0;
};

FixedSpan SpanOf(double points)
{
    const double length = std::round(points * SVGTdxFixedRect::kOne);
    const double min = length > INT32_MAX ? -std::round(length / 2) : 0;
    return length > 0 && min + length < INT32_MAX ? FixedSpan{int32_t(min), int32_t(min + length)} : FixedSpan{};
}

void ExportRenderer(Binder& binder)
{
    SVGTdxNewClassProcs factory;
    Serve(factory.NewSVGTdx, [] { return MakeRef<SVGRenderer>(); });
    binder.Export(factory);

    SVGTdxMethods methods;
    Serve(methods.Open, [](SVGRenderer& svg, SVGTdxStream* stream, uint64_t size) { return svg.Open(*stream, size); });
    // The converter draws with the installed fonts, whatever else a set holds.
    Serve(methods.SetFontSet, [](SVGRenderer&, FontSet&) {});
    Serve(methods.GetDocBounds, [](SVGRenderer& svg) { return svg.GetBounds(); });
    Serve(methods.Render, [](SVGRenderer& svg, Port& port) { svg.Render(port); });
    Serve(methods.HasWarningOfType, [](SVGRenderer& svg, SVGTdxWarning type) {
        return type == SVGTdxWarning::kUnavailableFont && svg.LacksFont();
    });
    Serve(methods.Close, [](SVGRenderer& svg) { svg.Close(); });
    Serve(methods.GetFontList, [](SVGRenderer& svg) { return svg.GetFonts(); });
    Serve(methods.HasTransparency, [](SVGRenderer& svg) { return svg.HasTransparency(); });
    binder.ExportMethods(kSVGTdxClass, methods);
}

const BinderExports kExports(ExportRenderer);

} // namespace

bool SVGRenderer::Open(SVGTdxStream& stream, uint64_t size)
{
    Close();
    const std::string text = size <= kLargestDocument ? ReadAll(stream, size) : std::string();
    std::optional<SVGConversion> conversion = text.empty() ? std::nullopt : ConvertSVG(text);
    if (!conversion)
        return false;
    if (!conversion->pdf.empty()) {
        Page page = ReadPage(std::move(conversion->pdf));
        if (page.survey->GetOverdraw() > kLargestOverdraw)
            return false;
        fPage = std::move(page);
    }
    fDocument = std::move(*conversion);
    return true;
}

SVGRenderer::Page SVGRenderer::ReadPage(std::string pdf)
{
    PDFWalker walker(std::move(pdf));
    const auto recorder = MakeRef<DisplayListPort>();
    const auto survey = MakeRef<PageSurvey>(walker.PageBounds());
    const auto filter = MakeRef<VanishingStrokeFilter>();
    survey->AppendPort(recorder);
    filter->AppendPort(survey);
    walker.Play(*filter);
    return {walker.PageBounds(), recorder->GetDisplayList(), survey};
}

void SVGRenderer::Close()
{
    fPage.reset();
    fDocument = {};
}

SVGTdxFixedRect SVGRenderer::GetBounds() const
{
    const FixedSpan x = SpanOf(fDocument.width), y = SpanOf(fDocument.height);
    return {x.min, y.min, x.max, y.max};
}

void SVGRenderer::Render(Port& port) const
{
    if (!fPage)
        return;
    constexpr XoReal kOne = SVGTdxFixedRect::kOne;
    const TDXRect& page = fPage->bounds;
    const SVGTdxFixedRect bounds = GetBounds();
    const SavedPortState saved(port);
    port.Concat(
        ToEngine(XoMatrix::Mapping({page.left, page.top, page.right, page.bottom},
                                   {bounds.xMin / kOne, bounds.yMin / kOne, bounds.xMax / kOne, bounds.yMax / kOne})));
    const auto fitter = MakeRef<GroupFitter>(fPage->survey->GetGroupExtents());
    fitter->AppendPort(&port);
    fPage->drawing->Play(*fitter);
}
