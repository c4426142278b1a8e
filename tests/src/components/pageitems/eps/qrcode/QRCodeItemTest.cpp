/*
 * Codes are created through the barcode facade or the barcode suite of a selection, then read back
 * from four sides: the stored EPS, the data object behind the item, the rendered page and a
 * barcode scan. The base fixture owns one document, and the fixtures built on it add swatches or a
 * selection. Object counts taken before and after a step show whether creating, undoing, replacing
 * or deleting left anything in the database. Tests that provoke an error take its message before
 * they go on, since the error code is global. A selection boss of the tests' own records what a
 * selection tells its extensions.
 */
#include "components/pageitems/eps/qrcode/IBarcodeSuite.h"
#include "components/pageitems/eps/qrcode/IQRCodeDataRef.h"
#include "components/pageitems/eps/qrcode/IQRCodeKindData.h"
#include "components/pageitems/eps/qrcode/PostScriptText.h"
#include "host/core/BossTable.h"
#include "host/core/History.h"
#include "host/document/Document.h"
#include "host/document/Hierarchy.h"
#include "host/document/placing/Placing.h"
#include "host/document/selection/Selection.h"
#include "host/graphics/binder/Binder.h"
#include "host/graphics/drawing/PageDrawing.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IScrapItem.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/links/ILink.h"
#include "sdk/placing/IFrameFittingUtils.h"
#include "sdk/placing/IPlaceGun.h"
#include "sdk/selection/SelectionExt.h"
#include "sdk/session/ISession.h"
#include "sdk/session/PagewellSessionDataManager.h"
#include "sdk/streams/StreamUtil.h"
#include "sdk/swatches/ISwatchUtils.h"
#include "tests/support/Barcode.h"
#include "tests/support/Files.h"
#include "tests/support/HostTest.h"
#include "tests/support/Programs.h"
#include "tests/support/SampleEPS.h"
#include "tests/support/SampleTIFF.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace std::string_literals;
using testing::HasSubstr;
using testing::StartsWith;
using UtilsBoss::QueryUtils;

constexpr IQRCodeMetaData::ErrorLevel kLevel = IQRCodeMetaData::kDefaultErrorLevel;

class QRCodeItem : public HostTest {
protected:
    /// A code that is held for placing, unless it has a target.
    UIDRef Create(const XoString& text, UID swatch = {}, UID target = {}) const
    {
        // The database goes along even without a target, so the facade still knows the document.
        // After a failure the returned reference tests false, which the refusal tests rely on.
        return {fDataBase, fFacade->CreatePlainTextQRCode({fDataBase, target}, text, kLevel, swatch)};
    }

    UIDRef NewFrame(const XoRect& bounds) const
    {
        return QueryUtils<IFrameCreationUtils>()->CreateRectangleFrame(fPage, bounds);
    }

    // Objects of every class count here, so a data object or stream that stays behind shows up
    // just as a page item does.
    size_t CountObjects() const { return fDocument->GetDataBase()->GetObjects().size(); }
    size_t CountHeldItems() const { return QueryDocument<IPlaceGun>(fDataBase)->GetItems().size(); }
    static XoRect BoundsOf(const UIDRef& item) { return QueryUtils<IGeometryUtils>()->GetItemBounds(item); }

    static std::string PayloadOf(const UIDRef& item)
    {
        // A marker text instead of a null dereference turns a lost data object into an ordinary
        // mismatch in the calling expectation.
        const InterfacePtr<IQRCodeMetaData> data(GetQRCodeData(item));
        return data ? data->GetQRCodeString().GetUTF8String() : "no data";
    }

    std::string EPSOf(const UIDRef& item) const
    {
        // The item names its EPS by UID, as an object of the database, so the bytes come from
        // there and not from the item.
        const InterfacePtr<IStoredGraphicData> stored(item);
        return stored ? StreamUtil::CreateDBStreamRead(fDataBase, stored->GetStoredUID())->ReadBytes() : "no EPS";
    }

    Picture Render() const
    {
        // At 144 dpi one point is two pixels, so the page of 300 by 200 points becomes 600 by 400
        // pixels. Positions looked up in the picture count in those pixels.
        PagePixels pixels = RenderPage(fPage, 144, DrawPreset::kHighQuality).value();
        return {pixels.width, pixels.height, std::move(pixels.rgb)};
    }

    // Must stay the first member: the database and the page below are initialised from it, in the
    // order of declaration.
    std::unique_ptr<Document> fDocument = Document::New({.width = 300, .height = 200});
    IDataBase* fDataBase = fDocument->GetDataBase();
    UIDRef fPage = fDocument->GetPage(1);
    InterfacePtr<Facade::IBarcodeFacade> fFacade = QueryUtils<Facade::IBarcodeFacade>();
};

TEST_F(QRCodeItem, IsOneNamedUndoStepAndAFailureLeavesNothing)
{
    const size_t before = CountObjects();
    // One byte more than the 2331 that the largest QR symbol holds in byte mode at error level M.
    EXPECT_FALSE(Create(XoString::Plain(std::string(2332, 'a'))));
    EXPECT_EQ(TakeErrorMessage(), "There is too much text for a QR code.");
    EXPECT_EQ(CountObjects(), before);

    const UIDRef item = Create("01234567");
    EXPECT_TRUE(fFacade->IsQRCodeItem(item));
    EXPECT_THAT(EPSOf(item), HasSubstr("%%BoundingBox: 0.000000 0.000000 85.039001 85.039001\n"));
    // The box of 85.039001 is 29 modules wide: 21 of the smallest symbol and a quiet zone of 4 on
    // both sides, hence 2.932379 for one module. The first square starts 4 modules from the left,
    // at 11.729517. PostScript counts upwards, so the top row lies 5 modules below the upper edge:
    // 85.039001 - 5 * 2.932379 = 70.377106.
    EXPECT_THAT(EPSOf(item), HasSubstr("setcmykcolor\n11.729517 70.377106 2.932379 2.932379 rf\n"));
    EXPECT_EQ(History::GetUndoName(), "$$$/Command/Create Text QR Code");
    // A single undo has to remove the item, its data, its EPS and the entry in the place gun; if
    // creation took several steps, some of them would remain.
    History::Undo();
    EXPECT_EQ(CountObjects(), before);
    EXPECT_EQ(CountHeldItems(), 0u);
    History::Redo();
    // The reference from before the undo is used again, so redo must bring the item back under its
    // old UID.
    EXPECT_EQ(PayloadOf(item), "01234567");
}

TEST_F(QRCodeItem, CopiesAndReplacementsGetDataOfTheirOwnWhichGoesWithThem)
{
    // Taken before the frame exists, so the comparison at the end covers the frame, the code, its
    // copy, its successor and everything they own.
    const size_t before = CountObjects();
    const UIDRef frame = NewFrame({0, 0, 90, 90}), original = Create("mine", {}, frame.GetUID());
    // The data's UID has to be fetched now, because the replacement below takes the original away
    // and leaves nothing to ask for it.
    const UIDRef copy = CopyPageItem(original, fDataBase), originalData = GetQRCodeData(original);
    // The new EPS holds no code at all, so a successor that answers "mine" can have its payload
    // only from the graphic it replaced.
    const UIDRef successor = ReplaceGraphic(original, StreamUtil::CreateMemoryStreamRead(MakeEPS("")), Vq::kSuppressUI);

    EXPECT_FALSE(fDataBase->IsValidUID(originalData.GetUID()));
    for (const UIDRef& item : {copy, successor}) {
        EXPECT_EQ(PayloadOf(item), "mine");
        // The reference back from the data names the graphic itself, not the frame around it. A
        // copy that shared the original's data, or kept its old back reference, would fail here.
        EXPECT_EQ(GetData<IQRCodeFrameRef>(GetQRCodeData(item), IID_IQRCODEFRAMEREF), item.GetUID());
    }
    // The successor is not deleted by itself: it goes with the frame that contains it.
    for (const UIDRef& item : {copy, frame})
        CmdUtils::ProcessCommand(InterfacePtr<IScrapItem>(item)->GetDeleteCmd());
    EXPECT_EQ(CountObjects(), before);
}

/// Images have no such link in the stand-in, but another host's may.
const BossTable kImagesWithDataLink{AddTo(kImageDataBoss, {{IID_IQRCODEDATAREF, Host("OwnedUIDData")}})};

// The EPS carries a TIFF preview behind a DOS header. With the table above, the image made from
// that preview has a data reference too, and the import has to fill it with a new stream object
// instead of pointing it at the image's pixel data.
TEST_F(QRCodeItem, ATIFFPreviewWithADataLinkGetsAnObjectOfItsOwn)
{
    const auto eps = StreamUtil::CreateMemoryStreamRead(WithDOSHeader(MakeEPS(""), SampleTIFF().Bytes()));
    const UIDRef preview = GetItemImage(ImportStream(fDataBase, eps, Vq::kSuppressUI));
    const UID companion = GetData<IQRCodeDataRef>(preview, IID_IQRCODEDATAREF);
    EXPECT_EQ(GetClass(preview.Sibling(companion)), kStreamObjectBoss);
    EXPECT_NE(companion, GetData<IImageDataStream>(preview));
}

TEST_F(QRCodeItem, TheGatesRefuseSilently)
{
    // Created before the count, so that the group itself does not look like a leftover of a
    // refused code.
    const UIDRef group = CreatePageItem({fDataBase, kGroupItemBoss});
    const size_t before = CountObjects();
    EXPECT_FALSE(fFacade->IsQRCodeItem(group));
    EXPECT_FALSE(Create("x", {}, group.GetUID()));
    {
        // The region applies until the end of this block, so the checks after it run without it.
        const ScopedSessionValue region(kRegionCodeKey, "CN"s);
        EXPECT_FALSE(Create("x"));
    }
    EXPECT_FALSE(ErrorUtils::HasError());
    EXPECT_EQ(CountObjects(), before);

    // The region has to match exactly, in type as well as in case: a lower-case "cn", or "CN"
    // stored as an XoString instead of a std::string, refuses nothing.
    for (const PagewellSessionDataManager::Value& other :
         {PagewellSessionDataManager::Value("cn"s), {XoString("CN")}}) {
        const ScopedSessionValue region(kRegionCodeKey, other);
        EXPECT_TRUE(Create("x"));
    }
}

TEST_F(QRCodeItem, FillsAFrameThatFitsItsContentItself)
{
    const UIDRef frame = NewFrame({10, 20, 110, 80});
    SetData<IAutoFit>(frame, true);
    // The frame is 100 wide and 60 high with its centre at (60, 50). The square code takes the
    // full width, and the frame follows it to a height of 100 around the same centre: 50 - 50 = 0
    // to 50 + 50 = 100.
    EXPECT_EQ(BoundsOf(Create("x", {}, frame.GetUID())), (XoRect{10, 0, 110, 100}));
}

TEST_F(QRCodeItem, SummariesAreCutAtAHundredUnitsButNotInsideACharacter)
{
    // The shortened form has 97 letters and three dots, so it is again 100 units long. Taking n
    // characters off its front gives the expected text for cases that keep fewer letters.
    const std::string hundred(100, 'x'), cut = hundred.substr(3) + "...";
    const auto summaryOf = [](ClassID boss, auto set, const std::string& value) {
        const auto data = CreateObject<IQRCodeMetaData>(boss);
        // The interface is deduced from the class of the member pointer, so a case names just a
        // boss and a setter, and the setter is called on that interface of the same object.
        [&]<class Fields>(void (Fields::*)(const XoString&)) {
            (InterfacePtr<Fields>(data).get()->*set)(XoString::Plain(value));
        }(set);
        return data->GetSummaryString().GetUTF8String();
    };
    EXPECT_EQ(summaryOf(kQRPlainTextDataBoss, &IQRPlainTextData::SetText, hundred), hundred);
    // 96 letters, a surrogate pair and three letters make 101 units. A cut after 97 would keep
    // half of the pair, so the whole character goes and 96 letters with three dots remain, 99
    // units.
    EXPECT_EQ(summaryOf(kQRPlainTextDataBoss, &IQRPlainTextData::SetText, hundred.substr(4) + "😀yyy"), cut.substr(1));
    EXPECT_EQ(summaryOf(kQREmailDataBoss, &IQREmailData::SetBody, hundred + "y"),
              "Email:\nTO:;\nSUB:;\nBODY:" + cut + ";;");
    EXPECT_EQ(summaryOf(kQRHyperLinkDataBoss, &IQRHyperLinkData::SetURL, hundred), "http://" + hundred);
    // The address is measured without its scheme but shortened with it: 100 units stay whole
    // although the line then has 107, while 101 become 7 + 90 + 3 = 100.
    EXPECT_EQ(summaryOf(kQRHyperLinkDataBoss, &IQRHyperLinkData::SetURL, hundred + "y"), "http://" + cut.substr(7));
    // Here the prefix of seven units counts from the start, so a message of 100 is already cut, to
    // 90 letters and the dots.
    EXPECT_EQ(summaryOf(kQRSMSDataBoss, &IQRSMSData::SetMessage, hundred), "SMSTO::" + cut.substr(7));
    // The command carries the same SMS fields as the data object but gives no summary of them.
    EXPECT_EQ(summaryOf(kCreateQRCodeSmsCmdBoss, &IQRSMSData::SetMessage, "on a command"), "");
    // A card is summed up by its whole text.
    EXPECT_EQ(summaryOf(kQRvCardDataBoss, &IQRvCardData::SetCity, hundred),
              "BEGIN:VCARD\nVERSION:3.0\nN:;\nFN: \nADR;TYPE=WORK:;;;" + hundred + ";;;\nEND:VCARD");
}

TEST_F(QRCodeItem, ACardsStateIsStoredAndADamagedCountReadsOnlyWhatIsThere)
{
    const auto card = CreateObject<IQRvCardData>(fDataBase, kQRvCardDataBoss);
    card->SetState("Utah");
    BossObject* object = fDocument->GetDataBase()->Find(GetUID(card));
    StoredData stored = object->Store(IID_IQRVCARDDATA_2);
    // A count of 1 comes first, then the length 5, both in four bytes with the lowest first, then
    // "State" in UTF-16. The literal needs its s suffix, as it would otherwise end at the first
    // zero byte.
    EXPECT_THAT(stored.bytes, StartsWith("\1\0\0\0\5\0\0\0S\0t\0a\0t\0e\0"s));

    // Read as a signed number the first count is -1, so no entry is read and the state becomes
    // empty. The second is the largest positive one, 0x7FFFFFFF: reading has to stop at the end of
    // the stream and still keep the one entry that is there.
    for (const auto& [count, state] : {std::pair("\xFF\xFF\xFF\xFF", ""), {"\xFF\xFF\xFF\x7F", "Utah"}}) {
        stored.bytes.replace(0, 4, count);
        object->Restore(IID_IQRVCARDDATA_2, stored);
        EXPECT_EQ(card->GetState(), state);
    }
}

class QRCodeColors : public QRCodeItem {
protected:
    UID Add(const char* name, const ColorValue& color, const InkTraits& traits = {}) const
    {
        return fSwatches->AddSwatch(fDataBase, {{XoString::Plain(name)}, color, traits});
    }

    UID AddMixedInk() const
    {
        // The spot ink has to exist before it is looked up by name in the next statement. The two
        // amounts in the swatch follow the order of the list: Plum at 1, Process Cyan at 0.5.
        fSwatches->FindOrAddSpot(fDataBase, "Plum", {kCMYKSpace, {0.5, 1, 0, 0.25}});
        const std::vector<UID> inks{fSwatches->FindInk(fDataBase, "Plum"),
                                    fSwatches->FindInk(fDataBase, "Process Cyan")};
        return Add("Mixed", {kNoColorSpace, {1, 0.5}}, {.kind = InkTraits::kMixedInk, .inks = inks});
    }

    InterfacePtr<ISwatchUtils> fSwatches = QueryUtils<ISwatchUtils>();
};

TEST_F(QRCodeColors, EachKindOfSwatchGivesPostScriptThatRunsAndLooksLikeTheSwatch)
{
    const InkTraits spot{InkTraits::kSpot};
    // The umlaut and the parentheses force escapes into the PostScript name. This swatch is added
    // ahead of the table because the entry for its tint refers to it.
    const UID gold = Add("Göld (1)", {kCMYKSpace, {0, 0.5, 1, 0.5}}, spot);
    // The numbers follow from the swatch: a tint of 75 turns full cyan and black into 0.75 each,
    // and a hue of 0.5 at brightness 0.5 is a dark cyan, 0 0.5 0.5 in RGB. A spot swatch states
    // its tint through setcolor, as 0.9 for 90, and leaves the ink's own definition alone.
    const std::pair<UID, std::vector<const char*>> cases[] = {
        {Add("Tinted", {kCMYKSpace, {1, 0, 0, 1}}, {.tint = 75}),
         {"0.750000 0.000000 0.000000 0.750000 setcmykcolor\n", "ProcessColors: Cyan Black \n"}},
        {Add("RGB", {kRGBSpace, {0.5, 0, 0.25}}), {"0.500000 0.000000 0.250000 setrgbcolor\n"}},
        {Add("HSB", {kHSBSpace, {0.5, 1, 0.5}}), {"0.000000 0.500000 0.500000 setrgbcolor\n"}},
        {Add("Lab", {kLabSpace, {30, 40, -20}}), {"setcolorspace\n30.000000 40.000000 -20.000000 setcolor\n"}},
        {gold,
         {"[ /Separation (G\\303\\266ld \\(1\\)) /DeviceCMYK {", "CustomColors: (G\\303\\266ld \\(1\\))\n",
          "%%CMYKCustomColor: 0.000000 0.500000 1.000000 0.500000 (G"}},
        {Add("Pale gold", {kCMYKSpace, {0, 0.5, 1, 0.5}}, {InkTraits::kSpot, 90, gold}),
         {"/Separation (G\\303", "]setcolorspace\n0.900000 setcolor\n"}},
        {Add("Pine", {kHSBSpace, {1.0 / 3, 1, 0.25}}, spot), {"%%RGBCustomColor: 0.000000 0.250000 0.000000 (Pine)\n"}},
        {Add("Ruby", {kLabSpace, {30, 50, 20}}, spot), {"[ /Separation (Ruby)\n", "%%CMYKCustomColor: \n"}},
        {AddMixedInk(),
         {"[ /DeviceN \n[\n(Plum)\n(Process Cyan)\n]\n/DeviceCMYK\n{\n", "1.000000 0.500000 setcolor\n",
          "ProcessColors: Cyan \n%%DocumentCustomColors: (Plum) \n%%CMYKCustomColor: 0.500000 1.000000"}},
        {QueryPreferences<ISwatchList>(fDataBase)->GetRegistrationSwatchUID(),
         {"/Separation (All)", "CustomColors: \n%%CMYKCustomColor: \n"}},
    };
    // 87 points are 3 for each of the 29 modules. The same frame serves every case, so a new code
    // takes the place of the previous one and the page shows just the swatch under test.
    const UID frame = NewFrame({0, 0, 87, 87}).GetUID();
    for (const auto& [swatch, pieces] : cases) {
        SCOPED_TRACE(fSwatches->GetSwatchName({fDataBase, swatch}).GetPlatformString());
        const std::string eps = EPSOf(Create("ink", swatch, frame));
        // Pieces are looked for in the first 2000 characters and in the trailer, where the colour
        // setup and the ink comments stand. Without a trailer substr throws, which fails the test
        // as well.
        for (const char* piece : pieces)
            EXPECT_THAT(eps.substr(0, 2000) + eps.substr(eps.find("%%Trailer")), HasSubstr(piece));
        EXPECT_EQ(ScanBarcode(DrawEPSWithGhostscript(eps, 144)), "ink");

        const auto rgb = QueryUtils<ISwatchColorUtils>()->ToRGB({fDataBase, swatch}).values;
        // The middle of the upper left finder pattern is 7.5 modules from the edge: 4 of quiet
        // zone and half of 7. At 3 points a module that is 22.5 points, or pixel 45 at 144 dpi.
        const Pixel finderCentre = Render().At(45, 45);
        EXPECT_TRUE(IsNear(finderCentre, {int(rgb[0] * 255), int(rgb[1] * 255), int(rgb[2] * 255)}, 12));
    }
}

TEST_F(QRCodeColors, AReferenceToAnotherObjectIsEmptyAndThatObjectOutlivesTheCode)
{
    const UID gold = Add("Gold", {kCMYKSpace, {0, 0.2, 1, 0.1}}, {InkTraits::kSpot});
    const auto countSwatches = [&] {
        return std::count_if(fDocument->GetDataBase()->GetObjects().begin(),
                             fDocument->GetDataBase()->GetObjects().end(), [&](const auto& object) {
                                 return IsKindOf({fDataBase, object.first}, kSwatchBoss);
                             });
    };
    const auto swatches = countSwatches();
    const UIDRef other = Create("other", {}, NewFrame({100, 0, 190, 90}).GetUID());
    const UIDRef otherData = GetQRCodeData(other);

    // What a damaged document may hold: a reference to a swatch, or to the data of another code.
    for (const UID named : {gold, otherData.GetUID()}) {
        SCOPED_TRACE(named.value);
        const UIDRef frame = NewFrame({0, 0, 90, 90}), code = Create("mine", gold, frame.GetUID());
        SetData<IQRCodeDataRef>(code, named, IID_IQRCODEDATAREF);
        // The first reference names no code data at all. The second names real data, but its back
        // reference points to the other code, so it does not count as this item's either.
        EXPECT_FALSE(fFacade->IsQRCodeItem(code));
        EXPECT_FALSE(GetQRCodeData(code));

        // The replacement copies data only from a true QR code, so the successor has none, and
        // neither this step nor the deletion of the frame may delete the object named.
        const UIDRef successor = ReplaceGraphic(code, StreamUtil::CreateMemoryStreamRead(MakeEPS("")), Vq::kSuppressUI);
        ASSERT_TRUE(successor);
        EXPECT_FALSE(GetQRCodeData(successor));
        ASSERT_EQ(CmdUtils::ProcessCommand(InterfacePtr<IScrapItem>(frame)->GetDeleteCmd()), kSuccess);
        EXPECT_EQ(fSwatches->FindSwatch(fDataBase, "Gold"), gold);
        EXPECT_EQ(countSwatches(), swatches);
        EXPECT_EQ(PayloadOf(other), "other");
    }

    // The swatch of a code's data is a swatch, or none.
    const InterfacePtr<IQRCodeMetaData> data(otherData);
    // The parent is a frame, an object that exists but is no swatch, so it reads back as an
    // invalid UID.
    data->SetSwatchUID(GetParent(other).GetUID());
    EXPECT_EQ(data->GetSwatchUID(), kInvalidUID);
    data->SetSwatchUID(gold);
    EXPECT_EQ(data->GetSwatchUID(), gold);
}

TEST_F(QRCodeColors, ASwatchThatPostScriptCannotBeGivenIsBlackWithoutInks)
{
    // The two Lab swatches below depend on this: while the procedure is withheld their colour
    // space cannot be written, and they fall back to black. The other swatches in the list would
    // do so anyway.
    const WithheldProcedure noColorEngine("OKTExtractCSA");
    for (const UID swatch :
         {kInvalidUID, QueryPreferences<ISwatchList>(fDataBase)->GetNoneSwatchUID(),
          Add("Lab", {kLabSpace, {30, 40, -20}}), Add("Lab spot", {kLabSpace, {30, 0, 0}}, {InkTraits::kSpot}),
          Add("Odd spot", {kNoColorSpace, {1}}, {InkTraits::kSpot}), Add("No inks", {}, {InkTraits::kMixedInk})}) {
        const std::string eps = EPSOf(Create("x", swatch));
        EXPECT_THAT(eps, HasSubstr("def\n0.0 0.0 0.0 1.0 setcmykcolor\n"));
        // The empty entries show that the fallback names no ink, not even for the spot swatches.
        EXPECT_THAT(eps, testing::EndsWith("Colors: \n%%CMYKCustomColor: \n%%RGBCustomColor: \n%%EOF\n"));
    }
}

TEST_F(QRCodeColors, NumbersKeepTheirPointUnderALocaleWithADecimalComma)
{
    const ScratchFolder locales;
    // Compiles the locale into a scratch folder, so the test does not depend on the locales
    // installed on the machine.
    ASSERT_EQ(RunProgram({"localedef", "-i", "de_DE", "-f", "UTF-8", locales.Path("de_DE.UTF-8")}).status, 0);
    const UID swatch = Add("Tinted", {kCMYKSpace, {1, 0.5, 0, 0}}, {.tint = 50});
    const std::string eps = [&] {
        // The C library consults this variable when setlocale loads a locale, so it must be set
        // first.
        setenv("LOCPATH", locales.Path().c_str(), 1);
        const bool switched = setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        char half[8];
        std::snprintf(half, sizeof half, "%.1f", 0.5);
        // The probe proves that the decimal comma is really in force. Otherwise the marker text
        // makes the expectations below fail, where a run under the usual locale would pass and
        // show nothing.
        const std::string file = switched && half == "0,5"s ? EPSOf(Create("comma", swatch)) : "no such locale";
        // Restored inside the lambda, before any expectation runs, so the later tests do not
        // inherit the locale.
        setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
        return file;
    }();
    EXPECT_THAT(eps, HasSubstr(" 85.039001 85.039001\n"));
    EXPECT_THAT(eps, HasSubstr("\n0.500000 0.250000 0.000000 0.000000 setcmykcolor\n11.729517 "));
    EXPECT_EQ(ScanBarcode(DrawEPSWithGhostscript(eps, 144)), "comma");
}

TEST(PostScriptText, EscapesStringsAndBreaksLongPrograms)
{
    // Characters with a short PostScript escape get it, and other control characters become three
    // octal digits, such as \032 for 0x1A. Escape, 0x1B, and the tilde pass through unchanged.
    EXPECT_EQ(EscapePSString("\0\b\t\n\v\f\r\x1A\x1B(\\)~\x7F"s), "\\000\\b\\t\\n\\013\\f\\r\\032\x1B\\(\\\\\\)~\\177");

    const TDXCalculatorProcedure inner{{2.0f}, {0.12345f}};
    TDXCalculatorProcedure program{{true}, {inner}, {TDXOperator::kIf}};
    // With true, the inner procedure and the operator this makes 17 elements; the expected text
    // breaks the line after the sixteenth, so one 7 stands alone. 0.12345 shows the rounding to
    // 0.1235, and 2.0 loses its decimals.
    program.insert(program.end(), 14, {7});
    EXPECT_EQ(WritePSObjectTree(program), "{\ntrue \n{\n2 0.1235 } \nif 7 7 7 7 7 7 7 7 7 7 7 7 7 \n7 } ");
}

constexpr ClassID kWatchingSelectionBoss{kSelectionPrefix + 0xF0};

/// The extension of a plug-in's own selection of items, whose suite watches their geometry. It notes what it is told.
class WatchingExtension final : public CXoUnknown<ISelectionExtension> {
public:
    using CXoUnknown::CXoUnknown;

    void Startup() override { told.emplace_back("startup"); }
    void Shutdown() override { told.emplace_back("shutdown"); }
    void HandleChange(ClassID change, ISubject* subject, XoIID, void* changedBy, const IXoUnknown* selection) override
    {
        // A notification counts as complete when it brings a subject and the data of the change,
        // and when the selection passed along leads back to this very extension.
        const bool complete = subject && changedBy && InterfacePtr<ISelectionExtension>(selection).get() == this;
        told.emplace_back(change == kResizeItemsCmdBoss && complete ? "resized" : "other change");
    }
    XoIID GetWatchedProtocol() const override { return kGeometryProtocol; }
    void SelectionChanged() override { told.emplace_back("selection changed"); }
    void SelectionAttributeChanged() override { told.emplace_back("attribute changed"); }

    // Static, so the notes can be read after the extension that wrote them has been shut down.
    static inline std::vector<std::string> told;
};

HOST_IMPLEMENTATION(WatchingExtension);

const BossTable kWatchingSelection{Boss(kWatchingSelectionBoss, {{IID_ISELECTIONEXTENSION, Host("WatchingExtension")},
                                                                 {IID_ILAYOUTTARGET, Host("LayoutTarget")}})};

class QRCodeSuites : public QRCodeItem {
protected:
    ErrorCode CreateText(const XoString& text) const { return fSuite->CreatePlainTextQRCode(text, kLevel, {}); }

    // Must precede the suite, which is queried from it. The suite is fetched once and kept while
    // the tests change the selection, so its answers have to follow the current selection.
    Selection fSelection{fDataBase};
    InterfacePtr<IBarcodeSuite> fSuite = fSelection.QuerySuite<IBarcodeSuite>();
};

TEST_F(QRCodeSuites, ASelectionThatTakesNoCodeLeavesItHeldForPlacing)
{
    const UIDRef one = NewFrame({0, 0, 9, 9}), other = NewFrame({9, 9, 19, 19});
    const std::function<void()> selections[] = {
        [&] { fSelection.SelectTableCells(); },
        [&] { fSelection.SelectStructure(); },
        [&] {
            fSelection.SelectItems(UIDList(fDataBase, {one.GetUID(), other.GetUID()}));
        },
        [&] {
            fSelection.SelectItems(CreateTextFrame(fPage, {0, 0, 9, 9}, u""));
        },
    };
    size_t held = 0;
    for (const auto& select : selections) {
        select();
        EXPECT_FALSE(fSuite->CanCreateQRCode());
        EXPECT_EQ(fSuite->CreateVCardQRCode({.city = "Oslo", .postalCode = "0150"}, kLevel, {}), kSuccess);
        // Creation succeeds although the suite says it cannot place a code here. The count grows
        // by one per selection, so a new code joins the held ones and does not replace them.
        EXPECT_EQ(CountHeldItems(), ++held);
    }
    PlaceFromGun(fPage, {{100, 20}});
    EXPECT_THAT(ScanBarcode(Render()).value_or(""), HasSubstr("\nADR;TYPE=WORK:;;;Oslo;;0150;\n"));
}

TEST_F(QRCodeSuites, ASelectedFrameTakesTheCodeAndThenAnswersItsData)
{
    const UIDRef frame = NewFrame({0, 0, 100, 100});
    fSelection.SelectItems(frame);
    EXPECT_FALSE(fSuite->IsQRCodeSelected());
    EXPECT_EQ(fSuite->GetQRCodeDataRef(), UIDRef::gNull);
    ASSERT_EQ(CreateText("framed"), kSuccess);
    EXPECT_EQ(CountHeldItems(), 0u);

    const UIDRef code = GraphicOf(frame);
    // The code and the frame around it lead to the same data.
    for (const UIDRef& selected : {code, frame}) {
        fSelection.SelectItems(selected);
        EXPECT_TRUE(fSuite->IsQRCodeSelected());
        EXPECT_EQ(fSuite->GetQRCodeDataRef(), GetQRCodeData(code));
    }

    // The structure's suite is asked first, and refuses.
    fSelection.ExtendToStructure();
    EXPECT_TRUE(fSuite->IsQRCodeSelected());
    EXPECT_EQ(fSuite->GetQRCodeDataUID(), kInvalidUID);
    // A code still counts as selected, yet its data is not given out and creation fails with the
    // global error set. The payload read at the end proves that the frame's code was left alone.
    EXPECT_EQ(CreateText("refused"), kFailure);
    EXPECT_EQ(ErrorUtils::XoGetGlobalErrorCode(), kFailure);
    TakeErrorMessage();
    EXPECT_EQ(PayloadOf(GraphicOf(frame)), "framed");
}

TEST_F(QRCodeSuites, TheExtensionsOfTheSelectionHearWhatHappensInTheDocument)
{
    const UIDRef frame = NewFrame({0, 0, 9, 9}), other = NewFrame({9, 9, 19, 19});
    const auto resize = [](const UIDRef& item) {
        CmdUtils::ProcessCommand<IRectData>(kResizeItemsCmdBoss, item, XoRect{0, 0, 5, 5});
    };
    const InterfacePtr<IXoUnknown> watching = CreateBoss(kWatchingSelectionBoss);
    SetData<ILayoutTarget>(watching, frame);
    fSelection.Select(watching);
    // The extension hears of this resize although the item is not in its target. The next one, of
    // the target itself, adds "attribute changed". Selecting items shuts the extension down, so
    // the third resize leaves no note.
    resize(other);
    resize(frame);
    fSelection.SelectItems(frame);
    resize(frame);
    EXPECT_THAT(WatchingExtension::told,
                testing::ElementsAre("startup", "resized", "resized", "attribute changed", "shutdown"));

    // The suites of a layout selection are told too, and watch nothing.
    ASSERT_EQ(CreateText("framed"), kSuccess);
    EXPECT_EQ(PayloadOf(GraphicOf(frame)), "framed");
}

TEST_F(QRCodeSuites, SelectedTextGivesWayToAnInlineCodeAlsoInATableCell)
{
    // The two cells follow the main text in the same story: "See here" takes 0 to 7, its return 8,
    // "a" 9 and "b" 11.
    const UIDRef frame = CreateTextFrame(fPage, {0, 0, 300, 200}, u"See here", {u"a", u"b"});
    const InterfacePtr<IStory> story(frame);
    fSelection.SelectText(frame, {4, 8});
    // The text is too long for a symbol, and the selected word must survive the failure, although
    // success would have replaced it.
    EXPECT_EQ(CreateText(XoString::Plain(std::string(8000, 'x'))), kFailure);
    EXPECT_EQ(TakeErrorMessage(), "There is too much text for a QR code.");
    EXPECT_EQ(story->GetText(), u"See here\ra\rb\r");

    ASSERT_EQ(CreateText("inline"), kSuccess);
    EXPECT_EQ(story->GetText(), u"See \uFFFC\ra\rb\r");
    // The word of four characters became one object character, and the selection is a caret in
    // front of it.
    EXPECT_EQ(fSelection.GetTextRange(), (RangeData{4, 4}));
    EXPECT_EQ(ScanBarcode(Render()), "inline");
    History::Undo();
    EXPECT_EQ(story->GetText(), u"See here\ra\rb\r");

    // An empty range at 12, behind the "b", is a caret at the end of the second cell.
    fSelection.SelectText(frame, {12, 12});
    ASSERT_EQ(CreateText("cell"), kSuccess);
    EXPECT_EQ(story->GetText(), u"See here\ra\rb\uFFFC\r");
    // Two columns share the frame's width of 300, so the second cell begins at 150.
    EXPECT_EQ(BoundsOf(GetChildren(frame).GetRef(0)).LeftTop(), (XoPoint{150, 100}));
    EXPECT_EQ(CountHeldItems(), 0u);
}

TEST_F(QRCodeSuites, TextThatCannotTakeTheCodeRaisesTheErrorAndKeepsNothing)
{
    // The story has far fewer than 40 characters, so the caret lies outside it. This raises an
    // exception where other refusals return kFailure, and the code made for the insertion must not
    // stay in the database.
    fSelection.SelectText(CreateTextFrame(fPage, {0, 0, 300, 200}, u"short"), {40, 40});
    const size_t before = CountObjects();
    EXPECT_THROW(CreateText("beyond the story"), ErrorCodeException);
    TakeErrorMessage();
    EXPECT_EQ(CountObjects(), before);
}

} // namespace
