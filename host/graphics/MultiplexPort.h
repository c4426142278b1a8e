#pragma once

#include "host/graphics/Port.h"

/// Passes all that is drawn on to other ports, under the matrix and clip that each has at the time. Without any it is
/// the null port.
class MultiplexPort : public Port {
public:
    ~MultiplexPort() override;

    /// Throws while a clip or group of this port is open.
    void AppendPort(Ref<Port> port);

protected:
    void PaintShape(const Shape& shape, const Brush& brush) override;
    void PaintImage(const Ref<Image>& image, const TDXMatrix& matrix, const Compositing& compositing) override;
    void PushClip(const Shape& shape) override;
    void PopClip() override;
    void PushGroup(const Group& group) override;
    void PopGroup() override;

private:
    void SaveTargets();
    void RestoreTargets();

    std::vector<Ref<Port>> fTargets;
    size_t fOpenSaves = 0;
};

/// Passes all that is drawn on to another port, with overprinting turned off.
class StripOverprintPort : public MultiplexPort {
public:
    explicit StripOverprintPort(Ref<Port> target) { AppendPort(std::move(target)); }

protected:
    void PaintShape(const Shape& shape, const Brush& brush) override;
    void PaintImage(const Ref<Image>& image, const TDXMatrix& matrix, const Compositing& compositing) override;
};
