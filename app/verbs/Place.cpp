/*
 * Places a file on a page, or puts it in the place of an existing graphic, and prints the ID of
 * what it made. Run looks at the stream first: a document goes to PlacePages, which sets the
 * import options for its pages and may yield several graphics, while other files are placed as one
 * item. For those, the EPS options become session preferences for the length of the call and are
 * then put back.
 */
#include "app/Verb.h"
#include "components/pageitems/eps/import/IEPSPrefsCmdData.h"
#include "host/document/placing/Placing.h"
#include "host/document/sources/PlacingPages.h"
#include "host/document/sources/SourceDocuments.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/streams/IXoStream.h"

#include <fmt/core.h>

namespace {

// What the command line says about EPS import. An option that is not given stands for "unchanged",
// so the session's own preference stays in force.
struct EPSOptions {
    bool readOPI = false;
    bool clipPath = false;
    EPSPreference proxyMode = kEPSPrefUnchanged;

    void Declare(Usage& usage)
    {
        usage.Flag("--read-opi", "Link the images that an EPS names in OPI comments", readOPI);
        usage.Flag("--clip-path", "Apply the clipping path of an image editor's EPS", clipPath);
        usage.Choice("--proxy", "The preview of an EPS: none, the file's own if it has one, or a rendered one",
                     proxyMode, {{"never", kEPSProxyNever}, {"auto", kEPSProxyAsNeeded}, {"always", kEPSProxyAlways}});
    }
};

/// Makes the options the EPS import preferences until the end of its scope.
class ScopedEPSPreferences {
public:
    explicit ScopedEPSPreferences(const EPSOptions& options)
    {
        // The old preferences must be saved before the change below is processed, or the
        // destructor would restore the new ones.
        InterfacePtr<IEPSPrefsCmdData>(fRestore)->CopyFrom(QuerySessionPreferences<IEPSPreferences>());

        const InterfacePtr<ICommand> change = CmdUtils::CreateCommand(kSetEPSPrefsCmdBoss);
        const InterfacePtr<IEPSPrefsCmdData> data(change);
        data->SetImportOption3(options.readOPI ? kEPSReadOPILinks : kEPSPrefUnchanged);
        data->SetImportOption4(options.clipPath ? kEPSApplyClipPath : kEPSPrefUnchanged);
        data->SetProxyMode(options.proxyMode);
        CmdUtils::ProcessCommand(change);
    }

    ~ScopedEPSPreferences()
    {
        // The command that restores has to run even if placing has failed. The preserver sets the
        // error state aside for it and brings it back afterwards, so the first failure is still
        // reported.
        const GlobalErrorStatePreserver evenAfterFailure;
        CmdUtils::ProcessCommand(fRestore);
    }

private:
    // Made before the constructor's body runs, which fills it with the old values; it is processed
    // just once, at the end.
    const InterfacePtr<ICommand> fRestore = CmdUtils::CreateCommand(kSetEPSPrefsCmdBoss);
};

/// Reads "2,4-6".
std::vector<PageRange> ParsePageRanges(const std::string& text)
{
    std::vector<PageRange> ranges;
    // For "2,4-6" the entries are "2" and "4-6", which give the ranges 2 to 2 and 4 to 6. At the
    // last entry the end is the text's size, so the next start lies beyond it and the loop stops.
    // Since a start equal to the size still counts, a comma at the end yields one more, empty
    // entry for ParseArgument.
    for (size_t start = 0, end = 0; start <= text.size(); start = end + 1) {
        end = std::min(text.find(',', start), text.size());
        const std::string entry = text.substr(start, end - start);
        const size_t dash = entry.find('-');
        PageRange& range = ranges.emplace_back();
        // Without a dash this takes the entire entry, and so does the next line: a single page is
        // a range that begins and ends with itself.
        ParseArgument(entry.substr(0, dash), range.first);
        ParseArgument(dash == std::string::npos ? entry : entry.substr(dash + 1), range.last);
        if (range.last < range.first)
            throw UsageError("the range '" + entry + "' runs backwards");
    }
    return ranges;
}

/// The place dialog's menu of file types: each format that a loaded provider reads, with its files' extensions.
std::string ListFormats()
{
    std::string text = "Formats that can be placed:\n";
    for (const PlaceableFormat& format : ListPlaceableFormats()) {
        std::string extensions;
        for (const XoString& extension : format.extensions)
            extensions += " ." + extension.GetUTF8String();
        // The names are padded to 28 columns so that the extensions line up.
        text += fmt::format("  {:<28}{}\n", XoString(format.name).Translate().GetUTF8String(), extensions);
    }
    return text;
}

void DeclarePageChoice(Usage& usage, PageChoice& choice)
{
    // The reader keeps a reference to the choice and fills it while the arguments are read, so the
    // choice must live as long as the usage does.
    usage.AddReader("--source-pages", "2,4-6", "The pages of a document; several cascade", Usage::kOptional,
                    [&choice](const std::string& text) { choice.pages = ParsePageRanges(text); });
    usage.Choice("--crop", "How much of such a page is shown", choice.crop,
                 {{"page", PageCrop::kPage}, {"bleed", PageCrop::kBleed}, {"slug", PageCrop::kSlug}});
}

class Place final : public Verb {
public:
    void Declare(Usage& usage) override
    {
        usage.Positional("FILE", "The file to place", fFile);
        fPlace.Declare(usage);
        usage.Add("--replace", "ID", "Put it in the place of this graphic, in the same frame", fReplaced);
        fEPSOptions.Declare(usage);
        DeclarePageChoice(usage, fPageChoice);
    }

    // Hands over the function and not its text, so the formats are not listed until the help calls
    // it.
    std::function<std::string()> HelpFromPlugIn() const override { return ListFormats; }

    void Run(VerbContext& context) override
    {
        const Document& document = context.GetDocument();
        // The target is the graphic itself when one is replaced, and otherwise a page; the page
        // and point options then have no effect on a replacement.
        const UIDRef target = fReplaced ? document.GetItem(*fReplaced) : document.GetPage(fPlace.page);
        const InterfacePtr<IXoStream> stream = context.OpenInput(fFile);
        if (IsDocumentStream(stream))
            return PlacePages(context, target, stream);
        // Must stay alive until the file is placed, because the import reads the preferences
        // meanwhile. Documents have left the method by now, so the EPS options do not touch them.
        const ScopedEPSPreferences preferences(fEPSOptions);
        context.PrintID(fReplaced ? ReplaceGraphic(target, stream, context.GetUIFlags())
                                  : PlaceStream(stream, target, fPlace.point, context.GetUIFlags()));
    }

private:
    void PlacePages(VerbContext& context, const UIDRef& target, IXoStream* stream) const
    {
        const std::vector<PageRange>& pages = fPageChoice.pages;
        // One graphic can take one page: "4" and "4-4" pass, while "4-5" and "2,4" are refused.
        // Without a choice of pages there is nothing to refuse.
        if (fReplaced && !pages.empty() && (pages.size() > 1 || pages.front().first != pages.front().last))
            throw UsageError("only one page can replace a graphic");
        CloseUnusedSources();
        const ScopedImportOptions options(fFile, fPageChoice, context.GetUIFlags());
        if (fReplaced)
            return context.PrintID(ReplaceGraphic(target, stream, context.GetUIFlags()));
        // Several pages give several graphics, and each ID gets its own line in the order of
        // placing.
        for (const UID graphic : PlaceDocument(fFile, target, fPlace.point, context.GetUIFlags()))
            context.PrintID(target.Sibling(graphic));
    }

    PWFile fFile;
    ItemPlace fPlace;
    std::optional<int32_t> fReplaced;
    EPSOptions fEPSOptions;
    PageChoice fPageChoice;
};

const VerbRow kRow = VerbRow::Of<Place>("place", VerbRow::kEdits, "Places a file, linked");

} // namespace
