#include "host/graphics/DisplayListPort.h"

#include "host/graphics/DisplayListSteps.h"

template <class Step>
void DisplayListPort::Record(Step step)
{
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
    Record(DisplayList::Steps::PaintedShape{shape, brush});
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
