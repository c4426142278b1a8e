/*
 * Repeats each drawing call on every target in the order in which they were appended. Clips and
 * groups become a GSave on each target followed by the clip or group, and closing one is a
 * GRestore, so each push must be matched by one pop.
 */
#include "host/graphics/MultiplexPort.h"

MultiplexPort::~MultiplexPort()
{
    // This cannot wait for the base destructor: by then fTargets is gone and virtual calls no
    // longer reach PopClip and PopGroup here.
    CloseAllLayers();
}

void MultiplexPort::AppendPort(Ref<Port> port)
{
    // A port added under an open clip or group would later get a GRestore without its GSave, and a
    // port added to itself would recurse without end.
    if (!port || port.get() == this || fOpenSaves > 0)
        throw GraphicsError("this port cannot be appended now");
    fTargets.push_back(std::move(port));
}

void MultiplexPort::PaintShape(const Shape& shape, const Brush& brush)
{
    for (const Ref<Port>& target : fTargets)
        target->Draw(shape, brush);
}

void MultiplexPort::PaintImage(const Ref<Image>& image, const TDXMatrix& matrix, const Compositing& compositing)
{
    for (const Ref<Port>& target : fTargets)
        target->Draw(image, matrix, compositing);
}

void MultiplexPort::PushClip(const Shape& shape)
{
    SaveTargets();
    for (const Ref<Port>& target : fTargets)
        target->ClipTo(shape);
}

void MultiplexPort::PopClip()
{
    RestoreTargets();
}

void MultiplexPort::PushGroup(const Group& group)
{
    SaveTargets();
    for (const Ref<Port>& target : fTargets)
        target->BeginGroup(group);
}

void MultiplexPort::PopGroup()
{
    RestoreTargets();
}

void MultiplexPort::SaveTargets()
{
    ++fOpenSaves;
    for (const Ref<Port>& target : fTargets)
        target->GSave();
}

void MultiplexPort::RestoreTargets()
{
    --fOpenSaves;
    for (const Ref<Port>& target : fTargets)
        target->GRestore();
}

void StripOverprintPort::PaintShape(const Shape& shape, const Brush& brush)
{
    // The caller's brush is const, so a copy is changed.
    Brush stripped = brush;
    stripped.compositing.overprint = false;
    MultiplexPort::PaintShape(shape, stripped);
}

void StripOverprintPort::PaintImage(const Ref<Image>& image, const TDXMatrix& matrix, const Compositing& compositing)
{
    Compositing stripped = compositing;
    stripped.overprint = false;
    MultiplexPort::PaintImage(image, matrix, stripped);
}
