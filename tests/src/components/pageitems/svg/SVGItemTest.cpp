/*
 * These tests call the SVG import and its page item within the host. Most import a text into the
 * fixture's document through the place provider, then ask the item's interfaces for its image,
 * fonts, transparency or attributes. Others store text by command, draw the page, or save and
 * reopen the document to see what was kept.
 */
#include "components/pageitems/svg/ISVGAttributes.h"
#include "components/pageitems/svg/ISVGPlaceProviderFacade.h"
#include "components/pageitems/svg/ISVGPrefs.h"
#include "host/document/Document.h"
#include "host/document/placing/Placing.h"
#include "host/graphics/drawing/PageDrawing.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/PageItemData.h"
#include "sdk/drawing/IFlattenerUsage.h"
#include "sdk/engine/CNEXError.h"
#include "sdk/images/IImageAttributes.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/objects/IByteStreamData.h"
#include "sdk/session/ISession.h"
#include "sdk/session/UsageLogging.h"
#include "sdk/streams/StreamUtil.h"
#include "tests/src/components/pageitems/svg/Documents.h"
#include "tests/support/HostTest.h"
#include "tests/support/Picture.h"
#include "tests/support/Programs.h"
#include "tests/support/RawBytes.h"

using namespace std::string_literals;

namespace {

class SVGItem : public HostTest {
protected:
    // Goes straight to the import without asking first whether the stream is recognised, so
    // damaged text gets as far as the parser. The answer is null if the import fails. Full UI lets
    // it put up alerts, which fUser counts and answers.
    UIDRef Import(const std::string& svg)
    {
        UIDRef item;
        CreateObject<IImportProvider>(kSVGPlaceProviderBoss)
            ->ImportThis(fDocument->GetDataBase(), StreamUtil::CreateMemoryStreamRead(svg), Vq::kFullUI, &item,
                         nullptr);
        return item;
    }

    // Expects the command to succeed whatever the text is. Text that is not SVG, or a list of two
    // items, also counts as success, and a test has to look at the items to learn what was stored.
    static void StoreText(const UIDList& items, const std::string& svg)
    {
        const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kAddSVGDataToItemCmdBoss, items);
        SetData<IStringData>(command, XoString::Plain(svg));
        SetData<IRectData>(command, {1, 2, 3, 4});
        EXPECT_EQ(CmdUtils::ProcessCommand(command), kSuccess);
    }

    // At 72 dpi a pixel is a point, so this looks five points in from the page's corner.
    Pixel DrawnPixel() const
    {
        const PagePixels page = *RenderPage(fDocument->GetPage(1), 72, DrawPreset::kHighQuality);
        return Picture{page.width, page.height, page.rgb}.At(5, 5);
    }

    /// Saves the document, opens it again and answers the file's bytes.
    std::string Reopen()
    {
        const PWFile file(fFolder.Path("saved.pwd"));
        fDocument->SaveAs(file);
        // The old document goes away here, and references into its database with it. Tests that
        // need an item afterwards keep its UID and look it up in the new document.
        fDocument = Document::Open(file);
        return ReadFile(file.GetPath());
    }

    std::unique_ptr<Document> fDocument = Document::New();
};

TEST_F(SVGItem, IsRecognisedByATagNearTheStart)
{
    // The tag may begin at byte 1017 at the latest, in capitals too. The five bytes of <svg> with
    // nothing after them are not enough.
    const std::pair<std::string, bool> cases[] = {
        {"<svg/>", true},
        {"<svg>", false},
        {std::string(1017, ' ') + "<SVG width='1'/>", true},
        {std::string(1018, ' ') + "<svg width='1'/>", false},
    };
    const auto facade = UtilsBoss::QueryUtils<Facade::ISVGPlaceProviderFacade>();
    for (const auto& [text, isSVG] : cases) {
        for (const std::string& bytes : {text, OutputOf({"gzip"}, text)}) {
            const InterfacePtr<IXoStream> stream = StreamUtil::CreateMemoryStreamRead(bytes);
            EXPECT_EQ(facade->CanImportStream(stream) == IImportProvider::kFullImport, isSVG) << text;
            // Looking for the tag must leave the stream where it was, since the import reads it
            // from the start afterwards, compressed or not.
            EXPECT_EQ(stream->ReadBytes(), bytes);
        }
    }
    const auto provider = CreateObject<IImportProvider>(kSVGPlaceProviderBoss);
    // Neither file is created here, so the name alone decides: the extension in any case, and not
    // the letters svg elsewhere in the name.
    EXPECT_EQ(provider->CanImportThisFile(PWFile("logo.svgZ")), IImportProvider::kFullImport);
    EXPECT_EQ(provider->CanImportThisFile(PWFile("svg.eps")), IImportProvider::kCannotImport);
}

TEST_F(SVGItem, GetsAProxyOfAtMostOneMegabyte)
{
    // Expected are width, height and dots per inch. Up to a size, a point gets a pixel; larger
    // pictures get fewer. 422 pixels over 1000 points are 30.4 dpi, recorded as 30, and 451 over
    // 60000 points are 0.54, recorded as 1. A picture of 0.3 points still gets one whole pixel.
    const std::pair<const char*, std::array<int32_t, 3>> cases[] = {
        {"width='200pt' height='100pt'", {200, 100, 72}},
        {"width='1000pt' height='1000pt'", {422, 422, 30}},
        {"width='0.3pt' height='0.3pt'", {1, 1, 72}},
        {"width='60000pt' height='60000pt'", {451, 451, 1}},
    };
    for (const auto& [size, expected] : cases) {
        const InterfacePtr<IImageAttributes> proxy(GetItemImage(Import(SVG(Square(""), size))));
        ASSERT_TRUE(proxy) << size;
        EXPECT_EQ((std::array{proxy->GetLayout().width, proxy->GetLayout().height,
                              proxy->Get(ImageTag::kXResolution) / kImageResolutionUnit}),
                  expected);
    }
}

TEST_F(SVGItem, TellsWhetherItUsesTransparency)
{
    // The last stop is left open so that each case can finish it, either as it is or with an
    // opacity. A clip hides things wholly, so it does not count as transparency, and neither does
    // an opaque gradient.
    const std::string gradient = "<linearGradient id='g'><stop/><stop offset='1' stop-color='red' ";
    const std::pair<std::string, bool> cases[] = {
        {Square("") + Text(""), false},
        {gradient + "/></linearGradient>" + Square("fill='url(#g)'"), false},
        {"<clipPath id='c'><circle r='50'/></clipPath>" + Square("clip-path='url(#c)'"), false},
        {gradient + "stop-opacity='0'/></linearGradient>" + Square("fill='url(#g)'"), true},
        {Square("fill-opacity='.5'"), true},
        {"<g opacity='.5'>" + Square("") + Square("x='20'") + "</g>", true},
    };
    for (const auto& [content, expected] : cases)
        EXPECT_EQ(InterfacePtr<IFlattenerUsage>(Import(SVG(content)))->UsesTransparency(), expected) << content;
}

TEST_F(SVGItem, ListsItsFontsAndWarnsOnlyOfThoseWithoutAnEquivalent)
{
    const auto fontsOf = [&](const std::string& content) {
        // The entry put in beforehand tells two outcomes apart: it survives when the item needs no
        // fonts, and is replaced along with the whole list when it does.
        VqVector<XoString> names{"untouched"};
        InterfacePtr<IFontNames>(Import(SVG(content)))->GetNeededFontNames(names);
        return names;
    };
    using testing::ElementsAre;
    EXPECT_THAT(fontsOf(Text("")), ElementsAre("untouched"));
    // Names come sorted and once each. For a list of families the first available one is named, so
    // Lost gives way to Helvetica without an alert.
    EXPECT_THAT(
        fontsOf(Text("font-family='Times'") + Text("font-family='Lost, Helvetica'") + Text("font-family='Times'")),
        ElementsAre("Helvetica", "Times"));
    EXPECT_THAT(fUser.alerts, testing::IsEmpty());
    // With no substitute in its list the missing font is named itself, here from a style rule, and
    // that brings the one alert.
    EXPECT_THAT(fontsOf("<style>text { font-family: 'Lost Sans' }</style>" + Text("")), ElementsAre("Lost Sans"));
    EXPECT_THAT(fUser.alerts, testing::SizeIs(1));
}

TEST_F(SVGItem, LeavesNothingBehindAFailedImportAndLogsOnlySuccess)
{
    SDMUsageLoggingManager::GetInstance().Start();
    // The count of objects is compared after each failure, since an item made before the error and
    // left in the database would otherwise go unnoticed.
    const size_t objects = fDocument->GetDataBase()->GetObjects().size();
    EXPECT_FALSE(Import("<svg><broken></svg>"));
    EXPECT_THAT(TakeErrorMessage(), testing::HasSubstr("damaged"));
    EXPECT_EQ(fDocument->GetDataBase()->GetObjects().size(), objects);

    // The renderer raises the cancel as an engine error, which leaves the import as it is.
    UserInterface::SetCancelled(true);
    EXPECT_THROW(Import(SVG(Square(""))), CNEXError);
    UserInterface::SetCancelled(false);
    EXPECT_EQ(fDocument->GetDataBase()->GetObjects().size(), objects);

    constexpr int kCancelButton = 2;
    fUser.button = kCancelButton;
    // Cancelling the font question counts as a failed import too, but is told apart by its error
    // code.
    EXPECT_FALSE(Import(SVG(Text("font-family='No Such Font'"))));
    EXPECT_EQ(ErrorUtils::XoGetGlobalErrorCode(), kCancel);
    TakeErrorMessage();
    EXPECT_EQ(fDocument->GetDataBase()->GetObjects().size(), objects);
    fUser.button = 0;
    EXPECT_TRUE(Import(SVG("")));

    std::vector<std::string> steps;
    for (const PWSDMEvent& event : SDMUsageLoggingManager::GetInstance().Stop())
        steps.push_back(event.type);
    // Four imports were begun, and the last alone succeeded.
    EXPECT_THAT(steps, testing::ElementsAre("ImportButtonClicked", "ImportButtonClicked", "ImportButtonClicked",
                                            "ImportButtonClicked", "ImportSuccessfull"));
}

TEST_F(SVGItem, TakesTheDocumentsModeWhenItsFlagIsSet)
{
    {
        const ScopedSequence sequence;
        const InterfacePtr<ISVGDocPrefs> preferences(fDocument->GetRoot());
        preferences->SetMode(2);
        // Mode 3 is not taken. The record read after reopening still holds 2.
        preferences->SetMode(3);
        // While the flag is off, a new item gets 0 and not the document's mode.
        EXPECT_EQ(GetData<ISVGAttributes>(Import(SVG(""))), 0);
        preferences->SetFlag(true);
    }
    Reopen();
    BossObject* root = fDocument->GetDataBase()->Find(fDocument->GetRoot().GetUID());
    // The record is the mode in four bytes followed by the flag in two.
    EXPECT_EQ(root->Store(IID_ISVGDOCPREFS).bytes, Raw(int32_t{2}) + Shorts(1));
    const UID item = Import(SVG("")).GetUID();
    Reopen();
    EXPECT_EQ(GetData<ISVGAttributes>(fDocument->GetRoot().Sibling(item)), 2);
}

TEST_F(SVGItem, ImportPreferencesAreSetByCommand)
{
    const auto session = QuerySessionPreferences<ISVGImportPrefs>();
    EXPECT_TRUE(session->GetFlag());
    // The command object itself carries the new values through the same interface as the session's
    // preferences. They reach the session when the command is processed.
    const auto data = CreateObject<ISVGImportPrefs>(kSetSVGImportPrefsCmdBoss);
    data->SetMode(1);
    data->SetFlag(false);
    EXPECT_EQ(CmdUtils::ProcessCommand(InterfacePtr<ICommand>(data)), kSuccess);
    EXPECT_EQ(session->GetMode(), 1);
    EXPECT_FALSE(session->GetFlag());
}

TEST_F(SVGItem, IsDrawnFromItsStoredText)
{
    UIDRef item;
    UtilsBoss::QueryUtils<Facade::ISVGPlaceProviderFacade>()->CreateSVGPageItem(fDocument->GetDataBase(), &item);
    // Text that cannot be drawn is stored all the same, and the bounds are then 100 by 100. The
    // rectangle given with the command is kept apart from these bounds.
    StoreText(item, "abc");
    EXPECT_EQ(GetData<IGraphicBoundsData>(item), (XoRect{0, 0, 100, 100}));
    EXPECT_EQ(GetData<IRectData>(item, IID_ISVGBOUNDSDATA), (XoRect{1, 2, 3, 4}));

    UIDRef other;
    UtilsBoss::QueryUtils<Facade::ISVGPlaceProviderFacade>()->CreateSVGPageItem(fDocument->GetDataBase(), &other);
    // With two items in the list neither is changed: the first keeps its abc and the second stays
    // empty.
    StoreText(UIDList(fDocument->GetDataBase(), {item.GetUID(), other.GetUID()}), SVG(""));
    EXPECT_EQ(InterfacePtr<IByteStreamData>(item, IID_ISVGSTREAMDATA)->GetData(), "abc");
    EXPECT_EQ(InterfacePtr<IByteStreamData>(other, IID_ISVGSTREAMDATA)->GetData(), "");

    StoreText(item, SVG(Square("fill='red'")));
    PutOnPage(item, fDocument->GetPage(1), {0, 0});
    EXPECT_EQ(GetData<IGraphicBoundsData>(item), (XoRect{0, 0, 150, 90}));
    EXPECT_EQ(DrawnPixel(), (Pixel{255, 0, 0}));

    const std::string blue = SVG(Square("fill='blue'"));
    StoreText(item, blue);
    // The page has been drawn in red already, so a drawing kept from then must not be used again
    // once the text changes.
    EXPECT_EQ(DrawnPixel(), (Pixel{0, 0, 255}));
    // In the file the text has its length before it, and the closing zero byte is included in that
    // length.
    EXPECT_THAT(Reopen(), testing::HasSubstr(Counted(blue + '\0')));
    EXPECT_EQ(DrawnPixel(), (Pixel{0, 0, 255}));
}

TEST_F(SVGItem, ReadsItsStoredTextUpToAZeroByteAndNoFurtherThanItsRecord)
{
    // Puts a made-up record in place of the item's own. No value means that the record was
    // refused, which differs from a record accepted as empty text.
    const auto read = [&](const std::string& record) -> std::optional<std::string> {
        DataBase* database = fDocument->GetDataBase();
        BossObject* item = database->Find(Import(SVG("")).GetUID());
        if (!item->Restore(IID_ISVGSTREAMDATA, {kSVGStreamDataImpl, record}))
            return std::nullopt;
        return InterfacePtr<IByteStreamData>(item, IID_ISVGSTREAMDATA)->GetData();
    };
    // The s suffix keeps the zero bytes in the string; a plain literal would end at ab.
    EXPECT_EQ(read(Counted("ab\0cd\0"s)), "ab");
    EXPECT_EQ(read(Raw(-1)), "");
    // The record claims two billion bytes but holds three, so it has to be refused and not read
    // past its end. A length of -1, above, just means no text.
    EXPECT_EQ(read(Raw(INT32_MAX) + "abc"), std::nullopt);
}

} // namespace
