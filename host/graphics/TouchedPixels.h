#pragma once

#include "host/graphics/Port.h"

/// PostScript paints every pixel that a filled or clipping shape touches, so a subpath that encloses no area still
/// paints a line of pixels. Some producers write a clip as thousands of rectangles of no height, one to a scan line,
/// and a blend as lines of no width; an anti-aliased fill gives those nothing at all.
///
/// Answers the shape in device space, with each of its subpaths that lie on one line replaced by the whole pixels that
/// it touches inside `area`, given as rectangles that do not overlap, so that either fill rule keeps them all. Answers
/// nothing when the shape is no filled path or every subpath encloses some area.
std::optional<Shape> WithTouchedPixels(const Shape& shape, const TDXRect& area);

/// Answers the shape in the space that its matrix maps to, with each of its subpaths that lie within `thickness` of one
/// line, and on none, replaced by that line, along their middle. A subpath that thin stands for a line that a writer
/// widened so as to keep it, and a device paints the pixels that either touches. Answers nothing when the shape is no
/// filled path or has no such subpath.
std::optional<Shape> WithThinSubpathsAsLines(const Shape& shape, float thickness);
