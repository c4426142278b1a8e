/*
 * Draws a one-page document holding an EPS or picture item and judges the result by pixels, by the
 * number of parses and by the state left on the item. Place imports a file and reopens the
 * document; Embed builds an item with stored data and a green proxy instead. The tests then render
 * with presets that take different roads: the proxy, a recorded list that is kept and played, or a
 * fresh parse. Order matters throughout, since one drawing may leave a list or a converted proxy
 * that the next one uses.
 */
#include "components/pageitems/eps/display/IEPSDisplayInfo.h"
#include "components/pageitems/eps/model/IEPSAttributes.h"
#include "host/document/Document.h"
#include "host/document/placing/Placing.h"
#include "host/graphics/MultiplexPort.h"
#include "host/graphics/RasterPort.h"
#include "host/graphics/drawing/PageDrawing.h"
#include "host/postscript/ParserStatistics.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IPathGeometry.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/images/IProxyImageCmdData.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/links/ILink.h"
#include "sdk/session/ISession.h"
#include "sdk/session/PagewellSessionDataManager.h"
#include "sdk/streams/StreamUtil.h"
#include "tests/support/HostTest.h"
#include "tests/support/Picture.h"
#include "tests/support/SampleTIFF.h"

namespace {

using enum DrawPreset;

constexpr Pixel kRed{255, 0, 0};
constexpr Pixel kBlue{0, 0, 255};
// Neither quarter of the test art has this green, so a single pixel tells whether the proxy or the
// data was drawn.
constexpr Pixel kProxyGreen{0, 200, 0};
constexpr Pixel kPlaceholder{191, 191, 191};

/// Red in the upper left quarter of the box, blue in the lower right.
constexpr char kQuarters[] = "1 0 0 setrgbcolor 0 50 100 50 rectfill 0 0 1 setrgbcolor 100 0 100 50 rectfill";

// Covers process and spot fills, a dashed curve, a clipped gradient, an image, a tiling pattern
// and text. The Gold tint procedure turns tint t into the inks 0, 0.2t, t and 0.1, so full tint
// gives 0 0.2 1 0.1.
constexpr char kSampler[] = R"(
gsave 0 1 1 0 setcmykcolor 5 55 40 40 rectfill grestore
gsave [/Separation (Gold) /DeviceCMYK {0 exch dup 0.2 mul exch 0.1}] setcolorspace 1 setcolor 50 55 40 40 rectfill grestore
gsave 4 setlinewidth [8 4] 0 setdash 0 0.5 0 setrgbcolor 100 60 moveto 130 110 160 30 195 90 curveto stroke grestore
gsave 25 25 20 0 360 arc clip
  << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [5 5 45 45] /Extend [true true]
     /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> shfill grestore
gsave 50 5 translate 40 40 scale 2 2 8 [2 0 0 -2 0 2] <ff0000 00ff00 0000ff ffff00> false 3 colorimage grestore
gsave << /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10
  /PaintProc {pop 0 0 1 setrgbcolor 0 0 5 10 rectfill} >> matrix makepattern setpattern 100 5 40 40 rectfill grestore
/Helvetica-Bold 32 selectfont 145 15 moveto (Pg) show
)";

/// An EPS of 200 x 100 points whose box does not start at the origin, though `art` does.
std::string EPS(const std::string& art)
{
    // The translate puts the origin of the art at the lower left corner of the box, so the art
    // counts from 0 to 200 and 0 to 100. Code that ignored the corner of the box would shift the
    // picture by 30 and 20 points.
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 30 -20 230 80\n%%EndComments\n30 -20 translate\n" + art +
           "\n%%EOF\n";
}

/// A port that runs an action in place of painting shapes.
struct ActingPort : MultiplexPort {
    explicit ActingPort(std::function<void()> act) : action(std::move(act)) {}
    void PaintShape(const Shape&, const Brush&) override { action(); }

    std::function<void()> action;
};

class Display : public HostTest {
protected:
    /// Places the EPS so that it fills the page, and opens the document again so that nothing is cached.
    void Place(const std::string& art)
    {
        // The path is kept because tests overwrite or remove the file later.
        fPath = fFolder.Write("art.eps", EPS(art));
        fItem = PlaceStream(StreamUtil::CreateFileStreamRead(PWFile(fPath)), Page(), {}, Vq::kSuppressUI);
        ASSERT_TRUE(fItem) << TakeErrorMessage();
        const PWFile file(fFolder.Path("doc.pwd"));
        fDocument->SaveAs(file);
        fDocument = Document::Open(file);
        // The old reference belongs to the document that was just replaced. Its UID value still
        // names the item in the saved file, so the item is looked up again by that number.
        fItem = fDocument->GetItem(fItem.GetUID().value);
    }

    /// Fills the page with an item that stores its data, has a green proxy, and was never imported.
    void Embed(ClassID boss, const std::string& data)
    {
        // The same box as in EPS(), so that stored data made by EPS() fills the item exactly.
        const XoRect bounds{30, -20, 230, 80};
        fItem = CreatePageItem({.database = fDocument->GetDataBase(), .boss = boss, .bounds = bounds});
        InterfacePtr<IEPSAttributes>(fItem)->SetBounds(bounds);
        InterfacePtr<IStoredGraphicData>(fItem)->Store(StreamUtil::CreateMemoryStreamRead(data));
        SetProxy({.solid = {0, 200, 0}});
        ASSERT_TRUE(PutOnPage(fItem, Page(), {}));
    }

    void SetProxy(const SampleTIFF& tiff)
    {
        const auto stream = StreamUtil::CreateMemoryStreamRead(tiff.Bytes());
        // A new image object for each call, so the attributes and bytes of an earlier proxy do not
        // carry over.
        const EncodedProxy proxy{NewImageObject(fItem.GetDataBase()), stream, stream->Length()};
        ASSERT_EQ(CmdUtils::ProcessCommand<IProxyImageCmdData>(kSetProxyImageCmdBoss, fItem, proxy), kSuccess);
    }

    // Overwrites the encoded bytes directly instead of running the command that SetProxy uses. A
    // copy that an earlier drawing converted stays usable, which lets a test tell the cache from
    // the stored bytes.
    void DamageProxy()
    {
        const UID bytes = GetData<IImageDataStream>(GetItemImage(fItem));
        StreamUtil::CreateDBStreamWrite(fItem.GetDataBase(), bytes)->Write("damaged");
    }

    UIDRef Page() const { return fDocument->GetPage(1); }
    Picture Render(DrawPreset preset, double dpi = 72) const
    {
        // A drawing that was broken off has no pixels, and value() then throws. Tests that expect
        // this call RenderPage themselves.
        PagePixels pixels = RenderPage(Page(), dpi, preset).value();
        return {pixels.width, pixels.height, std::move(pixels.rgb)};
    }
    /// Draws with one more option than the preset has.
    Picture RenderWith(DrawPreset preset, PortOption option, XoReal value) const
    {
        // The raster port paints straight into these bytes, 600 to a row, starting from white. The
        // flush therefore has to come before the picture is returned.
        Picture picture{200, 100, std::vector<uint8_t>(200 * 100 * 3, 0xFF)};
        const auto target =
            MakeRef<RasterPort>(Image::Over({ColorSpace::RGB(), {0, 0, 200, 100}}, picture.rgb.data(), 200 * 3, {}));
        const auto port = NewGraphicsPort(*target, preset);
        // Set after the port has been made from the preset, so the option comes on top of what the
        // preset chose.
        InterfacePtr<IPortAttributes>(port)->SetOption(option, value);
        DrawPage(Page(), port, preset);
        target->Flush();
        return picture;
    }
    /// How many parses one drawing takes.
    uint64_t ParsesFor(DrawPreset preset) const
    {
        // The statistics keep a running count, so the difference leaves out parses made earlier,
        // such as those of an import. The drawing must also show the quarters, so a count of 0
        // cannot come from an empty page.
        const uint64_t before = GetParserStatistics().parses;
        EXPECT_TRUE(ShowsQuarters(Render(preset)));
        return GetParserStatistics().parses - before;
    }

    static testing::AssertionResult ShowsQuarters(const Picture& picture)
    {
        // Rendered proxies are CMYK, which cannot hold these colours.
        const auto lead = [](Pixel pixel) { return pixel.red - pixel.blue; };
        // Pixel rows count from the top: (50, 25) is in the red quarter, (150, 75) in the blue one
        // and (150, 25) in the empty upper right. Pure red leads by 255 and pure blue by -255; the
        // wide margins leave room for the duller CMYK versions.
        if (lead(picture.At(50, 25)) > 150 && lead(picture.At(150, 75)) < -80 &&
            IsNear(picture.At(150, 25), kWhitePixel))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << picture.At(50, 25) << picture.At(150, 75) << picture.At(150, 25);
    }
    bool HasList() const { return InterfacePtr<IEPSDisplayInfo>(fItem)->GetDisplayListPort(); }
    EPSDisplayMode Mode() const { return InterfacePtr<IEPSAttributes>(fItem)->GetDisplayMode(); }

    // At 72 dpi a point is a pixel, so this page renders as 200 by 100 pixels and the test art
    // covers it completely.
    std::unique_ptr<Document> fDocument = Document::New({.width = 200, .height = 100, .bleed = {}, .slug = {}});
    std::string fPath;
    UIDRef fItem;
};

TEST_F(Display, EveryRoadFromTheDataLooksAsGhostscriptDrawsIt)
{
    Place(kSampler);
    // With EPSCrop, Ghostscript takes the bounding box as its page, so both pictures measure 400
    // by 200 pixels at 144 dpi.
    const Picture expected = DrawWithGhostscript(fPath, 144, 4, {"-dEPSCrop"});
    for (const DrawPreset preset : {kHighQuality, kRaster, kRetained})
        EXPECT_TRUE(LooksLike(Render(preset, 144), expected)) << int(preset);
}

TEST_F(Display, ParsesOnlyWhenNoCachedListWillDo)
{
    Place(kQuarters);
    // Fast and typical drawings make do with the proxy. A high quality list serves a second high
    // quality drawing but not a retained one, and the retained list replaces it, so going back
    // costs another parse. Raster drawings parse each time. The ten steps take five parses in all.
    const std::pair<DrawPreset, uint64_t> draws[] = {
        {kFast, 0},     {kTypical, 0},  {kTypical, 0},     {kHighQuality, 1}, {kHighQuality, 0},
        {kRetained, 1}, {kRetained, 0}, {kHighQuality, 1}, {kRaster, 1},      {kRaster, 1},
    };
    for (size_t step = 0; step < std::size(draws); ++step)
        EXPECT_EQ(ParsesFor(draws[step].first), draws[step].second) << step;
}

TEST_F(Display, ItemsOfOneFileShareOneParse)
{
    Place(kQuarters);
    ASSERT_TRUE(PlaceStream(StreamUtil::CreateFileStreamRead(PWFile(fPath)), Page(), {}, Vq::kSuppressUI));
    // Saving and reopening again drops what the second import may have cached, so both items start
    // without a list and the one parse has to serve them both.
    const PWFile file(fFolder.Path("two.pwd"));
    fDocument->SaveAs(file);
    fDocument = Document::Open(file);
    EXPECT_EQ(ParsesFor(kHighQuality), 1u);
}

TEST_F(Display, DrawsRightAfterAnImportWhetherOrNotThatRecordedAList)
{
    for (const DisplayLevel level : {DisplayLevel::kProxy, DisplayLevel::kHighResolution}) {
        // The level in force during the import decides whether a list is recorded. With kProxy
        // there is none and the first drawing parses once; with kHighResolution the list is
        // already there.
        SetDisplayQuality(level);
        fDocument = Document::New({.width = 200, .height = 100, .bleed = {}, .slug = {}});
        const PWFile file(fFolder.Write("art.eps", EPS(kQuarters)));
        ASSERT_TRUE(PlaceStream(StreamUtil::CreateFileStreamRead(file), Page(), {}, Vq::kSuppressUI));
        EXPECT_EQ(ParsesFor(kHighQuality), level == DisplayLevel::kProxy ? 1u : 0u);
    }
}

TEST_F(Display, ARenderedProxyLiesWhereItsDrawingDoesThoughTheCommentsStateASmallerBox)
{
    std::string eps = EPS(kQuarters);
    // The added comment states 160 by 80 points while the art covers 200 by 100. A proxy fitted to
    // the wrong one of these boxes would be scaled differently, and the two presets would no
    // longer agree.
    eps.insert(eps.find("%%BoundingBox"), "%%HiResBoundingBox: 30 -20 190 60\n");
    const PWFile file(fFolder.Write("art.eps", eps));
    ASSERT_TRUE(PlaceStream(StreamUtil::CreateFileStreamRead(file), Page(), {}, Vq::kSuppressUI));
    EXPECT_TRUE(LooksLike(Render(kTypical), Render(kFast)));
}

TEST_F(Display, AChangedOrMissingFileLeavesTheProxy)
{
    Place(kQuarters);
    // The new content would paint the whole box black. ParsesFor also looks for the quarters, so
    // it proves that the old proxy is shown as well as that nothing was parsed.
    fFolder.Write("art.eps", EPS("0 0 200 100 rectfill"));
    EXPECT_EQ(ParsesFor(kHighQuality), 0u);
    std::remove(fPath.c_str());
    EXPECT_EQ(ParsesFor(kHighQuality), 0u);
    EXPECT_EQ(ParsesFor(kRaster), 0u);
}

TEST_F(Display, ACancelledParseKeepsNoListAndBreaksTheDrawingOff)
{
    struct ImpatientUser : UserInterface {
        void ShowProgress(const std::string& text, double) override
        {
            shown = text;
            // Cancels at the first report of progress, while the data is still being read.
            SetCancelled(true);
        }
        std::string shown;
    };
    Place(kQuarters);
    {
        // Declaring the user is enough for it to receive the progress calls. The inner scope ends
        // its life before the retry below, which would otherwise be cancelled too.
        ImpatientUser user;
        EXPECT_FALSE(RenderPage(Page(), 72, kHighQuality));
        EXPECT_EQ(user.shown, "Reading art.eps");
    }
    // Neither half a list nor the proxy-only mode may remain, or the retry would not parse the
    // data again.
    EXPECT_FALSE(HasList());
    EXPECT_EQ(Mode(), kEPSDisplayNormal);
    // The cancelled state is set through a static function, so it is cleared by hand before the
    // next drawing, and once more at the end for the tests that follow.
    UserInterface::SetCancelled(false);
    EXPECT_EQ(ParsesFor(kHighQuality), 1u);

    // Data without a link is named by its kind.
    Embed(kEPSItemBoss, EPS(kQuarters));
    ImpatientUser user;
    EXPECT_FALSE(RenderPage(Page(), 72, kHighQuality));
    EXPECT_EQ(user.shown, "Reading EPS");
    UserInterface::SetCancelled(false);
}

TEST_F(Display, AnEngineErrorLeavesNothingBehindThatStopsTheNextDrawing)
{
    Embed(kEPSItemBoss, EPS(kQuarters));
    // Throws from inside the painting of a shape, when the drawing of the item is already under
    // way.
    const auto failing = MakeRef<ActingPort>([] { throw GraphicsError("out of ink"); });
    EXPECT_ANY_THROW(DrawPage(Page(), *failing, kHighQuality));
    // The entry that marks a drawing in progress must go even when an exception ends the drawing.
    // The render below then shows the data as usual.
    EXPECT_FALSE(PagewellSessionDataManager::GetInstance().Find(kItemDrawingKey));
    EXPECT_EQ(Render(kHighQuality).At(50, 25), kRed);
}

TEST_F(Display, AnEPSInsideTheDrawingOfAnotherIsSkipped)
{
    Embed(kEPSItemBoss, EPS(kQuarters));
    std::vector<Pixel> inner;
    // Renders the same page from within each shape that is painted. The art has two shapes, hence
    // two inner pictures, and both are white at a spot where the data would be red and the proxy
    // green: the inner item draws nothing at all.
    const auto nesting = MakeRef<ActingPort>([&] { inner.push_back(Render(kHighQuality).At(50, 25)); });
    EXPECT_TRUE(DrawPage(Page(), *nesting, kHighQuality));
    EXPECT_THAT(inner, testing::ElementsAre(kWhitePixel, kWhitePixel));
}

TEST_F(Display, ARetainedDrawingDoesNotOverprint)
{
    struct OverprintCounter : MultiplexPort {
        void PaintShape(const Shape&, const Brush& brush) override { count += brush.compositing.overprint; }
        int count = 0;
    };
    // The art has one shape with overprint switched on, so the count is 1 where the setting
    // reaches the port and 0 where the retained drawing drops it.
    Embed(kEPSItemBoss, EPS("true setoverprint 0 1 0 0 setcmykcolor 0 0 50 50 rectfill"));
    for (const DrawPreset preset : {kHighQuality, kRetained}) {
        const auto port = MakeRef<OverprintCounter>();
        DrawPage(Page(), *port, preset);
        EXPECT_EQ(port->count, preset == kHighQuality ? 1 : 0);
    }
}

TEST_F(Display, OptionsThatChangeTheRoadKeepThePicture)
{
    Embed(kEPSItemBoss, EPS(kQuarters));
    const Picture expected = Render(kHighQuality);
    // A tolerance of 0 asks for equal pixels. That is possible because the edges of the quarters
    // fall on whole pixels at 72 dpi.
    EXPECT_TRUE(LooksLike(RenderWith(kHighQuality, kEPSThroughHostPortOption, 1), expected, 0));
    EXPECT_TRUE(LooksLike(RenderWith(kRaster, kRasterResolutionOption, 0), expected, 0));
    // Scales that make no usable raster are ignored, NaN included, and the picture comes out as if
    // the option had not been set.
    for (const XoReal impossibleScale : {0.0, 1e7, std::nan("")})
        EXPECT_TRUE(LooksLike(RenderWith(kRaster, kRasterScaleOption, impossibleScale), expected, 0));
    // A small but possible scale does change the picture, which proves that the option is read and
    // that the comparisons above mean something.
    EXPECT_FALSE(LooksLike(RenderWith(kRaster, kRasterScaleOption, 0.033), expected));
}

TEST_F(Display, ProxiesOfEveryKindAreConvertedOnceAndCached)
{
    // Each sample is paired with the colour expected on the page. Gray 5 of 15 becomes 85 of 255;
    // full cyan becomes 0, 174, 239; blue with alpha 128 over white gives 255 - 128 = 127 for red
    // and green.
    const std::pair<SampleTIFF, Pixel> proxies[] = {
        {{.width = 400, .height = 300, .solid = {10, 200, 90}}, {10, 200, 90}},
        {{.photometric = SampleTIFF::kInks, .channels = 4, .solid = {255, 0, 0, 0}}, {0, 174, 239}},
        {{.photometric = SampleTIFF::kBlackIsZero, .channels = 1, .bits = 4, .solid = {5}}, {85, 85, 85}},
        {{.photometric = SampleTIFF::kWhiteIsZero, .channels = 1, .bits = 1, .solid = {1}}, kBlackPixel},
        {{.channels = 4, .alpha = true, .solid = {0, 0, 255, 128}}, {127, 127, 255}},
    };
    Embed(kEPSItemBoss, EPS(kQuarters));
    for (const auto& [tiff, color] : proxies) {
        // The new proxy must also displace the converted copy of the one before, or the colour of
        // the previous round would appear.
        SetProxy(tiff);
        const Picture plain = RenderWith(kTypical, kKeepSourceColorsOption, 1);
        const Picture decoded = Render(kTypical);
        for (int y = 0; y < 100; ++y)
            ASSERT_TRUE(IsNear(decoded.At(100, y), color)) << "row " << y << " of " << color;
        EXPECT_TRUE(LooksLike(plain, decoded, 0)) << color;

        // Only the cache can draw it now.
        DamageProxy();
        EXPECT_TRUE(LooksLike(Render(kTypical), decoded, 0)) << color;
    }
}

TEST_F(Display, AnIndexedProxyIsDrawnThroughItsColourMapHoweverShortOrLongThatIs)
{
    const SampleTIFF tiff{.photometric = SampleTIFF::kPalette, .channels = 1, .solid = {200}};
    Embed(kEPSItemBoss, EPS(kQuarters));
    // A full map has 768 values, three for each of 256 colours. The others are cut short or far
    // too long, yet the pixel expected is the same for them all.
    for (const size_t length : {768, 1, 601, 100000}) {
        // Starts each round with a whole map. Otherwise the map cut to one value would just be
        // padded with zeros in the next round.
        SetProxy(tiff);
        const InterfacePtr<IImageAttributes> attributes(GetItemImage(fItem));
        RasterLayout layout = attributes->GetLayout();
        layout.colorMap.resize(length);
        attributes->SetLayout(layout);
        EXPECT_EQ(Render(kTypical).At(100, 50), (Pixel{tiff.Byte(0, 0, 0), tiff.Byte(0, 0, 1), tiff.Byte(0, 0, 2)}))
            << length;
    }
}

TEST_F(Display, AProxyWithImpossibleValuesIsLeftToTheHostWhichKnowsAGrayBox)
{
    // Each value contradicts the encoded proxy, whose bytes stay intact. The pixel must still be
    // exactly green, so the value may not lead to a wrong read or to an empty item.
    const std::pair<ImageTag, int32_t> damages[] = {{ImageTag::kHeight, 0},
                                                    {ImageTag::kWidth, INT32_MAX},
                                                    {ImageTag::kChannelCount, 1},
                                                    {ImageTag::kBitsPerChannel, -8},
                                                    {ImageTag::kColorKind, 3}};
    Embed(kEPSItemBoss, EPS(kQuarters));
    for (const auto& [tag, value] : damages) {
        SetProxy({.solid = {0, 200, 0}});
        InterfacePtr<IImageAttributes>(GetItemImage(fItem))->Set(tag, value);
        EXPECT_EQ(Render(kTypical).At(100, 50), kProxyGreen) << int(tag);
    }
    SetProxy({});
    // Nothing is drawn between setting and damaging this proxy, so there is no converted copy to
    // fall back on and the grey box appears.
    DamageProxy();
    EXPECT_TRUE(IsNear(Render(kTypical).At(100, 50), kPlaceholder));
}

TEST_F(Display, HiddenLayersAndAbsurdSizesAreNotDrawn)
{
    Embed(kEPSItemBoss, EPS(kQuarters));
    SetData<IItemLayer>(GetTopLevelItem(fItem), AppendLayer(fItem.GetDataBase(), {.name = "Off", .visible = false}));
    EXPECT_EQ(Render(kHighQuality).At(50, 25), kWhitePixel);
    // 200 points at 100 dpi are 277.8 pixels, rounded to 278. At 0.1 dpi the page would be less
    // than a pixel wide and at 1e5 dpi about 277,778, and both are refused like 0 and NaN.
    EXPECT_EQ(Render(kFast, 100).width, 278);
    for (const double dpi : {0.0, 0.1, 1e5, std::nan("")})
        EXPECT_THROW(RenderPage(Page(), dpi, kFast), GraphicsError) << dpi;
}

/// EPS items record and then play; pictures draw while they record.
class EachShape : public Display, public testing::WithParamInterface<ClassID> {};

TEST_P(EachShape, DrawsItsDataOnceParsedAndClippedToItsPath)
{
    Embed(GetParam(), EPS(kQuarters));
    EXPECT_EQ(Render(kTypical).At(50, 25), kProxyGreen);
    EXPECT_EQ(ParsesFor(kHighQuality), 1u);
    EXPECT_EQ(ParsesFor(kHighQuality), 0u);

    // The new path covers the right half of the item: 130 less the left edge of 30 is 100 on the
    // page. The red quarter falls outside it and the blue one inside, for the proxy as well as for
    // the data.
    UtilsBoss::QueryUtils<IFrameCreationUtils>()->MakeRectanglePath(InterfacePtr<IPathGeometry>(fItem),
                                                                    {130, -20, 230, 80});
    for (const DrawPreset preset : {kFast, kTypical, kHighQuality, kRaster}) {
        const Picture picture = Render(preset);
        EXPECT_EQ(picture.At(50, 25), kWhitePixel) << int(preset);
        EXPECT_EQ(picture.At(150, 75), preset == kFast || preset == kTypical ? kProxyGreen : kBlue) << int(preset);
    }
}

TEST_P(EachShape, DataThatFailsShowsTheProxyAndIsTriedAgain)
{
    // The unknown word comes after both quarters have been painted. Green at (50, 25) thus shows
    // that a partial drawing does not stay visible when the parse fails.
    Embed(GetParam(), EPS(kQuarters + std::string(" nonsense")));
    for (const DrawPreset preset : {kHighQuality, kRaster})
        EXPECT_EQ(Render(preset).At(50, 25), kProxyGreen);
    EXPECT_FALSE(HasList());
    EXPECT_EQ(Mode(), kEPSDisplayNormal);
}

TEST_P(EachShape, DataThatCannotBeOpenedForTheParserShowsTheProxyAndIsTriedAgain)
{
    // DCS data is parsed through a filter, which takes PostScript only.
    Embed(GetParam(), "no longer PostScript");
    InterfacePtr<IEPSAttributes>(fItem)->SetFlags(kEPSDCSFlag);
    ASSERT_EQ(Render(kTypical).At(50, 25), kProxyGreen);
    // Now only the converted copy of the proxy can show it: the host's own drawing would give a grey box.
    DamageProxy();
    const DrawPreset throughTheList = GetParam() == kEPSItemBoss ? kRaster : kHighQuality;
    // Draws twice because the first failure must not change what the second drawing does: no list
    // is kept, and the mode stays normal so that the data is tried again.
    for (int draw = 0; draw < 2; ++draw)
        EXPECT_EQ(Render(throughTheList).At(50, 25), kProxyGreen) << draw;
    EXPECT_EQ(Mode(), kEPSDisplayNormal);
    EXPECT_FALSE(HasList());
}

TEST_P(EachShape, DataThatShowsNothingLeavesTheProxyForGood)
{
    // Data that no parser takes shows nothing either.
    for (const std::string& data : {EPS(""), std::string("no graphic at all")}) {
        Embed(GetParam(), data);
        EXPECT_EQ(Render(kHighQuality).At(50, 25), kProxyGreen);
        // Here the parse ends without a shape instead of failing on the way, so the item is
        // switched to its proxy for later drawings too. After an error or a cancelled parse the
        // mode stays normal.
        EXPECT_EQ(Mode(), kEPSDisplayProxyOnly);
        EXPECT_EQ(Render(kHighQuality).At(50, 25), kProxyGreen);
        EXPECT_FALSE(HasList());
    }
}

INSTANTIATE_TEST_SUITE_P(, EachShape, testing::Values(kEPSItemBoss, kWMFItemBoss));

} // namespace
