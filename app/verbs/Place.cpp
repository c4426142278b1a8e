#include "app/Verb.h"
#include "components/pageitems/eps/import/IEPSPrefsCmdData.h"
#include "host/document/placing/Placing.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/streams/IXoStream.h"

namespace {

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
        const GlobalErrorStatePreserver evenAfterFailure;
        CmdUtils::ProcessCommand(fRestore);
    }

private:
    const InterfacePtr<ICommand> fRestore = CmdUtils::CreateCommand(kSetEPSPrefsCmdBoss);
};

class Place final : public Verb {
public:
    void Declare(Usage& usage) override
    {
        usage.Positional("FILE", "The file to place", fFile);
        fPlace.Declare(usage);
        usage.Add("--replace", "ID", "Put it in the place of this graphic, in the same frame", fReplaced);
        fEPSOptions.Declare(usage);
    }

    void Run(VerbContext& context) override
    {
        const Document& document = context.GetDocument();
        const UIDRef target = fReplaced ? document.GetItem(*fReplaced) : document.GetPage(fPlace.page);
        const InterfacePtr<IXoStream> stream = context.OpenInput(fFile);
        const ScopedEPSPreferences preferences(fEPSOptions);
        context.PrintID(fReplaced ? ReplaceGraphic(target, stream, context.GetUIFlags())
                                  : PlaceStream(stream, target, fPlace.point, context.GetUIFlags()));
    }

private:
    PWFile fFile;
    ItemPlace fPlace;
    std::optional<int32_t> fReplaced;
    EPSOptions fEPSOptions;
};

const VerbRow kRow = VerbRow::Of<Place>("place", VerbRow::kEdits, "Places a file, linked");

} // namespace
