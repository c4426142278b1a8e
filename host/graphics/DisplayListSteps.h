/*
 * Defines the recorded steps and, for each kind, the calls that replay it on a port.
 */
#pragma once

#include "host/graphics/Port.h"

#include <deque>

/// The device operations that a display list has recorded, in order.
struct DisplayList::Steps {
    struct PaintedShape {
        Shape shape;
        Brush brush;
    };
    struct PaintedImage {
        Ref<Image> image;
        TDXMatrix matrix;
        Compositing compositing;
    };
    struct Clip {
        Shape shape;
    };
    /// Ends the innermost clip or group.
    struct End {};

    // A deque grows without moving the steps that it already holds.
    std::deque<std::variant<PaintedShape, PaintedImage, Clip, Group, End>> all;

    static void Play(const PaintedShape& step, Port& port) { port.Draw(step.shape, step.brush); }
    static void Play(const PaintedImage& step, Port& port) { port.Draw(step.image, step.matrix, step.compositing); }
    static void Play(const Clip& step, Port& port)
    {
        // A clip and a group each save the state exactly once, so a single restore in End undoes
        // either. Every recorded clip or group therefore needs its own End, in nested order.
        port.GSave();
        port.ClipTo(step.shape);
    }
    static void Play(const Group& step, Port& port)
    {
        port.GSave();
        port.BeginGroup(step);
    }
    static void Play(End, Port& port) { port.GRestore(); }
};
