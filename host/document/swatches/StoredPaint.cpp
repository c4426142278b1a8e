/*
 * Writes colours and shadings as bytes and reads them back. One set of Xfer overloads serves both
 * directions, and the order in which they pass their parts to the stream is the stored format
 * itself. EncodePaint works on a copy, because functions and colour spaces are rebuilt in place
 * even while writing. DecodePaint answers null when the bytes make no paint. Changing the order of
 * the parts, or of a variant's alternatives, would make bytes that are already stored unreadable.
 */
#include "host/document/swatches/StoredPaint.h"

#include "host/graphics/GraphicsError.h"
#include "sdk/streams/StreamUtil.h"

namespace {

/// Moves the parts of a paint through a stream in either direction. What is read is checked by the engine's
/// constructors, which throw.
class PaintXfer {
public:
    explicit PaintXfer(IXoStream* stream) : fStream(stream) {}

    void Xfer(Color& color) { XferAll(color.space, color.values); }

    void Xfer(Shading& shading)
    {
        XferAll(shading.geometry, shading.space, shading.functions, shading.matrix, shading.background,
                shading.antiAlias);
        bool isBounded = shading.bounds.has_value();
        // The four sides are written even when there are no bounds, so the layout does not depend
        // on the flag. On reading, the flag decides whether they are kept.
        TDXRect bounds = shading.bounds.value_or(TDXRect());
        XferAll(isBounded, bounds.left, bounds.top, bounds.right, bounds.bottom);
        shading.bounds = isBounded ? std::optional(bounds) : std::nullopt;
    }

    template <class... Kinds>
    void Xfer(std::variant<Kinds...>& value)
    {
        auto index = static_cast<uint32_t>(value.index());
        Xfer(index);
        // Makes an empty value of the stored kind, which the visit below fills. An index past the
        // last kind makes at() throw.
        if (fStream->IsReading())
            value = std::vector<std::variant<Kinds...>>{Kinds()...}.at(index);
        std::visit([this](auto& held) { Xfer(held); }, value);
    }

private:
    // The fold runs from left to right, so the order of the arguments is the order in the stream.
    template <class... Values>
    void XferAll(Values&... values)
    {
        (Xfer(values), ...);
    }
    // Takes the values that have no closer overload and leaves them to the stream.
    template <class Value>
    void Xfer(Value& value)
    {
        fStream->Xfer(value);
    }
    template <class Element>
    void Xfer(std::vector<Element>& list)
    {
        // Each element comes back through this class, so a list of ranges is stored as their
        // single numbers.
        fStream->XferList(list, [this](Element& element) { Xfer(element); });
    }

    void Xfer(TDXPoint& point) { XferAll(point.x, point.y); }
    void Xfer(TDXRange& range) { XferAll(range.low, range.high); }
    void Xfer(TDXMatrix& m) { XferAll(m.a, m.b, m.c, m.d, m.tx, m.ty); }
    void Xfer(TDXFunctionGeometry& area) { XferAll(area.matrix, area.xDomain, area.yDomain); }
    void Xfer(TDXAxialGeometry& axis) { XferAll(axis.start, axis.end, axis.domain, axis.extendStart, axis.extendEnd); }

    void Xfer(TDXRadialGeometry& circles)
    {
        XferAll(circles.start, circles.startRadius, circles.end, circles.endRadius, circles.domain, circles.extendStart,
                circles.extendEnd);
    }

    void Xfer(MeshGeometry& mesh)
    {
        XferAll(mesh.type, mesh.data, mesh.bitsPerCoordinate, mesh.bitsPerComponent, mesh.bitsPerFlag,
                mesh.verticesPerRow, mesh.decode);
    }

    /// Every function is stored as samples.
    void Xfer(Ref<Function>& function)
    {
        // Reading starts from a null function, so these stay empty until the stream fills them.
        std::vector<TDXRange> domain, range;
        Function::Sampled grid;
        if (function) {
            domain = function->Domain();
            range = function->Range();
            grid = SamplesOf(*function);
        }
        XferAll(domain, range, grid.sizes, grid.samples);
        function = MakeRef<Function>(domain, range, std::move(grid));
    }

    static Function::Sampled SamplesOf(const Function& function)
    {
        // A function that is sampled already keeps its grid, so storing a decoded paint again
        // loses nothing further here.
        if (const auto* grid = std::get_if<Function::Sampled>(&function.GetDefinition()))
            return *grid;
        constexpr double kPlaces = 4096, kFinest = 256;
        // About 4096 places are shared among the inputs: one input is held to 256, two get 64
        // each, three get 16 and four get 8. At least 2 remain for each, so with more than twelve
        // inputs the grid grows past 4096.
        const double size = std::clamp(std::round(std::pow(kPlaces, 1.0 / function.InputCount())), 2.0, kFinest);
        const auto evaluate = [&](const float* arguments, float* results) { function.Evaluate(arguments, results); };
        return SamplesOf(*Function::Sample(function.Domain(), function.Range(), int32_t(size), evaluate));
    }

    void Xfer(Ref<ColorSpace>& space)
    {
        const ColorSpace& given = space ? *space : *ColorSpace::Gray();
        // Only the family of the process space is stored, so it comes back as the device space of
        // that family.
        TDXColorFamily process = (given.Base() ? *given.Base() : given).Family();
        std::vector<std::string> inks = given.Inks();
        Ref<Function> transform = given.TintTransform();
        XferAll(process, inks);
        // Tested in both directions before a device space is made of it. The test relies on the
        // order of the families from kGray to kLab.
        if (process < TDXColorFamily::kGray || process > TDXColorFamily::kLab)
            throw GraphicsError("a paint's colour space cannot be stored");
        // The inks that were just passed tell a reader whether a transform follows.
        if (!inks.empty())
            Xfer(transform);
        const Ref<ColorSpace> device = ColorSpace::Device(process);
        space = inks.empty()       ? device
                : inks.size() == 1 ? ColorSpace::Separation(inks.front(), device, transform)
                                   : ColorSpace::DeviceN(inks, device, transform);
    }

    IXoStream* const fStream;
};

using StoredContent = std::variant<Color, Shading>;

} // namespace

std::string EncodePaint(const Paint& paint)
{
    const Color* color = paint.As<Color>();
    // A paint that is neither a colour nor a shading makes std::get throw.
    StoredContent content = color ? StoredContent(*color) : std::get<Shading>(paint.GetContent());
    MemoryXferBytes store;
    PaintXfer(StreamUtil::CreateMemoryStreamWrite(&store)).Xfer(content);
    return store.TakeBytes();
}

Ref<Paint> DecodePaint(const std::string& bytes)
{
    const InterfacePtr<IXoStream> stream = StreamUtil::CreatePointerStreamRead(bytes.data(), std::ssize(bytes));
    try {
        StoredContent content;
        PaintXfer(stream).Xfer(content);
        const auto toPaint = [](auto& held) { return MakeRef<Paint>(std::move(held)); };
        // A stream that has failed gives null even when the engine accepted the values.
        return stream->IsGood() ? std::visit(toPaint, content) : Ref<Paint>();
    } catch (const std::exception&) {
        return {};
    }
}
