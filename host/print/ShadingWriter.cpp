/*
 * Writes a shading as a PostScript pattern and makes it the current colour. WriteShadingPattern
 * opens the dictionary with the colour space, and a visitor then adds the entries that suit the
 * geometry. Colour functions are sampled into a table and converted through PrintColors on the
 * way, whereas a mesh without functions keeps its packed colours. Data follow directly after the
 * line that ends in PWdata, so the order of the writes matters.
 */
#include "host/print/ShadingWriter.h"

#include "host/print/DataEncoder.h"

namespace {

/// The samples along each argument of a function of one and of two.
constexpr int32_t kRampSamples = 256;
constexpr int32_t kGridSamples = 64;

std::string RangeArray(const std::vector<TDXRange>& ranges)
{
    std::string text = "[";
    for (const TDXRange& range : ranges)
        text += PSNumbers({range.low, range.high}) + ' ';
    return text + ']';
}

/// Writes the entries of a shading's dictionary that depend on its kind.
struct GeometryWriter {
    void operator()(const TDXFunctionGeometry& field) const
    {
        out.Line("/ShadingType 1 /Matrix {}", PSMatrix(field.matrix));
        WriteDomainAndFunction({field.xDomain, field.yDomain});
    }

    void operator()(const TDXAxialGeometry& line) const
    {
        out.Line("/ShadingType 2 /Coords [{}] /Extend [{} {}]",
                 PSNumbers({line.start.x, line.start.y, line.end.x, line.end.y}), line.extendStart, line.extendEnd);
        WriteDomainAndFunction({line.domain});
    }

    void operator()(const TDXRadialGeometry& cone) const
    {
        out.Line("/ShadingType 3 /Coords [{}] /Extend [{} {}]",
                 PSNumbers({cone.start.x, cone.start.y, cone.startRadius, cone.end.x, cone.end.y, cone.endRadius}),
                 cone.extendStart, cone.extendEnd);
        WriteDomainAndFunction({cone.domain});
    }

    void operator()(const MeshGeometry& mesh) const
    {
        out.Line("/ShadingType {} /BitsPerCoordinate {} /BitsPerComponent {} /BitsPerFlag {} /VerticesPerRow {}",
                 mesh.type, mesh.bitsPerCoordinate, mesh.bitsPerComponent, mesh.bitsPerFlag, mesh.verticesPerRow);
        out.Line("/Decode {} /DataSource PWdata", RangeArray(mesh.decode));
        DataEncoder(out).Write(mesh.data);
        // The first two ranges decode x and y, so the third is that of the function's argument.
        if (!shading.functions.empty())
            WriteFunction({mesh.decode[2]});
    }

    void WriteDomainAndFunction(const std::vector<TDXRange>& domain) const
    {
        out.Line("/Domain {}", RangeArray(domain));
        WriteFunction(domain);
    }

    void WriteFunction(const std::vector<TDXRange>& domain) const
    {
        // One argument takes 256 samples, two take 64 by 64 = 4096.
        const int32_t columns = domain.size() == 1 ? kRampSamples : kGridSamples;
        const int32_t rows = domain.size() == 1 ? 1 : kGridSamples;
        std::vector<uint8_t> samples;
        for (int32_t place = 0; place < rows * columns; ++place) {
            // The first argument changes fastest. Dividing by columns - 1 puts the last sample on
            // the end of the range: with two arguments, place 130 is column 2 of row 2, so both
            // lie 2/63 of the way. With one argument the row stays 0.
            const float arguments[] = {domain.front().At(float(place % columns) / float(columns - 1)),
                                       domain.back().At(float(place / columns) / float(columns - 1))};
            float color[kMaxComponents];
            shading.Evaluate(arguments, color);
            for (const float component : colors.Convert(color))
                samples.push_back(ToSample(component));
        }
        // The samples 0 to 255 spread over the range 0 to 1, one for each written component.
        out.Line("/Function << /FunctionType 0 /Domain {} /Range {} /Size [{}] /BitsPerSample 8 /DataSource PWdata",
                 RangeArray(domain), colors.UnitRanges(), fmt::join(std::vector(domain.size(), columns), " "));
        DataEncoder(out).Write(samples);
        out.Line(">>");
    }

    PostScriptWriter& out;
    const Shading& shading;
    const PrintColors& colors;
};

} // namespace

bool CanWriteShading(const Shading& shading, const PrintColors& colors)
{
    // Functions can be sampled anew in the written space, but packed mesh colours are copied, so
    // their numbers must fit as they are.
    return !shading.functions.empty() || colors.KeepsNumbers();
}

void WriteShadingPattern(PostScriptWriter& out, const Shading& shading, const TDXMatrix& matrix,
                         const PrintColors& colors)
{
    out.Line("<< /PatternType 2 /Shading << /ColorSpace {}", colors.Space());
    if (!shading.background.empty())
        out.Line("/Background [{}]", PSNumbers(colors.Convert(shading.background.data())));
    if (const std::optional<TDXRect>& box = shading.bounds)
        out.Line("/BBox [{}]", PSNumbers({box->left, box->top, box->right, box->bottom}));
    std::visit(GeometryWriter{out, shading, colors}, shading.geometry);
    // Closes the shading and the pattern. The shading's own matrix applies first, then the one to
    // user space.
    out.Line(">> >> {} makepattern setpattern", PSMatrix(shading.matrix.Then(matrix)));
}
