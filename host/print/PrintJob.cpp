/*
 * Writes a document as one PostScript job, from header to trailer, and lists the inks that can be
 * printed alone. Each page is drawn through a port that turns marks into PostScript; when the
 * port's flattener then has work, the page is drawn again into a raster patch. The job state
 * carries the writer, the plate and the gathered resources from the constructor through the pages
 * to the trailer. An error or a cancel ends the page loop.
 */
#include "host/print/PrintJob.h"

#include "host/core/DataBase.h"
#include "host/document/Document.h"
#include "host/graphics/drawing/PageDrawing.h"
#include "host/print/JobProcSets.h"
#include "host/print/PostScriptPort.h"
#include "host/print/PrintDispatcher.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/document/IGeometry.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/engine/CNEXError.h"
#include "sdk/session/ISession.h"
#include "sdk/swatches/IInkResources.h"
#include "sdk/swatches/ISwatchUtils.h"

namespace {

class PrintJob {
public:
    PrintJob(const Document& document, const PrintSettings& settings, const PWFile& file)
        : fDocument(document), fSettings(settings), fJob{PostScriptWriter(file)},
          fPreset(settings.IsSeparating() ? DrawPreset::kPlatePrint : DrawPreset::kCompositePrint)
    {
        if (settings.imageData == PrintSettings::ImageData::kDownSampled)
            fJob.imageResolution = PrintSettings::kDownSampleResolution;
        if (settings.IsSeparating())
            SetUpPlate();
    }

    void Write()
    {
        WriteHeader();
        try {
            for (int32_t page = 1; page <= fDocument.GetPageCount() && !HasFailed(); ++page)
                WritePage(page);
        } catch (const CNEXError&) {
            // When the file is at fault, the writer knows better why.
            if (!fJob.out.HasFailed())
                throw;
        }
        fJob.out.Line("%%Trailer");
        // Comes after the pages, because drawing them adds fonts and inks to the resources.
        fJob.resources.WriteComments(fJob.out);
        fJob.out.Line("%%EOF");
        fJob.out.Close();
    }

private:
    bool HasFailed() const { return fJob.out.HasFailed() || ErrorUtils::HasError(); }

    TDXRect BoundsOf(int32_t page) const
    {
        return ToEngine(InterfacePtr<IGeometry>(fDocument.GetPage(page))->GetBoundingBox());
    }

    void SetUpPlate()
    {
        Plate& plate = fJob.plate.emplace(fSettings.plateName.GetPlatformString());
        const auto utils = UtilsBoss::QueryUtils<ISwatchUtils>();
        for (const UID uid : QueryPreferences<ISwatchList>(fDocument.GetDataBase())->GetSwatches()) {
            const UIDRef swatch = fDocument.GetRoot().Sibling(uid);
            const std::string name = utils->GetSwatchName(swatch).GetPlatformString();
            // An unconverted spot swatch is an ink of its own. Any other swatch that is not
            // reserved, but whose name counts as a spot colorant, is noted under its folded name
            // as a process colour of the plate.
            if (utils->IsSpot(swatch) && !utils->IsConvertedToProcess(swatch))
                fSpotInks.push_back(name);
            else if (IsSpotColorant(name) && !GetData<IReservedSwatch>(swatch))
                plate.processColors.insert(FoldedInk(name));
        }
    }

    void WriteHeader()
    {
        PostScriptWriter& out = fJob.out;
        const TDXRect page = BoundsOf(1);
        out.Line("%!PS-Kelvo-3.0\n%%Creator: Pagewell\n%%LanguageLevel: 3");
        // The box is that of the first page, rounded up: 595.3 by 841.9 gives 596 by 842. Each
        // page sets its own size in WritePage.
        out.Line("%%BoundingBox: 0 0 {}", PSNumbers({std::ceil(page.Width()), std::ceil(page.Height())}));
        // A page may use the fonts that an earlier one has downloaded.
        out.Line("%%Pages: {}\n%%PageOrder: Special", fDocument.GetPageCount());
        JobResources::WritePromises(out);
        out.Line("%%EndComments\n%%BeginProlog");
        WriteJobProcSets(fJob);
        out.Line("%%EndProlog");
    }

    void WritePage(int32_t number)
    {
        PostScriptWriter& out = fJob.out;
        const TDXRect bounds = BoundsOf(number);
        out.Line("%%Page: {0} {0}", number);
        if (fJob.plate)
            out.Line("%%PlateColor: {}", DSCText(fJob.plate->colorant));
        out.Line("%%BeginPageSetup\n<< /PageSize [{}] >> setpagedevice", PSNumbers({bounds.Width(), bounds.Height()}));
        // The `end` after the items takes this dictionary off the stack again, so the two must
        // stay paired.
        out.Line("PagewellJob begin\n%%EndPageSetup");
        DrawItems(fDocument.GetPage(number), bounds);
        out.Line("end showpage");
    }

    void DrawItems(const UIDRef& page, const TDXRect& bounds)
    {
        // Moves the page's corner to the origin and turns y upwards: with left 10 and bottom 220,
        // the point (10, 20) goes to (0, 200) and (10, 220) to (0, 0).
        const TDXMatrix toJob{1, 0, 0, -1, -bounds.left, bounds.bottom};
        const auto port = MakeRef<PostScriptPort>(fJob);
        port->SetMatrix(toJob);
        StopUnless(DrawPage(page, NewPrintPort(*port), fPreset));
        // Whether the flattener has work is known only after the whole page has been drawn into
        // the port.
        if (HasFailed() || !port->GetFlattener().HasWork())
            return;

        const Ref<ColorSpace> space = fJob.plate ? fJob.plate->SpaceWith(fSpotInks) : ColorSpace::RGB();
        port->GetFlattener().WritePatch(fJob, toJob.Apply(bounds), space, [&](Port& raster) {
            // The raster needs the same matrix as the first pass, or the patch would not line up
            // with the marks.
            raster.Concat(toJob);
            StopUnless(DrawPage(page, raster, fPreset));
        });
    }

    InterfacePtr<IGraphicsPort> NewPrintPort(Port& target)
    {
        const InterfacePtr<IGraphicsPort> port = NewGraphicsPort(target, fPreset, kPrintPortBoss);
        SetData<IPrintData>(port, fSettings);
        // The cast relies on kPrintPortBoss giving PrintDispatcher as its IPrintOutput. This must
        // come before any drawing, since Dispatch fails every request without a job.
        static_cast<PrintDispatcher*>(InterfacePtr<IPrintOutput>(port).get())->Attach(fJob);

        const InterfacePtr<IPortAttributes> attributes(port);
        PortSettings settings = attributes->GetSettings();
        settings.resolution = Flattener::kResolution;
        attributes->SetSettings(settings);
        attributes->SetOption(kRasterResolutionOption, Flattener::kResolution);
        return port;
    }

    static void StopUnless(bool wasDrawn)
    {
        // Turning an unfinished drawing into an error lets HasFailed end the page loop.
        if (!wasDrawn)
            ErrorUtils::SetFirstError(kCancel);
    }

    const Document& fDocument;
    const PrintSettings& fSettings;
    JobState fJob;
    const DrawPreset fPreset;
    std::vector<std::string> fSpotInks;
};

} // namespace

std::vector<XoString> ListPlateInks(const Document& document)
{
    std::vector<XoString> inks(std::begin(kProcessInkNames), std::end(kProcessInkNames));
    const auto add = [&](const XoString& ink) {
        // The search also keeps "Cyan" from joining "Process Cyan", and a name from joining its
        // twin in other case.
        if (!ink.IsEmpty() && !FindPlateInk(inks, ink))
            inks.push_back(ink);
    };
    IDataBase* database = document.GetDataBase();
    if (const InterfacePtr<IInkList> list = QueryPreferences<IInkList>(database)) {
        for (const UID uid : list->Get()) {
            if (const InterfacePtr<IInk> ink{database, uid}; ink && !ink->Get().isProcess)
                add(ink->Get().name);
        }
    }
    InkCollector collector(true);
    // Goes through every object of the database, since items can bring inks that the ink list
    // lacks.
    for (const auto& [uid, object] : static_cast<DataBase*>(database)->GetObjects()) {
        if (const InterfacePtr<IInkResources> resources{database, uid})
            resources->CollectInkResources(collector);
    }
    for (const XoString& ink : collector.GetSpotInks())
        add(ink);
    return inks;
}

std::optional<XoString> FindPlateInk(const std::vector<XoString>& inks, const XoString& name)
{
    const auto found = std::find_if(inks.begin(), inks.end(), [&](const XoString& ink) {
        // "Cyan" finds "Process Cyan", but the prefix is tried only where the listed ink is a
        // process plate, so a spot ink called "Process Gold" does not answer to "Gold". The result
        // has the spelling of the list, not that of `name`.
        return ink.Compare(false, name) == 0 || (FindProcessPlate(ink.GetPlatformString()) &&
                                                 ink.Compare(false, XoString::Plain("Process ").Append(name)) == 0);
    });
    return found == inks.end() ? std::nullopt : std::optional(*found);
}

void PrintDocument(const Document& document, const PrintSettings& settings, const PWFile& file)
{
    PrintJob(document, settings, file).Write();
}
