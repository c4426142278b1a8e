/*
 * Fills in one fz_shade from a Shading so that MuPDF can paint it. The constructor sets what all
 * kinds of shading share, then picks a Describe by the kind of geometry. Functions are evaluated
 * here beforehand, into a grid or MuPDF's colour table, already in the canvas's model. A mesh
 * without functions has its colours converted during painting instead, through a callback into
 * this object. The fz_shade points into members and into the shading, so both must stay in place
 * while it is used.
 */
#include "host/graphics/mupdf/CanvasShade.h"

namespace {

constexpr int32_t kGridDivisions = 64;

} // namespace

CanvasShade::CanvasShade(const MuContext& context, const Shading& shading, fz_colorspace* model, Recolor recolor)
    : fContext(context), fShading(shading), fRecolor(std::move(recolor))
{
    // A negative count marks the shade as static to MuPDF, so that its keeps and drops never free
    // this member.
    fShade.storable.refs = -1;
    fShade.colorspace = model;
    fShade.matrix = ToMu(shading.matrix);
    fShade.bbox = shading.bounds ? ToMu(*shading.bounds) : fz_infinite_rect;
    // Last, because the Describe methods read the component count from `fShade.colorspace`.
    std::visit([this](const auto& geometry) { Describe(geometry); }, shading.geometry);
}

void CanvasShade::ColorAt(std::initializer_list<float> arguments, float* picked) const
{
    float color[kMaxComponents];
    fShading.Evaluate(arguments.begin(), color);
    fRecolor(color, picked);
}

void CanvasShade::TabulateColors(const TDXRange& domain)
{
    fShade.use_function = true;
    // Dividing by the last index puts both ends of the domain in the table: entry 0 is `low`, the
    // last entry `high`.
    const size_t last = std::size(fShade.function) - 1;
    for (size_t i = 0; i <= last; ++i) {
        ColorAt({domain.At(float(i) / float(last))}, fShade.function[i]);
        // An entry holds the n components and then the opacity, which for RGB is at index 3.
        float& opacity = fShade.function[i][fShade.colorspace->n];
        opacity = 1;
    }
}

void CanvasShade::Describe(const TDXFunctionGeometry& geometry)
{
    const TDXRange &x = geometry.xDomain, &y = geometry.yDomain;
    // 64 divisions have 65 edges, so this makes 65 by 65 points, with x varying fastest.
    for (int32_t row = 0; row <= kGridDivisions; ++row) {
        for (int32_t column = 0; column <= kGridDivisions; ++column) {
            float picked[kMaxComponents];
            ColorAt({x.At(float(column) / kGridDivisions), y.At(float(row) / kGridDivisions)}, picked);
            fGrid.insert(fGrid.end(), picked, picked + fShade.colorspace->n);
        }
    }
    // Only now may the grid's address be taken, since growing the vector can move it.
    fShade.type = FZ_FUNCTION_BASED;
    fShade.u.f = {
        ToMu(geometry.matrix), kGridDivisions, kGridDivisions, {{x.low, y.low}, {x.high, y.high}}, fGrid.data()};
}

void CanvasShade::Describe(const TDXAxialGeometry& geometry)
{
    fShade.type = FZ_LINEAR;
    fShade.u.l_or_r = {{geometry.extendStart, geometry.extendEnd},
                       {{geometry.start.x, geometry.start.y}, {geometry.end.x, geometry.end.y}}};
    TabulateColors(geometry.domain);
}

void CanvasShade::Describe(const TDXRadialGeometry& geometry)
{
    fShade.type = FZ_RADIAL;
    fShade.u.l_or_r = {{geometry.extendStart, geometry.extendEnd},
                       {{geometry.start.x, geometry.start.y, geometry.startRadius},
                        {geometry.end.x, geometry.end.y, geometry.endRadius}}};
    TabulateColors(geometry.domain);
}

void CanvasShade::Describe(const MeshGeometry& geometry)
{
    fMeshBytes =
        fContext.Make(fz_drop_buffer, fz_new_buffer_from_shared_data, geometry.data.data(), geometry.data.size());
    fMeshStream.params.type = FZ_IMAGE_RAW;
    fMeshStream.buffer = fMeshBytes.get();
    fShade.buffer = &fMeshStream;
    fShade.type = geometry.type;

    // Colours travel through MuPDF as fractions of their ranges.
    const TDXRange &x = geometry.decode[0], &y = geometry.decode[1];
    fShade.u.m = {geometry.verticesPerRow,
                  geometry.bitsPerFlag,
                  geometry.bitsPerCoordinate,
                  geometry.bitsPerComponent,
                  x.low,
                  x.high,
                  y.low,
                  y.high};
    // With `c0` left at 0, a vertex value arrives as 0 to 1. For a decode range of 2 to 6, 0.5
    // stands for 4, which is also what the middle of the table was evaluated at.
    std::fill(std::begin(fShade.u.m.c1), std::end(fShade.u.m.c1), 1);
    if (fShading.functions.empty())
        ConvertVertexColors();
    else
        TabulateColors(geometry.decode[2]);
}

// The colours lie packed in the mesh's data, so MuPDF gets a space whose tint transform asks us for each.
void CanvasShade::ConvertVertexColors()
{
    // A conversion that fails does so at its first use, and that must not be from inside MuPDF.
    float trial[kMaxComponents] = {};
    fRecolor(trial, trial);

    fMeshSpace = fContext.Make(fz_drop_colorspace, fz_new_colorspace, FZ_COLORSPACE_SEPARATION, 0,
                               fShading.space->ComponentCount(), "Mesh");
    auto& separation = fMeshSpace->u.separation;
    separation.base = fz_keep_colorspace(fContext, fShade.colorspace);
    separation.tint = this;
    separation.drop = [](fz_context*, void*) {};
    separation.eval = [](fz_context*, void* tint, const float* fractions, int count, float* picked, int) {
        const auto& self = *static_cast<const CanvasShade*>(tint);
        const TDXRange* ranges = &std::get<MeshGeometry>(self.fShading.geometry).decode[2];
        float color[kMaxComponents];
        for (int i = 0; i < count; ++i)
            color[i] = ranges[i].At(fractions[i]);
        self.fRecolor(color, picked);
    };
    // From here on `n` counts the components of the shading's space; the model lives on as the
    // base.
    fShade.colorspace = fMeshSpace.get();
}
