/*
 * Keeps the graphics state and turns each drawing call into device operations. Matrices are joined
 * with the current one on the way, so a device sees only device space. Clips and groups are noted
 * in `fLayers` in the order they were opened, and restoring a state closes those that were opened
 * since it was saved. The path remembers the matrix under which its points were given, and is
 * converted only when it is edited or stroked.
 */
#include "host/graphics/Port.h"

#include "sdk/engine/TDXPortProcs.h"

namespace {

template <class Object>
const Ref<Object>& Required(const Ref<Object>& object)
{
    if (!object)
        throw GraphicsError("a port was given nothing to draw");
    return object;
}

void CheckFigure(const Shape& shape)
{
    std::visit([](const auto& figure) { Required(figure); }, shape.figure);
}

} // namespace

Ref<Path> Shape::Outline() const
{
    if (const GlyphRun* text = As<GlyphRun>())
        return text->Outline();
    if (const Image* image = As<Image>())
        return Path::Rectangle(image->Bounds().ToRect());
    return As<Path>();
}

Port::Port() : EngineObject(kTDXPortClass)
{
    SetColor(ColorSpace::Gray(), {0});
}

Port::~Port() = default;

void Port::GSave()
{
    // The saved copy carries the number of open layers. If 2 are open now and a clip and a group
    // follow, `GRestore` closes layers until 2 are left.
    fState.layerCount = fLayers.size();
    fSaved.push_back(fState);
}

void Port::GRestore()
{
    if (fSaved.empty())
        return;
    fState = std::move(fSaved.back());
    fSaved.pop_back();
    CloseLayers(fState.layerCount);
}

void Port::CloseLayers(size_t keep)
{
    while (fLayers.size() > keep) {
        const Layer layer = fLayers.back();
        // The entry goes before the device call, so a layer whose closing throws is not closed a
        // second time.
        fLayers.pop_back();
        if (layer == Layer::kClip)
            PopClip();
        else
            PopGroup();
    }
}

void Port::RestoreTo(size_t depth)
{
    while (SaveDepth() > depth)
        GRestore();
}

void Port::SetPaint(Ref<Paint> paint, const TDXMatrix& matrix)
{
    fState.brush.paint = Required(paint);
    // The product is fixed here, so later changes of the matrix do not move the paint.
    fState.brush.matrix = matrix.Then(Matrix());
}

void Port::SetColor(Ref<ColorSpace> space, std::vector<float> values)
{
    SetPaint(Paint::Solid(std::move(space), std::move(values)));
}

/// The current path in the present user space, shared with nobody. Under a singular matrix the path so far is lost.
Path& Port::EditablePath()
{
    Ref<Path>& path = fState.path;
    if (path && fState.pathMatrix != Matrix()) {
        // The points must keep their place on the device. A point at 10 given under a scale of 2
        // lies at 20, and becomes 5 when the scale is now 4.
        const std::optional<TDXMatrix> toUser = Matrix().Inverse();
        path = toUser ? path->Transformed(fState.pathMatrix.Then(*toUser)) : nullptr;
    }
    // A saved state or a shape may hold the same path, and must not see it change. More than one
    // reference therefore means a copy.
    if (!path)
        path = MakeRef<Path>();
    else if (path->GetRefCount() > 1)
        path = path->Transformed({});
    fState.pathMatrix = Matrix();
    return *path;
}

void Port::MoveTo(float x, float y)
{
    EditablePath().MoveTo({x, y});
}

void Port::LineTo(float x, float y)
{
    EditablePath().LineTo({x, y});
}

void Port::CurveTo(float x1, float y1, float x2, float y2, float x3, float y3)
{
    EditablePath().CurveTo({x1, y1}, {x2, y2}, {x3, y3});
}

void Port::ClosePath()
{
    EditablePath().Close();
}

void Port::AddRectangle(const TDXRect& rect)
{
    EditablePath().AddRectangle(rect);
}

void Port::AddPath(const Path& path)
{
    EditablePath().Append(path);
}

Shape Port::CurrentInside(TDXFillRule rule) const
{
    // A missing path becomes an empty one, which `CheckFigure` accepts: filling it paints nothing,
    // and clipping to it hides everything.
    return {fState.path ? fState.path : MakeRef<Path>(), fState.pathMatrix, rule};
}

Shape Port::CurrentStroke()
{
    // The shape's matrix also maps the pen, so the path has to be brought into the present user
    // space first.
    return {.figure = Ref<Path>(&EditablePath()), .matrix = Matrix(), .stroke = fState.pen};
}

Compositing Port::WithIgnoredProfiles(Compositing compositing) const
{
    compositing.ignoredProfiles |= fIgnoredProfiles;
    return compositing;
}

void Port::PaintWithCurrentBrush(const Shape& shape)
{
    CheckFigure(shape);
    if (const Path* path = shape.As<Path>(); path && path->IsEmpty())
        return;
    PaintShape(shape, {fState.brush.paint, fState.brush.matrix, WithIgnoredProfiles(fState.brush.compositing)});
}

void Port::OpenClip(const Shape& shape)
{
    CheckFigure(shape);
    // The layer is noted only once the device has taken the clip. If `PushClip` throws, there is
    // nothing to close.
    PushClip(shape);
    fLayers.push_back(Layer::kClip);
}

void Port::Fill(TDXFillRule rule)
{
    const Shape shape = CurrentInside(rule);
    // The shape holds its own reference. Dropping the path before painting uses it up even when
    // painting throws.
    NewPath();
    PaintWithCurrentBrush(shape);
}

void Port::Stroke()
{
    const Shape shape = CurrentStroke();
    NewPath();
    PaintWithCurrentBrush(shape);
}

void Port::Clip(TDXFillRule rule)
{
    OpenClip(CurrentInside(rule));
}

void Port::ShowText(const Ref<GlyphRun>& text, uint32_t mode)
{
    if (mode & kTDXTextFill)
        PaintWithCurrentBrush({text, Matrix()});
    if (mode & kTDXTextStroke)
        PaintWithCurrentBrush({.figure = text, .matrix = Matrix(), .stroke = fState.pen});
    // Clipping comes last, so that it does not cut the fill and stroke of the same text.
    if (mode & kTDXTextClip)
        OpenClip({text, Matrix()});
}

void Port::ShowImage(const Ref<Image>& image, const TDXMatrix& matrix, uint32_t flags)
{
    if (flags & kTDXImageIsMask)
        PaintWithCurrentBrush({image, matrix.Then(Matrix())});
    else
        Draw(image, matrix, fState.brush.compositing);
}

void Port::Draw(Shape shape, Brush brush)
{
    CheckFigure(shape);
    Required(brush.paint);
    shape.matrix = shape.matrix.Then(Matrix());
    brush.matrix = brush.matrix.Then(Matrix());
    brush.compositing = WithIgnoredProfiles(brush.compositing);
    PaintShape(shape, brush);
}

void Port::Draw(const Ref<Image>& image, const TDXMatrix& matrix, Compositing compositing)
{
    PaintImage(Required(image), matrix.Then(Matrix()), WithIgnoredProfiles(compositing));
}

void Port::ClipTo(Shape shape)
{
    shape.matrix = shape.matrix.Then(Matrix());
    OpenClip(shape);
}

void Port::BeginGroup(Group group)
{
    group.matrix = group.matrix.Then(Matrix());
    PushGroup(group);
    fLayers.push_back(Layer::kGroup);
}

uint32_t Port::PortOptions(TDXOptionsAction action, uint32_t options)
{
    if (action == TDXOptionsAction::kGet)
        return fOptions;
    // With the options at 1, adding 4 leaves 5 and answers 1.
    return std::exchange(fOptions, action == TDXOptionsAction::kAdd ? fOptions | options : options);
}

void Port::PaintThroughClip(const Shape& shape, const Brush& brush, const std::function<void()>& draw)
{
    const SavedPortState saved(*this);
    // The shape and the brush's matrix are already in device space, hence `OpenClip` and
    // `SetMatrix` in place of `ClipTo` and `Concat`.
    OpenClip(shape);
    NewPath();
    SetMatrix(brush.matrix);
    SetColor(ColorSpace::Gray(), {0});
    // The brush's opacity and overprint are not applied here; `draw` has to do that itself, once.
    fState.brush.compositing = {};
    draw();
}
