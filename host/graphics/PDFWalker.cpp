/*
 * Reads PDF bytes with MuPDF, either to check that a file is intact or to play its first page into
 * a Port. A PDFWalker opens the document and page once, in Document, and each Play runs that page
 * through a new PortDevice that turns MuPDF's calls into drawing on the port. IsWholePDF uses a
 * context and document of its own and shares nothing with a walker.
 */
#include "host/graphics/PDFWalker.h"

#include "host/graphics/mupdf/PortDevice.h"

#include <mupdf/pdf.h>

struct PDFWalker::Document {
    explicit Document(std::string pdf) : bytes(std::move(pdf))
    {
        const MuPtr<fz_stream> stream = context.Make(
            fz_drop_stream, fz_open_memory, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        document = context.Make(pdf_drop_document, pdf_open_document_with_stream, stream.get());
        cieSpaces.FindIn(context, document.get(), bytes);
        page = context.Make(fz_drop_page, fz_load_page, &document->super, 0);
        context.Call(pdf_page_transform, Page(), &mediaBox, &toTopDown);
    }
    pdf_page* Page() const { return pdf_page_from_fz_page(context, page.get()); }

    // The stream reads from these bytes without copying them, so they must outlive the document.
    // Members are destroyed from the last to the first: the page goes before the document, and
    // both before the context that drops them.
    const std::string bytes;
    const MuContext context;
    MuPtr<pdf_document> document;
    CIESpaces cieSpaces;
    MuPtr<fz_page> page;
    fz_rect mediaBox = {};
    /// What MuPDF puts in front of the matrix that it is given.
    fz_matrix toTopDown = {};
};

bool IsWholePDF(std::string_view pdf)
{
    const MuContext context;
    try {
        const MuPtr<fz_stream> stream = context.Make(fz_drop_stream, fz_open_memory,
                                                     reinterpret_cast<const unsigned char*>(pdf.data()), pdf.size());
        const MuPtr<pdf_document> document =
            context.Make(pdf_drop_document, pdf_open_document_with_stream, stream.get());
        // An object found elsewhere than the cross-reference says has MuPDF rebuild it from a scan of the file.
        int pages = 0;
        context.Run([&] {
            // Object 0 is the head of the list of free objects and holds nothing to load.
            for (int number = 1; number < pdf_xref_len(context, document.get()); ++number)
                pdf_cache_object(context, document.get(), number);
            pages = pdf_count_pages(context, document.get());
        });
        for (int number = 0; number < pages; ++number)
            context.Make(fz_drop_page, fz_load_page, &document->super, number);
        // Asked last, because any of the loads above can set off a repair.
        return pages > 0 && !pdf_was_repaired(context, document.get());
    } catch (const GraphicsError&) {
        return false;
    }
}

PDFWalker::PDFWalker(std::string pdf) : fDocument(std::make_unique<Document>(std::move(pdf))) {}

// Defined here, where Document is complete, as the unique_ptr needs that to delete it.
PDFWalker::~PDFWalker() = default;

TDXRect PDFWalker::PageBounds() const
{
    return FromMu(fDocument->mediaBox);
}

bool PDFWalker::Play(Port& port, const MarkHandler& onMark, const CancelPoll& cancel)
{
    const SavedPortState saved(port);
    const MuContext& context = fDocument->context;
    PortDevice device(context, fDocument->cieSpaces, port, PageBounds(), onMark, cancel);
    // Cleared first, so a run that is cancelled or throws leaves 0 and not the count of an earlier
    // one.
    fSkipped = 0;
    const bool ranToItsEnd = context.Attempt([&] {
        // MuPDF applies the page's own transform before the given matrix, so its inverse cancels
        // the flip and any page rotation. On an unrotated page 792 points high, y = 0 would go to
        // 792 and comes back to 0. Annotations are not part of the page contents and are not
        // drawn.
        pdf_run_page_contents(context, fDocument->Page(), device.Device(), fz_invert_matrix(fDocument->toTopDown),
                              device.Cookie());
    });
    // This is checked before the error, so a cancelled run returns false even if MuPDF also
    // stopped with one.
    if (!device.Finish())
        return false;
    if (!ranToItsEnd)
        throw GraphicsError(fz_caught_message(context));
    // MuPDF counts the operators that fail, such as a call of a resource that the page lacks, and goes on.
    fSkipped = device.Cookie()->errors;
    return true;
}
