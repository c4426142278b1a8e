/*
 * Makes an empty document from a page size, a page count and a bleed, saves it under the given
 * name and closes it. It refuses a name that is already taken before it builds anything.
 */
#include "app/Verb.h"
#include "host/document/sources/SourceDocuments.h"

#include <filesystem>

namespace {

class New final : public Verb {
public:
    void Declare(Usage& usage) override
    {
        usage.Positional("DOC", "The document to make", fFile);
        usage.Add("--size", "WxH", "The size of its pages; 612x792 by default", fSize);
        usage.Add("--pages", "N", "How many pages; 1 by default", fPages);
        usage.Add("--bleed", "B", "The bleed on each side; 0 by default", fBleed);
        usage.Footer("A DOC that exists is left alone, and so is a link of that name, also one that leads to no file.");
    }

    void Run(VerbContext& context) override
    {
        constexpr int32_t kMostPages = 9999;
        if (fBleed < 0 || fPages > kMostPages)
            throw UsageError("the bleed cannot be negative, and a document has at most 9999 pages");
        context.SetSubject(fFile);
        std::error_code ignored;
        // The status is that of the link itself and not of its target, so a link that leads
        // nowhere still counts as taken. A plain test for existence would follow it and find
        // nothing.
        if (std::filesystem::exists(std::filesystem::symlink_status(fFile.GetPath(), ignored)))
            throw HostError("The file exists already.");
        const XoRect bleed{fBleed, fBleed, fBleed, fBleed};
        // The slug is as wide as the bleed on all four sides.
        std::unique_ptr<Document> document =
            Document::New({.width = fSize.width, .height = fSize.height, .bleed = bleed, .slug = bleed}, fPages);
        document->SaveAs(context.AddOutput(fFile, ReplacingFile::Writer::kNamedFile));
        CloseDocument(std::move(document), context.GetUIFlags());
    }

private:
    PWFile fFile;
    // The default comes from the page setup's own defaults, which the help text repeats in words
    // and must match.
    Size fSize{PageSetup().width, PageSetup().height};
    int32_t fPages = 1;
    XoReal fBleed = 0;
};

const VerbRow kRow = VerbRow::Of<New>("new", VerbRow::kStandsAlone, "Makes an empty document");

} // namespace
