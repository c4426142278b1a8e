/*
 * Writes small EPS samples to files, imports them through the host, and checks the resulting page
 * item, its preview image, the error code and the alerts. Preferences are set before an import
 * because they steer it, and results are read back through the item's interfaces. ProxyOf
 * condenses the preview image into one comparable value for the size and fallback checks. Errors,
 * alerts and storage capacity live outside the document, so they are cleared or restored where a
 * later step would see them.
 */
#include "components/pageitems/eps/display/IEPSDisplayInfo.h"
#include "components/pageitems/eps/import/IEPSPrefsCmdData.h"
#include "components/pageitems/eps/import/IImportEPSCmdData.h"
#include "components/pageitems/eps/model/EPSErrorID.h"
#include "enginebinding/CTDXDisplayList.h"
#include "host/document/Document.h"
#include "host/document/placing/Placing.h"
#include "host/graphics/drawing/PageDrawing.h"
#include "host/postscript/ParserStatistics.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/engine/XoNEXClientStream.h"
#include "sdk/images/IImageAttributes.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/links/ILink.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/session/ISession.h"
#include "sdk/session/Platform.h"
#include "sdk/streams/StreamUtil.h"
#include "sdk/support/ScopeExit.h"
#include "sdk/swatches/ISwatchUtils.h"
#include "tests/support/EPSPreferences.h"
#include "tests/support/HostTest.h"
#include "tests/support/RawBytes.h"
#include "tests/support/SampleEPS.h"
#include "tests/support/SampleTIFF.h"

#include <filesystem>
#include <functional>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr const char* kSquare = "0 0 10 10 rectfill";

// The default value is also the answer for an item without a preview image, so a case that leaves
// its proxy out expects none.
struct Proxy {
    int32_t width = 0;
    int32_t height = 0;
    int32_t resolution = 0;
    ProxyOrigin origin = ProxyOrigin::kUnknown;

    bool operator==(const Proxy&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failed comparison.
void PrintTo(const Proxy& proxy, std::ostream* out)
{
    *out << proxy.width << " x " << proxy.height << " at " << proxy.resolution << " from " << int(proxy.origin);
}

Proxy ProxyOf(const UIDRef& item)
{
    const InterfacePtr<IImageAttributes> image(GetItemImage(item));
    if (!image)
        return {};
    // The division is in whole numbers and drops the fraction, so 30.4 pixels per inch reads as
    // 30.
    return {image->Get(ImageTag::kWidth), image->Get(ImageTag::kHeight),
            image->Get(ImageTag::kXResolution) / kImageResolutionUnit, image->Get<ProxyOrigin>(ImageTag::kProxyOrigin)};
}

class ImportEPS : public HostTest {
protected:
    IDataBase* DataBase() const { return fDocument->GetDataBase(); }

    // The counter gives 1.eps, 2.eps and so on, so a new sample does not overwrite one that an
    // earlier stream or link still uses.
    InterfacePtr<IXoStream> NewFile(const std::string& bytes)
    {
        return StreamUtil::CreateFileStreamRead(PWFile(fFolder.Write(std::to_string(++fFiles) + ".eps", bytes)));
    }

    UIDRef Place(const std::string& eps, Vq::UIFlags uiFlags = Vq::kFullUI)
    {
        return PlaceStream(NewFile(eps), fDocument->GetPage(1), {}, uiFlags);
    }

    UIDRef Swatch(const char* name) const
    {
        return {DataBase(), UtilsBoss::QueryUtils<ISwatchUtils>()->FindSwatch(DataBase(), name)};
    }

    // Tests that save put the reopened document here, which destroys the old one. UIDRefs taken
    // before that name the old database and must be rebuilt from their UIDs.
    std::unique_ptr<Document> fDocument = Document::New();
    int fFiles = 0;
};

TEST_F(ImportEPS, PreferencesTakeOnlyTheirOwnValuesAndZeroChangesNothing)
{
    const auto preferences = QuerySessionPreferences<IEPSPreferences>();
    Prefer(&IEPSPrefsCmdData::SetImportOption3, kEPSReadOPILinks);
    // This value belongs to option 3, which takes it and reads 7 below, while option 4 must still
    // read 10.
    Prefer(&IEPSPrefsCmdData::SetImportOption4, kEPSReadOPILinks);
    Prefer(&IEPSPrefsCmdData::SetPlaceMode, kEPSPlaceAsPieces);
    Prefer(&IEPSPrefsCmdData::SetProxyMode, EPSPreference(14));
    // 144 goes first so that there is a value to lose: zero, a negative, infinity or NaN would
    // replace it if the setter accepted them.
    for (const XoReal resolution : {144.0, 0.0, -1.0, HUGE_VAL, std::nan("")})
        Prefer(&IEPSPrefsCmdData::SetProxyResolution, resolution);

    EXPECT_THAT(
        (std::array{preferences->GetPlaceMode(), preferences->GetImportOption1(), preferences->GetImportOption2(),
                    preferences->GetImportOption3(), preferences->GetImportOption4(), preferences->GetProxyMode()}),
        ElementsAre(1, 4, 5, 7, 10, 12));
    EXPECT_EQ(preferences->GetProxyResolution(), 144);
}

TEST_F(ImportEPS, TheProviderKnowsItsFilesByNameAndByContent)
{
    const auto provider = CreateObject<IImportProvider>(kEPSPlaceProviderBoss);
    // Case does not matter but a real extension does: a.ePs is taken, a bare eps without a dot is
    // not.
    for (const auto& [name, ability] : {std::pair("a.ePs", 2), {"a.xog", 2}, {"a.emf", 2}, {"a.pic", 0}, {"eps", 0}})
        EXPECT_EQ(provider->CanImportThisFile(PWFile(name)), ability) << name;
    EXPECT_EQ(provider->GetExtension(1, 1), "PIC");
    EXPECT_EQ(provider->GetExtension(2, 1), "");
    EXPECT_EQ(provider->GetFormatName(2), "Windows Meta Files");

    const auto lastSignOfLife = MainThreadTimer::GetTimestamp();
    EXPECT_EQ(provider->CanImportThisStream(NewFile("%PDF-1.4")), 0);
    EXPECT_GT(MainThreadTimer::GetTimestamp(), lastSignOfLife);
    EXPECT_EQ(provider->CanImportThisStream(StreamUtil::CreateFileStreamWrite(PWFile(fFolder.Path("out")))), 0);
    // The first two samples end right after their signature, so the check must cope with a file
    // shorter than the header it looks for.
    for (const char* start :
         {"%!", "\xC5\xD0\xD3\xC6", "%!PS\n%%Pages: 3\n%%Creator: A name of well over twenty bytes\n"})
        EXPECT_EQ(provider->CanImportThisStream(NewFile(start)), 2) << start;
    // Index 2 was Windows Meta Files above. The name depends on what the provider examined in
    // between, so the order of these checks matters.
    EXPECT_EQ(provider->GetFormatName(2), "EPS");
}

TEST_F(ImportEPS, ARenderedProxyFollowsTheBoxAndTheResolutionWithinItsBudget)
{
    // At 72 pixels per inch a box of 100 by 50 points gives as many pixels, and 144 doubles them.
    // Large boxes lose resolution instead: 422 pixels over 1000 points is 30.4 per inch, read as
    // 30, and 522 over 29309 is 1.28, read as 1. A box without area still gets one pixel.
    const std::tuple<const char*, XoReal, Proxy> cases[] = {
        {"10 20 110 70", 72, {100, 50, 72}},  {"0 0 1000 1000", 72, {422, 422, 30}},
        {"0 0 100 50", 144, {200, 100, 144}}, {"0 0 29309 29309", 72, {522, 522, 1}},
        {"5 5 5 5", 72, {1, 1, 72}},          {"0 0 0 0", 72, {1, 1, 72}},
    };
    for (auto [box, resolution, expected] : cases) {
        Prefer(&IEPSPrefsCmdData::SetProxyResolution, resolution);
        expected.origin = ProxyOrigin::kRendered;
        EXPECT_EQ(ProxyOf(Place(MakeEPS(kSquare, box))), expected) << box << TakeErrorMessage();
    }
}

TEST_F(ImportEPS, ATIFFPreviewIsLoweredWhenLargeAndPassedOverWhenDamaged)
{
    const auto proxyWith = [&](const std::string& tiff) {
        return ProxyOf(Place(WithDOSHeader(MakeEPS(kSquare), tiff)));
    };
    const std::string small = SampleTIFF().Bytes();
    EXPECT_EQ(proxyWith(small), (Proxy{101, 67, 300, ProxyOrigin::kEmbeddedPreview}));
    // Halving both size and resolution keeps the physical size: 1000 pixels at 300 per inch are as
    // long as 500 at 150.
    EXPECT_EQ(proxyWith(SampleTIFF{.width = 1000, .height = 800}.Bytes()),
              (Proxy{500, 400, 150, ProxyOrigin::kEmbeddedPreview}));
    // However strongly the width is reduced, at least one row must remain.
    EXPECT_EQ(proxyWith(SampleTIFF{.width = 600000, .height = 2}.Bytes()).height, 1);

    const Proxy rendered{100, 100, 72, ProxyOrigin::kRendered};
    EXPECT_EQ(proxyWith("GIF89a"), rendered);
    EXPECT_EQ(proxyWith(small.substr(0, 8)), rendered);
    // Bytes 24 to 27 of the DOS header hold the length of the TIFF part. Added to its offset in 32
    // bits, 0xFFFFFFF0 wraps to a small number, so a bounds check on that sum would let it
    // through.
    EXPECT_EQ(ProxyOf(Place(WithDOSHeader(MakeEPS(kSquare), small).replace(24, 4, Raw(0xFFFFFFF0)))), rendered);
}

TEST_F(ImportEPS, PostScriptThatDrawsNothingGivesWayToItsTIFFPreview)
{
    SetDisplayQuality(DisplayLevel::kProxy);
    const ScopeExit restore([] { SetDisplayQuality(DisplayLevel::kHighResolution); });
    // The tests above show that a file's own TIFF is normally taken. This setting makes the import
    // try the PostScript first, so that the embedded preview is reached as the fallback.
    Prefer(&IEPSPrefsCmdData::SetProxyMode, kEPSProxyAlways);

    const UIDRef item = Place(WithDOSHeader(MakeEPS(""), SampleTIFF().Bytes()));
    EXPECT_EQ(ProxyOf(item).origin, ProxyOrigin::kEmbeddedPreview);
    EXPECT_EQ(InterfacePtr<IEPSAttributes>(item)->GetDisplayMode(), kEPSDisplayProxyOnly);
}

TEST_F(ImportEPS, APreviewThatFailsGivesAGrayBoxOnlyWhenTheUserTakesIt)
{
    // A store that takes nothing fails the display list that the import records at high quality.
    const auto placeWithFullStore = [&](Vq::UIFlags uiFlags) {
        CVirtualXferBytes::SetCapacity(0);
        // The guard runs after Place has produced its result, so the next case finds room again.
        const ScopeExit restore([] { CVirtualXferBytes::SetCapacity(UINT64_MAX); });
        return Place(MakeEPS(kSquare), uiFlags);
    };
    const auto placeWithError = [&](Vq::UIFlags uiFlags) {
        return Place(MakeEPS("0 0 10 10 rectfill nonsense"), uiFlags);
    };
    const Proxy rendered{100, 100, 72, ProxyOrigin::kRendered};
    struct Case {
        std::function<UIDRef(Vq::UIFlags)> place;
        Vq::UIFlags uiFlags;
        int button;
        ErrorCode error;
        std::string message;
        std::string alert;
        Proxy proxy;
    };
    // Button 1 accepts the gray box and button 2 cancels. With the UI suppressed nobody can be
    // asked, so no alert appears and the import fails with a message. A full store costs the
    // display list but leaves the rendered proxy, whereas a PostScript error leaves no proxy
    // either.
    const Case cases[] = {
        {placeWithFullStore, Vq::kFullUI, 1, kSuccess, "", "insufficient memory", rendered},
        {placeWithFullStore, Vq::kFullUI, 2, kCancel, "", "insufficient memory"},
        {placeWithFullStore, Vq::kSuppressUI, 1, kEPSOutOfMemoryError, "EPS Import: Out of memory"},
        {placeWithError, Vq::kFullUI, 1, kSuccess, "", "cannot be shown on screen: undefined: nonsense"},
        {placeWithError, Vq::kFullUI, 2, kCancel, "", "cannot be shown on screen: undefined: nonsense"},
        {placeWithError, Vq::kSuppressUI, 1, kVRNParseError, "EPS Import: Undefined error"},
    };
    for (const Case& each : cases) {
        fUser.button = each.button;
        fUser.alerts.clear();
        const UIDRef item = each.place(each.uiFlags);
        SCOPED_TRACE(each.alert + " " + std::to_string(each.button));
        EXPECT_EQ(ErrorUtils::XoGetGlobalErrorCode(), each.error);
        EXPECT_EQ(TakeErrorMessage(), each.message);
        if (each.alert.empty())
            EXPECT_THAT(fUser.alerts, ElementsAre());
        else
            EXPECT_THAT(fUser.alerts, ElementsAre(HasSubstr(each.alert)));
        if (each.error != kSuccess) {
            EXPECT_FALSE(item);
            continue;
        }
        EXPECT_EQ(InterfacePtr<IEPSAttributes>(item)->GetDisplayMode(), kEPSDisplayPlain);
        EXPECT_EQ(ProxyOf(item), each.proxy);
        EXPECT_FALSE(InterfacePtr<IEPSDisplayInfo>(item)->GetDisplayList());
    }
    // Of six placements the two accepted ones remain, so the four refused ones must leave nothing
    // on the page.
    EXPECT_EQ(GetChildren(fDocument->GetPage(1)).Length(), 2);
}

TEST_F(ImportEPS, OneParseServesTheImportItsTwinsAndEveryDrawing)
{
    const ParserStatistics& work = GetParserStatistics();
    // The count may include earlier work, so the checks are relative to this value.
    const uint64_t before = work.parses;
    const InterfacePtr<IXoStream> file = NewFile(MakeEPS(kSquare));
    const UIDRef first = PlaceStream(file, fDocument->GetPage(1), {}, Vq::kFullUI);
    EXPECT_EQ(GetData<IDisplayOverride>(first).quality, DisplayOverride::kHigh);
    EXPECT_EQ(ProxyOf(ImportStream(DataBase(), file, Vq::kFullUI)), ProxyOf(first));
    RenderPage(fDocument->GetPage(1), 9, DrawPreset::kHighQuality);
    EXPECT_EQ(work.parses, before + 1);

    fDocument->SaveAs(PWFile(fFolder.Path("doc")));
    // The reopened document starts without the parsed result. Typical quality draws without
    // needing it, and the two high-quality drawings then share one new parse, which makes two in
    // all.
    fDocument = Document::Open(PWFile(fFolder.Path("doc")));
    RenderPage(fDocument->GetPage(1), 9, DrawPreset::kTypical);
    EXPECT_EQ(work.parses, before + 1);
    for (int drawing = 0; drawing < 2; ++drawing)
        RenderPage(fDocument->GetPage(1), 9, DrawPreset::kHighQuality);
    EXPECT_EQ(work.parses, before + 2);
}

TEST_F(ImportEPS, NamedColorsBecomeTheItemsSwatchesUnlessTheirNamesAreReserved)
{
    Prefer(&IEPSPrefsCmdData::SetImportOption1, kEPSReadInkColors);
    // All, None, a blank and Process must give no swatch even though they are listed with values.
    // Gold and Sky become spot inks, Leaf a process ink. The expected order is not that of the
    // color lines, where Sky comes first and Leaf last.
    const UIDRef item =
        Place(MakeEPS(kSquare, "0 0 9 9", R"(%%DocumentCustomColors: (Gold) (All) (None) ( ) (Process) (Sky)
%%RGBCustomColor: 0 0.5 1 (Sky)
%%CMYKCustomColor: 0 0.25 1 0 (Gold)
%%+ 1 1 1 1 (All)
%%+ 0 0 0 0 (None)
%%+ 0 0 0 1 ( )
%%+ 0 0 0 1 (Process)
%%CMYKProcessColor: 1 0 1 0 (Leaf)
)"));
    EXPECT_THAT(InterfacePtr<IEPSAttributes>(item)->GetDependentList()->UIDs(),
                ElementsAre(Swatch("Leaf").GetUID(), Swatch("Gold").GetUID(), Swatch("Sky").GetUID()));
    EXPECT_EQ(GetData<IColorData>(Swatch("Sky")).space, kRGBSpace);
    EXPECT_EQ(GetData<IInkTraits>(Swatch("Gold")).kind, InkTraits::kSpot);
    EXPECT_EQ(GetData<IInkTraits>(Swatch("Leaf")).kind, InkTraits::kProcess);
}

TEST_F(ImportEPS, AProcessColorChangesItsSwatchOnlyWhenTheUserSaysSo)
{
    Prefer(&IEPSPrefsCmdData::SetImportOption1, kEPSReadInkColors);
    UtilsBoss::QueryUtils<ISwatchUtils>()->AddSwatch(DataBase(), {{"Leaf", {}}, {kCMYKSpace, {1, 0, 1, 0}}, {}});
    // Imports a file that gives Leaf these CMYK values and returns the swatch's cyan afterwards.
    // The button is set first because the alert is answered during the import.
    const auto cyanAfter = [&](const std::string& values, Vq::UIFlags uiFlags, int button) {
        fUser.button = button;
        Place(MakeEPS(kSquare, "0 0 9 9", "%%CMYKProcessColor: " + values + " (Leaf)\n"), uiFlags);
        return GetData<IColorData>(Swatch("Leaf")).values.at(0);
    };

    EXPECT_EQ(cyanAfter("1 0 1 0", Vq::kFullUI, 1), 1);
    EXPECT_EQ(GetData<ISwatchInfo>(Swatch("Leaf")).settings.creator, SwatchSettings::kImportedProcessColor);
    EXPECT_EQ(cyanAfter("0.5 0 1 0", Vq::kSuppressUI, 1), 1);
    EXPECT_EQ(cyanAfter("0.5 0 1 0", Vq::kFullUI, 2), 1);
    EXPECT_EQ(cyanAfter("0.5 0 1 0", Vq::kFullUI, 1), 0.5);
    // Two of the four imports ask. Equal values leave nothing to decide, and with the UI
    // suppressed the existing swatch is kept without a question.
    EXPECT_THAT(fUser.alerts, ElementsAre(HasSubstr("Leaf"), HasSubstr("Leaf")));
}

TEST_F(ImportEPS, OPIImagesAreLinkedWhenAskedAndAReplacementKeepsTheChoice)
{
    const std::string eps = MakeEPS("%QDZImageFileName: photo.tif\n%%BeginObject: image\n%%EndObject");
    const auto utils = UtilsBoss::QueryUtils<ILinkUtils>();
    const auto childLinks = [&](const UIDRef& item) {
        return InterfacePtr<ILink>(item.Sibling(utils->FindLink(item)))->GetChildLinks();
    };
    EXPECT_THAT(childLinks(Place(eps)), ElementsAre());

    Prefer(&IEPSPrefsCmdData::SetImportOption3, kEPSReadOPILinks);
    const UIDRef old = Place(eps);
    // Switched off before the replacement, so that a child link on the new item must come from the
    // choice kept with the old one.
    Prefer(&IEPSPrefsCmdData::SetImportOption3, kEPSIgnoreOPILinks);
    const UIDRef item = ReplaceGraphic(old, NewFile(eps), Vq::kFullUI);
    const UIDRef child = item.Sibling(childLinks(item).at(0));
    // The image is written only now, after the import, and the link must already name this path.
    // That late arrival is why its status is modified until the links are updated.
    EXPECT_EQ(utils->GetFileOfLink(child), PWFile(fFolder.Write("photo.tif", "new")));

    EXPECT_EQ(InterfacePtr<ILink>(child)->GetStatus(), ILink::kModified);
    EXPECT_EQ(UpdateLinks(DataBase(), Vq::kFullUI), kSuccess);
    EXPECT_EQ(InterfacePtr<ILink>(child)->GetStatus(), ILink::kUpToDate);
}

TEST_F(ImportEPS, AnItemLargerThanItsFirstStatedBoxIsCroppedByItsFrame)
{
    const UIDRef item = Place("%!PS-Kelvo-3.0 EPSF-3.0\n%%HiResBoundingBox: 10 0 60 30\n%%BoundingBox: 0 0 100 100\n");
    const auto geometry = UtilsBoss::QueryUtils<IGeometryUtils>();
    EXPECT_EQ(geometry->GetItemBounds(GetParent(item)), (XoRect{0, 0, 50, 30}));
    // The first box makes the frame, 60 - 10 wide and 30 high. Measured from the frame's top left
    // corner with y running down, the full box spans x from 0 - 10 to 100 - 10 and y from 30 - 100
    // to 30 - 0.
    EXPECT_EQ(geometry->GetItemBounds(item), (XoRect{-10, -70, 90, 30}));
}

TEST_F(ImportEPS, APreparedPreviewImageIsAttachedOnceInPlaceOfADrawing)
{
    const auto provider = CreateObject<IImportProvider>(kEPSPlaceProviderBoss);
    const UIDRef image = NewImageObject(DataBase());
    SetData<IUIDRefData>(provider, image);

    UIDRef item;
    // This body would stop with an undefined name if it were run, so the prepared image has to
    // take the place of the drawing.
    provider->ImportThis(DataBase(), NewFile(MakeEPS("nonsense")), Vq::kSuppressUI, &item, nullptr);
    EXPECT_EQ(GetItemImage(item), image);
    // The provider must let go of the image, or its next import would attach the same one again.
    EXPECT_FALSE(GetData<IUIDRefData>(provider));
}

TEST_F(ImportEPS, TheFilesXMPPacketGoesWithTheItemAndIsSaved)
{
    const std::string packet =
        "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
        "<xmp:CreatorTool>Hand</xmp:CreatorTool></x:xmpmeta><?xpacket end=\"r\"?>";
    const auto packetOf = [](const UIDRef& item) {
        const InterfacePtr<IMetaData> metaData(item.Sibling(GetData<IMetaDataRef>(item)));
        return metaData ? metaData->GetPacket() : "none";
    };
    const UIDRef plain = Place(MakeEPS(kSquare));
    // The packet sits behind a percent sign, as a PostScript comment, and is expected back without
    // it. The parentheses build a std::string first, since kSquare plus a literal would add two
    // pointers and not compile.
    const UIDRef described = Place(MakeEPS(kSquare + ("\n%begin_xml_code\n%" + packet + "\n%end_xml_code")));
    EXPECT_EQ(packetOf(plain), "none");
    EXPECT_EQ(packetOf(described), packet);

    fDocument->SaveAs(PWFile(fFolder.Path("doc")));
    fDocument = Document::Open(PWFile(fFolder.Path("doc")));
    EXPECT_EQ(packetOf({DataBase(), described.GetUID()}), packet);
}

TEST_F(ImportEPS, ACancelLeavesNeitherMessageNorItem)
{
    UserInterface::SetCancelled(true);
    for (const Vq::UIFlags uiFlags : {Vq::kFullUI, Vq::kSuppressUI}) {
        // This loop does not end by itself, so the cancel has to stop it.
        EXPECT_FALSE(Place(MakeEPS("{} loop"), uiFlags));
        EXPECT_EQ(ErrorUtils::XoGetGlobalErrorCode(), kCancel);
        EXPECT_EQ(TakeErrorMessage(), "");
    }
    EXPECT_THAT(fUser.alerts, ElementsAre());
    EXPECT_TRUE(GetChildren(fDocument->GetPage(1)).IsEmpty());
}

TEST_F(ImportEPS, TheCommandRefusesMissingDataAndHugeStreams)
{
    EXPECT_EQ(CmdUtils::ProcessCommand(CmdUtils::CreateCommand(kImportEPSCmdBoss)), kFailure);
    TakeErrorMessage();

    const std::string huge = fFolder.Write("huge.eps", MakeEPS(kSquare));
    // One byte more than a signed 32-bit length can express. The start of the file is still valid
    // EPS, so its size is what gets it refused.
    std::filesystem::resize_file(huge, uintmax_t{1} << 31);
    const InterfacePtr<IXoStream> stream = StreamUtil::CreateFileStreamRead(PWFile(huge));
    const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kImportEPSCmdBoss);
    InterfacePtr<IImportEPSCmdData>(command)->Set(DataBase(), DataBase()->NewUID(kEPSItemBoss), 72, stream,
                                                  Vq::kSuppressUI, {}, kInvalidUID);
    EXPECT_NE(CmdUtils::ProcessCommand(command), kSuccess);
    EXPECT_EQ(TakeErrorMessage(), "EPS Import: Invalid File");
}

} // namespace
