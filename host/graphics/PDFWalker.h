#pragma once

#include "host/graphics/GraphicsError.h"
#include "host/graphics/Port.h"

#include <memory>
#include <string_view>

/// Whether the bytes are a PDF with a page that reads in full: its cross-reference, each object where that says and
/// every page, with nothing that a reader had to repair. A PDF that its writer could not finish is not.
bool IsWholePDF(std::string_view pdf);

/// Plays the first page of a PDF into a port. Ghostscript's and librsvg's drawings reach the engine this way.
class PDFWalker {
public:
    /// Gets the tag of each piece of marked content as it begins, in order with the drawing.
    using MarkHandler = std::function<void(std::string_view tag)>;

    /// Throws when the bytes are no PDF with a page.
    explicit PDFWalker(std::string pdf);
    ~PDFWalker();

    /// The page's media box.
    TDXRect PageBounds() const;
    /// Draws the page in PDF's own coordinates (points, y upwards) under the port's current matrix, and leaves the
    /// port's state as it was. What the port receives outlives the walker. False when cancelled.
    bool Play(Port& port, const MarkHandler& onMark = {}, const CancelPoll& cancel = {});
    /// How many operations the last `Play` could not carry out, and went on without.
    int32_t SkippedOperations() const { return fSkipped; }

private:
    struct Document;
    std::unique_ptr<Document> fDocument;
    int32_t fSkipped = 0;
};
