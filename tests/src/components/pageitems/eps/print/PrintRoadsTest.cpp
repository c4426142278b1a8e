// The roads and settings that the command has no options for.
#include "components/pageitems/eps/EPSID.h"
#include "components/pageitems/eps/import/IEPSPrefsCmdData.h"
#include "host/core/BossTable.h"
#include "host/core/DataImplementations.h"
#include "host/document/Document.h"
#include "host/document/placing/Placing.h"
#include "host/graphics/DisplayListPort.h"
#include "host/graphics/RasterPort.h"
#include "host/graphics/binder/Serve.h"
#include "host/graphics/drawing/PageDrawing.h"
#include "host/print/OPIObject.h"
#include "host/print/PostScriptPort.h"
#include "host/print/PrintJob.h"
#include "opiengine/glue/OpiHostData.h"
#include "opiengine/glue/OpiHostFiles.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/drawing/PortInterfaces.h"
#include "sdk/engine/GYProcs.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/print/ExportSettings.h"
#include "sdk/print/IPrintOutput.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/StreamUtil.h"
#include "sdk/swatches/ISwatchUtils.h"
#include "tests/support/EPSPreferences.h"
#include "tests/support/HostTest.h"
#include "tests/support/Picture.h"
#include "tests/support/PrintedDocument.h"
#include "tests/support/RunningBinder.h"
#include "tests/support/SampleEPS.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

constexpr ClassID kExportPortBoss{kPrintPrefix + 0xF0};
constexpr ClassID kBrokenPrinterBoss{kPrintPrefix + 0xF1};

struct ReferenceTaker : CXoUnknown<IOutputPort> {
    using CXoUnknown::CXoUnknown;

    void BeginItem(const UIDRef&) override {}
    void EndItem(const UIDRef&, const char*) override {}
    void WriteOPIReference(NEXContainerHandle opi, const XoRect& bounds, const XoMatrix& matrix) override
    {
        record = FromHandle<OPIObject>(opi)->record;
        place = matrix.Transform(bounds);
    }

    TDXOPIRecord record;
    XoRect place;
};

/// Fails every call.
struct BrokenOutput : CXoUnknown<IPrintOutput> {
    using CXoUnknown::CXoUnknown;

    int32_t Dispatch(const PrintRequest& request) override
    {
        calls.push_back(request.selector);
        return kFailed;
    }

    std::vector<PrintSelector> calls;
};

using ExportPreferencesData = TransientData<IExportPreferences>;
using ExportGeometryData = TransientData<IExportGeometry>;

HOST_IMPLEMENTATION(ReferenceTaker);
HOST_IMPLEMENTATION(BrokenOutput);
HOST_IMPLEMENTATION(ExportPreferencesData);
HOST_IMPLEMENTATION(ExportGeometryData);

const BossTable kBosses{Boss(kExportPortBoss, kGraphicsPortBoss,
                             {{IID_IOUTPUTPORT, Host("ReferenceTaker")},
                              {IID_IEXPORTPREFERENCES, Host("ExportPreferencesData")},
                              {IID_IEXPORTGEOMETRY, Host("ExportGeometryData")}}),
                        Boss(kBrokenPrinterBoss, kPrintPortBoss, {{IID_IPRINTOUTPUT, Host("BrokenOutput")}})};

/// Until the end of the scope every font has the traits that the test gives it, and the generator only notes its calls.
class [[nodiscard]] OtherFontEngine {
public:
    OtherFontEngine()
    {
        const auto answerTraits = [](EngineObject*) { return sTraits; };
        Replace(&GYFontDictProcs::GetTraits, answerTraits);
        Replace(&GYFontDictProcsV2::GetTraits, answerTraits);
        Replace(&GYPSFontGeneratorProcs::StreamProcSet,
                [](GYProcSet kind, EngineObject*) { sCalls += fmt::format("procset {}, ", int(kind)); });
        Replace(&GYPSFontGeneratorProcs::StreamFont, [](EngineObject*, EngineObject*) { sCalls += "whole, "; });
        Replace(&GYPSFontGeneratorProcs::NewPSFontGenerator,
                [](EngineObject*, EngineObject*, const std::string&, bool) {
                    sCalls += "no generator, ";
                    return Ref<EngineObject>();
                });
    }
    ~OtherFontEngine()
    {
        for (const auto& [owner, row] : fReplaced)
            Binder::Instance().Register(owner, row);
    }

    static inline GYFontTraits sTraits;
    static inline std::string sCalls;

private:
    template <class Procs, class Proc, class Body>
    void Replace(Proc Procs::*member, Body body)
    {
        Proc proc = Procs().*member;
        proc.row.address = Binder::Instance().Find(Procs::kName, proc.row.method, proc.row.exportedName);
        fReplaced.emplace_back(Procs::kName, proc.row);
        Serve(proc, body);
        Binder::Instance().Register(Procs::kName, proc.row);
        // Makes the plug-in look its tables up again.
        const WithheldProcedure moment(proc.row.exportedName);
    }

    std::vector<std::pair<const char*, NEXProcRow>> fReplaced;
};

class PrintRoads : public HostTest {
protected:
    UIDRef Place(std::string_view comments = {}, std::string_view tail = {})
    {
        const std::string eps = MakeEPS("0 0 9 9 rectfill % artwork", "0 0 30 20", comments) + std::string(tail);
        const auto stream = StreamUtil::CreateFileStreamRead(PWFile(fFolder.Write("art.eps", eps)));
        return PlaceStream(stream, fDocument->GetPage(1), {}, Vq::kSuppressUI);
    }

    std::string Job(const PrintSettings& settings) const
    {
        PrintDocument(*fDocument, settings, PWFile(fFolder.Path("job.ps")));
        return ReadFile(fFolder.Path("job.ps"));
    }

    const std::unique_ptr<Document> fDocument = Document::New();
};

TEST_F(PrintRoads, AnExportThatOmitsEPSGetsTheReferenceInsteadOfTheDrawing)
{
    Place();
    for (const bool omits : {true, false}) {
        const auto target = MakeRef<DisplayListPort>();
        const auto port = NewGraphicsPort(*target, DrawPreset::kHighQuality, kExportPortBoss);
        SetData<IExportPreferences>(port, {.omitsEPS = omits});
        SetData<IExportGeometry>(port, XoMatrix::Translation(5, 0));
        DrawPage(fDocument->GetPage(1), port, DrawPreset::kHighQuality);

        const auto* taker = static_cast<ReferenceTaker*>(InterfacePtr<IOutputPort>(port).get());
        EXPECT_EQ(taker->record.omit, omits);
        EXPECT_EQ(taker->record.fileName, omits ? fFolder.Path("art.eps") : "");
        EXPECT_EQ(taker->place, (omits ? XoRect{5, 0, 35, 20} : XoRect()));
    }
}

// The engine's paint of an EPS is played as artwork by a port that takes no PostScript, while the item's client lives:
// a display list keeps what the client drew then, not the client, which would read the file again later.
TEST_F(PrintRoads, AnExportThatTakesNoPostScriptGetsTheArtworkOfTheEPSPaint)
{
    Place();
    for (const bool records : {false, true}) {
        Picture picture{30, 20, std::vector<uint8_t>(30 * 20 * 3, 0xFF)};
        const auto raster =
            MakeRef<RasterPort>(Image::Over({ColorSpace::RGB(), {0, 0, 30, 20}}, picture.rgb.data(), 30 * 3, {}));
        const auto list = MakeRef<DisplayListPort>();
        Port& target = records ? static_cast<Port&>(*list) : *raster;
        const auto port = NewGraphicsPort(target, DrawPreset::kCompositePrint, kExportPortBoss);
        ASSERT_TRUE(DrawPage(fDocument->GetPage(1), port, DrawPreset::kCompositePrint));
        if (records) {
            fFolder.Write("art.eps", MakeEPS("20 0 9 9 rectfill", "0 0 30 20"));
            ASSERT_TRUE(list->GetDisplayList()->Play(*raster));
        }
        raster->Flush();

        EXPECT_TRUE(IsNear(picture.At(4, 15), kBlackPixel)) << records;
        EXPECT_TRUE(IsNear(picture.At(24, 15), kWhitePixel)) << records;
    }
}

TEST_F(PrintRoads, AFailedWriteEndsTheItemAndSetsTheError)
{
    using enum PrintSelector;
    Place();
    for (const PortKind kind : {PortKind::kOrdinary, PortKind::kEnginePrinter}) {
        JobState job{PostScriptWriter(PWFile(fFolder.Path("job.ps")))};
        const auto target = MakeRef<PostScriptPort>(job);
        const auto port = NewGraphicsPort(*target, DrawPreset::kCompositePrint, kBrokenPrinterBoss);
        InterfacePtr<IEnginePortAccess>(port)->Attach(target.get(), kind);
        DrawPage(fDocument->GetPage(1), port, DrawPreset::kCompositePrint);

        EXPECT_THAT(static_cast<BrokenOutput*>(InterfacePtr<IPrintOutput>(port).get())->calls,
                    ElementsAre(kBeginItem, kWriteData, kEndItem));
        EXPECT_EQ(TakeErrorMessage(), "EPS Print: " + fFolder.Path("art.eps") + ": Error writing file");
    }
}

TEST_F(PrintRoads, APrinterWithoutPostScriptGetsTheDrawing)
{
    Place();
    EXPECT_THAT(Job({}), HasSubstr("% artwork"));
    EXPECT_THAT(Job({.takesPostScript = false}), AllOf(Not(HasSubstr("% artwork")), HasSubstr("fill grestore")));
}

TEST_F(PrintRoads, TheSettingsChooseWhichFontsAreDownloaded)
{
    using enum PrintSettings::FontDownload;
    Place("%%DocumentNeededResources: font Courier\n");
    const PWFile listing(fFolder.Write("printer.ppd", "*Font Courier/Typewriter: Standard \"(1.0)\" Standard ROM\n"));
    const std::pair<PrintSettings, bool> cases[] = {
        {{.fontDownload = kNone}, false},
        {{.fontDownload = kNonRomanOnly}, false},
        {{.fontDownload = kComplete}, true},
        {{.fontDownload = kComplete, .printerDescription = listing}, false},
        {{.fontDownload = kComplete, .downloadsPrinterFonts = true, .printerDescription = listing}, true}};
    for (const auto& [settings, isDownloaded] : cases)
        EXPECT_EQ(Job(settings).find("definefont") != std::string::npos, isDownloaded);
}

TEST_F(PrintRoads, AFontsTraitsChooseHowItIsDownloadedAndAFailedOneIsStillEnded)
{
    using enum GYTechnology;
    Place("%%DocumentNeededResources: font NimbusSans-Bold\n%%+ font NimbusSans-Italic\n");
    const OtherFontEngine engine;
    const struct {
        GYFontTraits traits;
        std::string calls;
        size_t fonts;
        bool fails;
    } cases[] = {{{}, "procset 0, no generator, no generator, ", 2, true},
                 {{.designAxes = 2}, "procset 0, whole, whole, ", 2, false},
                 {{.technology = kTrueType, .designAxes = 2}, "procset 0, ", 2, true},
                 {{.technology = kCID, .isCFF = true, .designAxes = 2}, "procset 0, ", 2, true},
                 {{.technology = kComposite, .status = GYFontStatus::kSynthetic, .designAxes = 2},
                  "procset 4, procset 1, whole, whole, ",
                  2,
                  false},
                 {{.status = GYFontStatus::kPrinterOnly}, "", 0, false},
                 {{.permissions = 0}, "", 0, false}};
    for (const auto& [traits, calls, fonts, fails] : cases) {
        OtherFontEngine::sTraits = traits;
        const std::string job = Job({.languageLevel = PrintSettings::LanguageLevel::kLevel2,
                                     .destination = PrintSettings::Destination::kPortableFile,
                                     .fontDownload = PrintSettings::FontDownload::kComplete});
        EXPECT_EQ(std::exchange(OtherFontEngine::sCalls, {}), calls);
        EXPECT_EQ(CountOf(job, "%%EndResource"), fonts) << calls;
        EXPECT_THAT(job, HasSubstr("% artwork"));
        EXPECT_EQ(TakeErrorMessage().ends_with("Font downloading failed! [NimbusSans-Bold]"), fails) << calls;
    }
}

TEST_F(PrintRoads, AnEmbeddedDCSPrintsItsPlatesWithoutItsFile)
{
    const UIDRef item = Place("%%PlateFile: (Cyan) EPS #500 13\n", std::string(500, '\n'));
    std::string file = ReadFile(fFolder.Path("art.eps"));
    fFolder.Write("art.eps", file.replace(500, 13, "% cyan plate\n"));
    const UID link = UtilsBoss::QueryUtils<ILinkUtils>()->FindLink(item);
    ASSERT_EQ(InterfacePtr<ILinkFacade>(fDocument->GetRoot())->Embed(link), kSuccess);
    std::remove(fFolder.Path("art.eps").c_str());
    EXPECT_THAT(Job({.separation = PrintSettings::Separation::kPlates, .plateName = "Process Cyan"}),
                AllOf(HasSubstr("% cyan plate"), Not(HasSubstr("% artwork"))));
}

TEST_F(PrintRoads, AStoredProcessColorIsAnnouncedWithinTheRangeOfItsBytes)
{
    const InterfacePtr<ICommand> prefer = CmdUtils::CreateCommand(kSetEPSPrefsCmdBoss);
    InterfacePtr<IEPSPrefsCmdData>(prefer)->SetImportOption1(kEPSReadInkColors);
    ASSERT_EQ(CmdUtils::ProcessCommand(prefer), kSuccess);
    const struct {
        std::string_view stored;
        std::string_view announced;
    } cases[] = {
        {"1.5 -0.2 0.5 1e999", "1 0 0.502 1"},
        {"-1e999 2 0 0.25", "0 1 0 0.251"},
    };
    for (const auto& [stored, announced] : cases) {
        Place(fmt::format("%%CMYKProcessColor: {} (Leaf)\n", stored));
        fDocument->SaveAs(PWFile(fFolder.Path("inks.pwd")));
        const std::unique_ptr<Document> reopened = Document::Open(PWFile(fFolder.Path("inks.pwd")));
        PrintDocument(*reopened, {}, PWFile(fFolder.Path("job.ps")));
        const std::string job = ReadFile(fFolder.Path("job.ps"));
        EXPECT_THAT(job.substr(job.rfind("%%Trailer")),
                    HasSubstr(fmt::format("%%CMYKProcessColor: {} (Leaf)\n", announced)))
            << stored;
    }
}

TEST_F(PrintRoads, ProcessColorsAreReadOnlyWhenInkColorsAreAskedForAndTheJobDeclaresThem)
{
    const std::string_view comments = "%%CMYKProcessColor: 1 0 0.5 0 (Leaf)\n";
    const auto trailer = [this] {
        const std::string job = Job({});
        return job.substr(job.rfind("%%Trailer"));
    };
    Place(comments);
    EXPECT_THAT(trailer(), Not(HasSubstr("Leaf")));

    Prefer(&IEPSPrefsCmdData::SetImportOption1, kEPSReadInkColors);
    const UIDRef item = Place(comments);
    EXPECT_TRUE(UtilsBoss::QueryUtils<ISwatchUtils>()->FindSwatch(item.GetDataBase(), XoString::Plain("Leaf")));
    EXPECT_THAT(trailer(), HasSubstr("%%CMYKProcessColor: 1 0 0.502 0 (Leaf)\n"));
}

TEST_F(PrintRoads, AFileIsFoundUnderItsNameInTheOtherEncoding)
{
    const RunningBinder binder;
    fFolder.Write("caf\xE9", "");
    fFolder.Write("na\x95ve", "");
    EXPECT_TRUE(OpiHostFileExists(fFolder.Path("caf\x8E").c_str()));
    EXPECT_TRUE(OpiHostFileExists(fFolder.Path("na\xEFve").c_str()));
    EXPECT_FALSE(OpiHostFileExists(fFolder.Path("cafe").c_str()));
}

TEST(OpiHost, DecidesByItsModes)
{
    using enum OpiReplacementMode;
    using enum OpiMissingFileMode;
    const struct {
        OpiHostData host;
        uint32_t proxy;
        const char* path;
        bool replace;
        OpiCode code = kOpiNoError;
    } cases[] = {{{}, kOpiPossibleProxy, "a", true},
                 {{.replacementMode = kUnlessOriginalMayBePresent}, kOpiPossibleProxy, "a", false},
                 {{.replacementMode = kUnlessOriginalMayBePresent}, kOpiKnownProxy, "a", true},
                 {{.replacementMode = kWithoutProxy}, kOpiKnownProxy, "a", false},
                 {{}, kOpiNoProxy, "", false},
                 {{.replaceWhenMissing = true}, kOpiNoProxy, "", true},
                 {{.missingFileMode = kFatalWithoutProxy}, kOpiKnownProxy, "", false},
                 {{.missingFileMode = kFatalWithoutProxy}, kOpiNoProxy, "", true, kOpiMissingFileError},
                 {{.missingFileMode = kFatal}, kOpiKnownProxy, "", true, kOpiMissingFileError}};
    for (auto test : cases) {
        OpiImageFileRecord file{.resolvedPath = OpiPath(test.path), .decisionFlags = kOpiMissingFatal};
        OpiPlacedImageRecord placed{.file = &file, .proxyFlags = test.proxy};
        EXPECT_EQ(OpiHostDecideReplacements(&test.host, &file, &placed), test.code);
        EXPECT_EQ(placed.replace, test.replace);
    }
}

} // namespace
