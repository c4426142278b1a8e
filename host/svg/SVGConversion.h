// host/svg is the engine's SVG renderer. A program of its own (converter/) turns SVG into PDF with librsvg, so that a
// hostile document can be stopped and only those who draw SVG load that library; the engine then walks the PDF.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

/// What the converter makes of a document.
struct SVGConversion {
    /// In points.
    double width = 0;
    double height = 0;
    /// The font families that the text asks for.
    std::set<std::string> fonts;
    bool lacksFont = false;
    /// One page, which may be larger or smaller than the document; no bytes for a document without a size.
    std::string pdf;
};

/// Nothing when the text is no SVG, or takes too much time or memory, or the converter complains of it on its error
/// stream or answers with a PDF that does not read in full; such a failure is not kept. Throws when the converter
/// cannot be started or the user cancels.
std::optional<SVGConversion> ConvertSVG(std::string_view svg);
