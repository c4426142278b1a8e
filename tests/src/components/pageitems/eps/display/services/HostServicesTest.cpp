// What the shapes ask of a host that has windows, exporters and colour management. This program adds those services
// to the stand-in, and they note each call.
#include "components/pageitems/eps/display/EPSDisplayInfo.h"
#include "host/core/BossTable.h"
#include "host/document/Document.h"
#include "host/document/placing/Placing.h"
#include "host/graphics/MultiplexPort.h"
#include "host/graphics/drawing/PageDrawing.h"
#include "sdk/drawing/ExportServices.h"
#include "sdk/drawing/IDrawManager.h"
#include "sdk/drawing/IShape.h"
#include "sdk/drawing/PortInterfaces.h"
#include "sdk/drawing/ViewServices.h"
#include "sdk/streams/StreamUtil.h"
#include "tests/support/HostTest.h"
#include "tests/support/SampleEPS.h"

namespace {

using enum DisplayLevel;

constexpr ClassID kExportPortBoss{kDrawingPrefix + 0xF0};
constexpr ClassID kViewBoss{kDrawingPrefix + 0xF1};

struct Preferences {
    bool colorManagementIsOff = false;
    bool showsOverprint = false;
    bool defersGraphics = false;
    bool neverReducesGraphics = false;
} gPreferences;

// One log for all services and for the target port, so that it shows the order of calls between
// them.
std::string gCalls;

void Note(std::string_view call)
{
    // Puts one space between entries and none in front, so that expected logs can be written as
    // plain strings: "<play>" and then "shape" give "<play> shape".
    gCalls += (gCalls.empty() ? "" : " ") + std::string(call);
}

struct ColorManagement : CXoUnknown<IColorManagementUtils> {
    using CXoUnknown::CXoUnknown;
    bool IsOff() const override { return gPreferences.colorManagementIsOff; }
    void BeginItem(const UIDRef&, NEXContainerHandle) override { Note("<colours>"); }
    void EndItem() override { Note("</colours>"); }
};

struct ListImageCache : CXoUnknown<IDisplayListImageCache> {
    using CXoUnknown::CXoUnknown;
    // The handles are not noted, so the log tells when a list is installed or let go but not which
    // list it was.
    void Install(NEXContainerHandle, const UIDRef&) override { Note("install"); }
    void Deinstall(NEXContainerHandle) override { Note("deinstall"); }
};

struct PlaybackObserver : CXoUnknown<IPlaybackObserver> {
    using CXoUnknown::CXoUnknown;
    void BeginPlayback(const UIDRef&, GraphicsData*) override { Note("<play>"); }
    void EndPlayback() override { Note("</play>"); }
};

struct FontSetRegistry : CXoUnknown<IFontSetRegistry> {
    using CXoUnknown::CXoUnknown;
    // Tells a null font set from a real one. An expected "fonts" therefore also proves that a set
    // was passed.
    void Publish(NEXContainerHandle fontSet) override { Note(fontSet ? "fonts" : "no-fonts"); }
};

struct Exporter : CXoUnknown<IOutputPort> {
    using CXoUnknown::CXoUnknown;
    void BeginItem(const UIDRef&) override { Note("<item>"); }
    // The role becomes part of the entry, so a test that expects "</PlacedGraphic>" also checks
    // how the item was labelled.
    void EndItem(const UIDRef&, const char* role) override { Note(std::string("</") + role + '>'); }
    void WriteOPIReference(NEXContainerHandle, const XoRect&, const XoMatrix&) override { Note("reference"); }
};

struct StructureTagger : CXoUnknown<IStructureTagUtils> {
    using CXoUnknown::CXoUnknown;
    void BeginTag(IGraphicsPort*, UID, uint32_t) override { Note("<tag>"); }
    void EndTag(IGraphicsPort*, UID, uint32_t) override { Note("</tag>"); }
};

struct RasterExport : CXoUnknown<IRasterExportUtils> {
    struct Installer : GroupInstaller {
        // Noted on destruction, so the log shows how long the caller keeps the installer: what is
        // painted before "</group>" is painted while the group is registered.
        ~Installer() override { Note("</group>"); }
        void Register(const char* name, void*, const RecordProcs&) override { Note(std::string("<group>") + name); }
        NEXContainerHandle GetDescription() const override { return nullptr; }
    };

    using CXoUnknown::CXoUnknown;
    std::unique_ptr<GroupInstaller> NewGroupInstaller() override { return std::make_unique<Installer>(); }
    // Accepts just those ports that have the exporter interface. A plain port that rasterizes gets
    // no group, which one of the tests below relies on.
    bool AcceptsGroups(const IGraphicsPort* port) const override { return HasInterface(port, IID_IOUTPUTPORT); }
    NEXContainerHandle GetRasterColorSpace(const UIDRef&) const override { return nullptr; }
};

struct View : CXoUnknown<IView> {
    using CXoUnknown::CXoUnknown;
    bool RefinesDrawing() const override { return true; }
    bool ShowsOverprint() const override { return gPreferences.showsOverprint; }
};

struct DeferredDrawing : CXoUnknown<IDeferredDrawing> {
    using CXoUnknown::CXoUnknown;
    void Defer(const UIDRef&) override { Note("deferred"); }
    void NoteReduced(const UIDRef&) override { Note("reduced"); }
};

struct DeferringPreference : CXoUnknown<IDeferredDrawingPreferences> {
    using CXoUnknown::CXoUnknown;
    bool DefersGraphics() const override { return gPreferences.defersGraphics; }
};

struct ReducingPreference : CXoUnknown<IDisplayPreferences> {
    using CXoUnknown::CXoUnknown;
    bool NeverReducesGraphics() const override { return gPreferences.neverReducesGraphics; }
};

// These names are the ones that Host() is given in the table below, and the two have to match.
HOST_IMPLEMENTATION(ColorManagement);
HOST_IMPLEMENTATION(ListImageCache);
HOST_IMPLEMENTATION(PlaybackObserver);
HOST_IMPLEMENTATION(FontSetRegistry);
HOST_IMPLEMENTATION(Exporter);
HOST_IMPLEMENTATION(StructureTagger);
HOST_IMPLEMENTATION(RasterExport);
HOST_IMPLEMENTATION(View);
HOST_IMPLEMENTATION(DeferredDrawing);
HOST_IMPLEMENTATION(DeferringPreference);
HOST_IMPLEMENTATION(ReducingPreference);

// Nothing reads this constant; constructing it at program start is what adds the services. AddTo
// extends a class the host already has, while Boss makes a new one. The export port builds on the
// ordinary graphics port and differs from it by the exporter interface.
const BossTable kBosses{AddTo(kUtilsBoss, {{IID_ICOLORMANAGEMENTUTILS, Host("ColorManagement")},
                                           {IID_ISTRUCTURETAGUTILS, Host("StructureTagger")},
                                           {IID_IRASTEREXPORTUTILS, Host("RasterExport")}}),
                        AddTo(kSessionBoss, {{IID_IDISPLAYLISTIMAGECACHE, Host("ListImageCache")},
                                             {IID_IFONTSETREGISTRY, Host("FontSetRegistry")}}),
                        AddTo(kSessionWorkspaceBoss, {{IID_IDEFERREDDRAWINGPREFERENCES, Host("DeferringPreference")},
                                                      {IID_IDISPLAYPREFERENCES, Host("ReducingPreference")}}),
                        AddTo(kApplicationBoss, {{IID_IPLAYBACKOBSERVER, Host("PlaybackObserver")}}),
                        Boss(kExportPortBoss, kGraphicsPortBoss, {{IID_IOUTPUTPORT, Host("Exporter")}}),
                        Boss(kViewBoss, {{IID_IVIEW, Host("View")}, {IID_IDEFERREDDRAWING, Host("DeferredDrawing")}})};

// The end of the line for painting. "shape" in a log means that the data was drawn, "image" that
// the proxy was, since the test art is a single filled rectangle.
struct NotingPort : MultiplexPort {
    void PaintShape(const Shape&, const Brush&) override { Note("shape"); }
    void PaintImage(const Ref<Image>&, const TDXMatrix&, const Compositing&) override { Note("image"); }
};

// Describes one drawing by how it differs from a plain high resolution drawing at full size. An
// empty port class or option stands for none.
struct Drawing {
    DisplayLevel level = kHighResolution;
    ClassID portBoss = {};
    PortOption option = {};
    int32_t flags = 0;
    float zoom = 1;
    Preferences preferences = {};
};

class HostServices : public HostTest {
protected:
    /// Places an EPS of one shape, and empties its cache.
    void Place(std::string_view comments = {})
    {
        // Set before the import, so that the preferences of an earlier test do not influence it.
        gPreferences = {};
        const PWFile file(fFolder.Write("art.eps", MakeEPS("0 0 50 50 rectfill", "0 0 100 100", comments)));
        fItem = PlaceStream(StreamUtil::CreateFileStreamRead(file), fDocument->GetPage(1), {}, Vq::kSuppressUI);
        // The import may have recorded a list already. Without this step the first drawing of a
        // test could play that list instead of recording its own.
        InterfacePtr<IEPSDisplayInfo>(fItem)->SetDisplayListPort(nullptr);
    }

    /// The calls that one drawing into a view makes.
    std::string Draw(const Drawing& drawing) const
    {
        gPreferences = drawing.preferences;
        // Drops what was noted during the import or by an earlier drawing. The log is not cleared
        // afterwards, so calls made after Draw returns are added to it.
        gCalls.clear();
        const auto target = MakeRef<NotingPort>();
        // The zoom is set on the target before the port is made on top of it, as the scale of a
        // view would be.
        target->Scale(drawing.zoom, drawing.zoom);
        const auto port = NewGraphicsPort(*target, DrawPreset::kHighQuality, drawing.portBoss);
        if (drawing.option)
            InterfacePtr<IPortAttributes>(port)->SetOption(drawing.option, 1);
        const auto manager = CreateObject<IDrawManager>(kDrawManagerBoss);
        const auto view = CreateObject<IView>(kViewBoss);
        GraphicsData data(port, {drawing.level, drawing.level}, manager, view);
        manager->DrawPage(fDocument->GetPage(1), &data, drawing.flags);
        return gCalls;
    }

    // The two usual courses of a drawing. Playing alone happens inside one pair of colour calls;
    // recording has a pair of its own before that, with no shape in it because nothing reaches the
    // target yet.
    const std::string kPlayed = "<colours> <play> shape </play> </colours>";
    const std::string kRecordedAndPlayed = "<colours> </colours> " + kPlayed;
    const std::unique_ptr<Document> fDocument = Document::New();
    UIDRef fItem;
};

TEST_F(HostServices, AListHasTheImageCacheForAsLongAsItIsKept)
{
    Place();
    // The first drawing records a list and installs the cache for it, and the second just plays
    // that list without touching the cache.
    EXPECT_EQ(Draw({}), "install " + kRecordedAndPlayed);
    EXPECT_EQ(Draw({}), kPlayed);
    // A list that is recorded in its place lets the cache go.
    EXPECT_EQ(Draw({.option = kRetainedDrawingOption}), "deinstall " + kRecordedAndPlayed);
    // An ordinary list replaces the retained one. Its install is noted before the deinstall, so
    // the new list is set up before the old one is let go.
    EXPECT_EQ(Draw({}), "install deinstall " + kRecordedAndPlayed);
    // The reset below happens outside Draw, so the log is emptied by hand to leave just what the
    // reset causes.
    gCalls.clear();
    InterfacePtr<IEPSDisplayInfo>(fItem)->SetDisplayListPort(nullptr);
    EXPECT_EQ(gCalls, "deinstall");
    // With no earlier list to replace there is no deinstall, and a retained list is recorded
    // without an install.
    EXPECT_EQ(Draw({.option = kRetainedDrawingOption}), kRecordedAndPlayed);
}

TEST_F(HostServices, AnExporterLearnsOfTheItemOnceForEachDrawingAndOfItsFonts)
{
    // The comment names a font, which gives the item something to publish to the exporter.
    Place("%%DocumentNeededResources: font Courier\n");
    // In the first drawing the item calls surround the recording and are not repeated for the
    // playback. When the list is already there, as in the second drawing, they surround the
    // playback. Either way the exporter hears of the item once, but the fonts are published before
    // both the recording and the playback.
    EXPECT_EQ(Draw({.portBoss = kExportPortBoss}),
              "install fonts <colours> <item> </PlacedGraphic> </colours> fonts " + kPlayed);
    EXPECT_EQ(Draw({.portBoss = kExportPortBoss}),
              "fonts <colours> <item> <play> shape </play> </PlacedGraphic> </colours>");
    // Rasterizing paints the shape without playing a list, so there are no play calls. The
    // exporter gets a named group around the shape instead of the item calls, and the plain port
    // in the next check gets neither.
    EXPECT_EQ(Draw({.portBoss = kExportPortBoss, .option = kRasterizeOption}),
              "<colours> fonts </colours> <group>Info shape </group>");
    EXPECT_EQ(Draw({.option = kRasterizeOption}), "<colours> </colours> shape");
    EXPECT_EQ(Draw({.level = kProxy, .option = kTagStructureOption}), "<tag> image </tag>");
}

TEST_F(HostServices, AViewShowsTheProxyWhereThatWillDo)
{
    Place();
    // Leaves a list behind, so that none of the cases below has to record and their logs show just
    // the choice between list and proxy.
    Draw({});
    // The limit for reducing lies between a zoom of 0.39 and 0.41. Below it the proxy is drawn and
    // then noted as reduced, unless the preference forbids it or the view shows overprint, which
    // also overrides the proxy level. Deferring needs both the preference and the kPatientUser
    // flag: with the preference alone the list is played.
    const std::pair<Drawing, std::string> cases[] = {
        {{.zoom = 0.39f}, "image reduced"},
        {{.zoom = 0.41f}, kPlayed},
        {{.zoom = 0.39f, .preferences = {.neverReducesGraphics = true}}, kPlayed},
        {{.zoom = 0.39f, .preferences = {.showsOverprint = true}}, kPlayed},
        {{.level = kProxy}, "image"},
        {{.level = kProxy, .preferences = {.showsOverprint = true}}, kPlayed},
        {{.flags = IShape::kDynamic}, "image"},
        {{.flags = IShape::kPatientUser, .preferences = {.defersGraphics = true}}, "image deferred"},
        {{.preferences = {.defersGraphics = true}}, kPlayed},
    };
    for (size_t index = 0; index < std::size(cases); ++index)
        EXPECT_EQ(Draw(cases[index].first), cases[index].second) << index;
}

TEST_F(HostServices, CustomColoursOfThePlateAwareProcSetAreRecordedAgainForPlates)
{
    Place("%%DocumentSuppliedResources: procset Kelvo_TDX_Core 2.0 0\n%%DocumentCustomColors: (Gold)\n"
          "%%CMYKCustomColor: 0 0.2 1 0 (Gold)\n");
    // Records a list without the ink option. The first drawing for plates has to replace it, and
    // the second finds a list that already suits plates and plays it.
    Draw({});
    EXPECT_EQ(Draw({.option = kInkOutputOption}), "install deinstall " + kRecordedAndPlayed);
    EXPECT_EQ(Draw({.option = kInkOutputOption}), kPlayed);
}

TEST_F(HostServices, NoListCountsAsCurrentWhileColourManagementIsOff)
{
    Place();
    for (const bool isOff : {false, true}) {
        Draw({.preferences = {.colorManagementIsOff = isOff}});
        // Draw leaves the preferences as it set them, so the question is asked under the same
        // setting that the list was drawn with. With colour management on the fresh list is
        // current; with it off even a list from the drawing just made counts as out of date.
        EXPECT_EQ(EPSDisplayInfo::From(InterfacePtr<IEPSDisplayInfo>(fItem)).NeedsRebuild(), isOff);
    }
}

} // namespace
