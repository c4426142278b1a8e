/*
 * Turns drawing calls into steps at the end of a display list, which is copied first if someone
 * else holds it too. Clips and groups become opening and closing steps, so their nesting is kept
 * by order alone. A client paint is not stored: it plays into this port at once, and what it draws
 * is recorded instead.
 */
#include "host/graphics/DisplayListPort.h"

#include "host/graphics/DisplayListSteps.h"
#include "host/graphics/Paint.h"

template <class Step>
void DisplayListPort::Record(Step step)
{
    // The port's own reference counts as one, so 2 or more means that the list is held elsewhere
    // and must not change. The port then goes on with the copy, appending in place until that is
    // handed out too.
    const bool isHandedOut = fList->GetRefCount() > 1;
    if (isHandedOut) {
        const Ref<DisplayList> copy = MakeRef<DisplayList>();
        *copy->fSteps = *fList->fSteps;
        fList = copy;
    }
    fList->fSteps->all.emplace_back(std::move(step));
}

void DisplayListPort::PaintShape(const Shape& shape, const Brush& brush)
{
    const auto* client = brush.paint->As<Ref<PaintClient>>();
    if (!client)
        return Record(DisplayList::Steps::PaintedShape{shape, brush});
    // The owner of the artwork answers only while the mark is being made, so the list keeps what it draws.
    PaintThroughClip(shape, brush, [&] {
        const std::optional<TDXMatrix> toUser = Matrix().Inverse();
        // The group applies the opacity once to the finished artwork; applied to each mark, it
        // would let overlapping marks show through one another.
        if (toUser && brush.compositing.opacity < 1)
            BeginGroup({.bounds = shape.matrix.Apply(shape.Outline()->Bounds()),
                        .matrix = *toUser,
                        .opacity = brush.compositing.opacity,
                        .isolated = true});
        (*client)->Play(*this);
    });
}

void DisplayListPort::PaintImage(const Ref<Image>& image, const TDXMatrix& matrix, const Compositing& compositing)
{
    Record(DisplayList::Steps::PaintedImage{image, matrix, compositing});
}

void DisplayListPort::PushClip(const Shape& shape)
{
    Record(DisplayList::Steps::Clip{shape});
}

void DisplayListPort::PopClip()
{
    Record(DisplayList::Steps::End());
}

void DisplayListPort::PushGroup(const Group& group)
{
    Record(group);
}

void DisplayListPort::PopGroup()
{
    Record(DisplayList::Steps::End());
}
