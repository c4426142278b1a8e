/*
 * Drives QR codes through the script interface of a document, and once through the command line
 * program. A table of the kinds of code supplies the identifiers, the field values and the payload
 * that must result, and the fixture creates codes from it on a fresh page. Results are checked by
 * scanning a rendering of the saved document, by reading properties back, and by counting the
 * database's objects, which shows whether a refused or undone request left something behind.
 */
#include "components/pageitems/eps/qrcode/IQRCodeDataRef.h"
#include "components/pageitems/eps/qrcode/IQRCodeMetaData.h"
#include "host/core/History.h"
#include "host/document/Document.h"
#include "host/script/ScriptDispatcher.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/placing/IPlaceGun.h"
#include "sdk/session/ISession.h"
#include "sdk/session/PagewellSessionDataManager.h"
#include "sdk/swatches/ISwatchUtils.h"
#include "tests/support/Barcode.h"
#include "tests/support/HostTest.h"
#include "tests/support/Pagewell.h"

namespace {

using testing::HasSubstr;
using Texts = std::vector<std::pair<ScriptID, std::string>>;

ScriptData Text(const std::string& text)
{
    return ScriptData().SetXoString(XoString::Plain(text));
}

ScriptArguments Arguments(const Texts& texts)
{
    ScriptArguments arguments;
    for (const auto& [id, text] : texts)
        arguments.emplace_back(id, Text(text));
    return arguments;
}

struct Kind {
    ScriptID type;
    ScriptID method;
    Texts fields;
    std::string payload;
};

const Kind kKinds[] = {
    {FourCC("QRPT"), FourCC("QrPt"), {{FourCC("TYPt"), "Grüße"}}, "Grüße"},
    {FourCC("QRHy"), FourCC("Qurl"), {{FourCC("QrUr"), "example.org"}}, "http://example.org"},
    {FourCC("QReM"),
     FourCC("Qrem"),
     {{FourCC("QETo"), "a@b.c"}, {FourCC("QRSu"), "Hi"}, {FourCC("GNbo"), "Lunch?"}},
     "MATMSG:\nTO:a@b.c;\nSUB:Hi;\nBODY:Lunch?;;"},
    {FourCC("QRTM"), FourCC("QrSm"), {{FourCC("QPhN"), "555"}, {FourCC("QRtM"), "Late"}}, "SMSTO:555:Late"},
    {FourCC("QRvC"),
     FourCC("QrVc"),
     {{FourCC("QRFN"), "Ann"},
      {FourCC("QRLN"), "Lee"},
      {FourCC("QRTl"), "Chef"},
      {FourCC("QRPh"), "11"},
      {FourCC("QRCP"), "22"},
      {FourCC("QREm"), "a@l"},
      {FourCC("QRUr"), "l.org"},
      {FourCC("QROg"), "Inn"},
      {FourCC("QRAd"), "Elm"},
      {FourCC("QRCi"), "Ely"},
      {FourCC("QRSt"), "NV"},
      {FourCC("QRPC"), "893"},
      {FourCC("QRCn"), "US"}},
     "BEGIN:VCARD\nVERSION:3.0\nN:Lee;Ann\nFN:Ann Lee\nORG:Inn\nTITLE:Chef\nTEL;TYPE=CELL:22\nTEL;TYPE=WORK,VOICE:11\n"
     "ADR;TYPE=WORK:;;Elm;Ely;NV;893;US\nEMAIL;TYPE=WORK,INTERNET:a@l\nURL:l.org\nEND:VCARD"},
};
// These pick entries by position, so the order of the table matters.
const Kind& kText = kKinds[0];
const Kind& kSMS = kKinds[3];
const Kind& kVCard = kKinds[4];
constexpr ScriptID kSwatch = FourCC("QRsw");

class QRCodeScripting : public HostTest {
protected:
    /// Makes a code in a new frame on the page, and answers its item.
    UIDRef AddCode(const Kind& kind, ScriptArguments arguments = {})
    {
        for (const auto& field : Arguments(kind.fields))
            arguments.push_back(field);
        const ScriptResult result = fScripts.Call(fPage, kind.method, arguments);
        // Throws because gtest's fatal assertions cannot be used in a function that returns a
        // value, and the lines below need a code to exist.
        if (result.error != kSuccess)
            throw std::runtime_error(result.message);
        // The new frame is taken to be the last child of the page, and the code the first child of
        // that frame.
        const UIDList frames = GetChildren(fPage);
        return GetChildren(frames.GetRef(frames.Length() - 1)).GetRef(0);
    }

    UID AddSwatch(const char* name)
    {
        return UtilsBoss::QueryUtils<ISwatchUtils>()->FindOrAddSpot(fPage.GetDataBase(), name,
                                                                    {kCMYKSpace, {1, 1, 0, 0}});
    }

    std::string GetText(const ScriptTarget& object, ScriptID property) const
    {
        // Starting from a marker keeps a property that gave no text from passing for one that is
        // empty, which some tests expect.
        XoString text = "(no text)";
        fScripts.Get(object, property).value.GetXoString(&text);
        return text.GetPlatformString();
    }

    size_t CountObjects() const { return fDocument->GetDataBase()->GetObjects().size(); }

    const Pagewell& Saved()
    {
        // The rendering and the commands work on the file, not on the open document, so this has
        // to be called again after a change that they should see.
        fDocument->SaveAs(PWFile(fPagewell.DocumentPath()));
        return fPagewell;
    }

    // Declared first because the page below is looked up in it.
    std::unique_ptr<Document> fDocument = Document::New({.width = 200, .height = 200});
    UIDRef fPage = fDocument->GetPage(1);
    ScriptDispatcher fScripts;
    Pagewell fPagewell;
};

ScriptArguments AwayFromTheEdge()
{
    return {{kPositionArgument, ScriptData().SetList({ScriptData().SetInt32(28), ScriptData().SetInt32(28)})}};
}

TEST_F(QRCodeScripting, EachMethodMakesACodeThatScansAndIsListedUnderItsKindAlone)
{
    const size_t empty = CountObjects();
    for (const Kind& kind : kKinds) {
        const UIDRef item = AddCode(kind, AwayFromTheEdge());
        EXPECT_EQ(ScanBarcode(Saved().Render({"--dpi", "300"})), kind.payload);

        // The comparison of addresses is 1 for the kind just made and 0 for the other four, so a
        // code must not turn up under a second kind.
        for (const Kind& other : kKinds)
            EXPECT_EQ(fScripts.GetElements(item, other.type).size(), size_t(&other == &kind));
        const InterfacePtr<IScript> data = fScripts.GetElement(item, kind.type, 0).value.QueryObject();
        ASSERT_TRUE(data);
        EXPECT_EQ(GetUIDRef(data->QueryParent(IID_ISCRIPT, {})), item);
        for (const auto& [property, text] : kind.fields)
            EXPECT_EQ(GetText(data, property), text);

        // Only the item itself has the element. The frame around it lists none, and asking it for
        // the first one is an error.
        EXPECT_TRUE(fScripts.GetElements(GetParent(item), kind.type).empty());
        EXPECT_EQ(fScripts.GetElement(GetParent(item), kind.type, 0).error, kFailure);
        // A single undo must take back the frame, the item and the data together. It also clears
        // the page for the next kind.
        ASSERT_TRUE(History::Undo());
        EXPECT_EQ(CountObjects(), empty);
    }
}

TEST_F(QRCodeScripting, ACodeGoesIntoTheCalledFrameOrIsHeldForPlacing)
{
    const UIDRef frame = UtilsBoss::QueryUtils<IFrameCreationUtils>()->CreateRectangleFrame(fPage, {0, 0, 90, 90});
    const auto gun = QueryDocument<IPlaceGun>(fPage.GetDataBase());
    const UID navy = AddSwatch("Navy");

    // The swatch is given as an object here, yet it reads back as a name.
    EXPECT_EQ(
        fScripts.Call(frame, kText.method, {{kSwatch, ScriptData(InterfacePtr<IScript>(fPage.Sibling(navy)))}}).error,
        kSuccess);
    EXPECT_EQ(GetText(GetQRCodeData(GetChildren(frame).GetRef(0)), kSwatch), "Navy");
    EXPECT_FALSE(gun->IsLoaded());

    // A call on the document has no frame or page to put the code in, so it loads the place gun
    // and the page keeps its one frame.
    EXPECT_EQ(fScripts.Call(fDocument->GetRoot(), kText.method).error, kSuccess);
    EXPECT_TRUE(gun->IsLoaded());
    EXPECT_EQ(GetChildren(fPage).Length(), 1);
}

TEST_F(QRCodeScripting, ARefusedCreateIsAnErrorAndLeavesNothing)
{
    const size_t empty = CountObjects();
    // Whatever the reason for a refusal, the object count must be unchanged and no global error
    // may remain set, since that could make later, unrelated work fail.
    const auto attempt = [&](const Texts& texts) {
        const ScriptResult result = fScripts.Call(fPage, kSMS.method, Arguments(texts));
        EXPECT_EQ(CountObjects(), empty);
        EXPECT_FALSE(ErrorUtils::HasError());
        return result;
    };
    EXPECT_EQ(attempt({{kSwatch, "Nowhere"}}).error, kInvalidScriptValueError);
    EXPECT_THAT(attempt({{kPositionArgument, "top"}}).message, HasSubstr("insw"));
    EXPECT_EQ(attempt({{FourCC("QRtM"), std::string(166, 'x')}}).message,
              Translated("$$$/Error/QRCode/TooMuchTextForSMS").GetPlatformString());
    {
        // The region applies to this block only. Were it still set afterwards, the last attempt
        // could fail for that reason instead of for the locked layer.
        const ScopedSessionValue region(kRegionCodeKey, std::string("CN"));
        EXPECT_EQ(attempt({}).error, kFailure);
    }
    // Comes last because the layer stays locked from here on.
    SetData<ILayer>(fPage.Sibling(GetData<ILayerList>(fDocument->GetRoot()).front()), {.locked = true});
    EXPECT_EQ(attempt({}).error, kNoContainerScriptError);
}

TEST_F(QRCodeScripting, SwatchesGoByNameAndAFailedRequestChangesNothing)
{
    AddSwatch("Navy");
    const UIDRef data = GetQRCodeData(AddCode(kText));
    // Having no swatch is an error for this kind, while the last kind answers with an empty name.
    EXPECT_EQ(fScripts.Get(data, kSwatch).message, "The QR code has no swatch.");
    EXPECT_EQ(GetText(GetQRCodeData(AddCode(kVCard)), kSwatch), "");

    EXPECT_EQ(fScripts.Set(data, kSwatch, Text("Navy")).error, kSuccess);
    // The text is valid and stands before the unknown swatch, so this shows that a request is
    // applied as a whole or not at all: the text "lost" must not arrive.
    EXPECT_EQ(fScripts.Set(data, Arguments({{FourCC("TYPt"), "lost"}, {kSwatch, "Nowhere"}})).error,
              kInvalidScriptValueError);
    EXPECT_EQ(GetText(data, kSwatch), "Navy");
    EXPECT_EQ(GetText(data, FourCC("TYPt")), kText.payload);

    // An empty name removes the swatch, after which reading it fails as it did at first.
    EXPECT_EQ(fScripts.Set(data, kSwatch, Text("")).error, kSuccess);
    EXPECT_EQ(fScripts.Get(data, kSwatch).error, kFailure);
}

TEST_F(QRCodeScripting, ANewElementIsLinkedToItsItemOrNotMadeAtAll)
{
    const UIDRef item = CreatePageItem({.database = fPage.GetDataBase(), .boss = kEPSItemBoss});
    const UIDRef group = CreatePageItem({.database = fPage.GetDataBase(), .boss = kGroupItemBoss});
    const size_t before = CountObjects();
    // A group cannot hold a code. The item in the next line can, but an unusable swatch value must
    // also undo the data object made for it.
    EXPECT_EQ(fScripts.Create(group, kSMS.type).error, kFailure);
    EXPECT_EQ(fScripts.Create(item, kSMS.type, {{kSwatch, ScriptData().SetInt32(3)}}).error, kInvalidScriptValueError);
    EXPECT_EQ(CountObjects(), before);

    for (const Kind& kind : kKinds) {
        const ScriptResult result = fScripts.Create(item, kind.type, Arguments(kind.fields));
        const InterfacePtr<IScript> data = result.value.QueryObject();
        ASSERT_TRUE(data) << result.message;
        EXPECT_EQ(GetQRCodeData(item), GetUIDRef(data));
        // The kinds are created one after another on the same item. The count stays at one above
        // the start, so each new data object replaces the one before it instead of adding to it.
        EXPECT_EQ(CountObjects(), before + 1);
        EXPECT_EQ(GetUIDRef(data->QueryParent(IID_ISCRIPT, {})), item);
        EXPECT_EQ(InterfacePtr<IQRCodeMetaData>(data)->GetQRCodeString().GetPlatformString(), kind.payload);
    }
}

TEST_F(QRCodeScripting, AReferenceToAnotherObjectIsNoElementAndANewElementLeavesThatObjectAlone)
{
    const UID gold = AddSwatch("Gold");
    const UIDRef code = AddCode(kText), item = CreatePageItem({.database = fPage.GetDataBase(), .boss = kEPSItemBoss});
    const UIDRef codeData = GetQRCodeData(code);
    // Writes the item's reference directly, which lets a test name an object that no script call
    // would have linked to the item.
    const auto crafted = [&](const UIDRef& holder, UID names) {
        SetData<IQRCodeDataRef>(holder, names, IID_IQRCODEDATAREF);
        SetData<IBoolData>(holder, true);
    };

    // One item names a swatch, the other the data object of a code.
    crafted(item, gold);
    EXPECT_TRUE(fScripts.GetElements(item, kText.type).empty());
    // Creating an element normally replaces the data object that the item names. Here the named
    // object is a swatch or belongs to another code, so it must survive while the item gets a data
    // object of its own.
    for (const UID named : {gold, codeData.GetUID()}) {
        crafted(item, named);
        const InterfacePtr<IScript> data =
            fScripts.Create(item, kText.type, Arguments(kText.fields)).value.QueryObject();
        ASSERT_TRUE(data);
        EXPECT_EQ(GetQRCodeData(item), GetUIDRef(data));
    }
    EXPECT_EQ(UtilsBoss::QueryUtils<ISwatchUtils>()->FindSwatch(fPage.GetDataBase(), "Gold"), gold);
    EXPECT_EQ(GetQRCodeData(code), codeData);
    EXPECT_EQ(fScripts.GetElements(code, kText.type).size(), 1u);

    // A data object whose item does not name it has no parent.
    crafted(code, gold);
    EXPECT_TRUE(fScripts.GetElements(code, kText.type).empty());
    EXPECT_FALSE(InterfacePtr<IScript>(codeData)->QueryParent(IID_ISCRIPT, {}));
}

TEST_F(QRCodeScripting, TheCommandChangesThePayloadThroughAnItemsIDButNotTheSymbol)
{
    const UIDRef item = AddCode(kSMS, AwayFromTheEdge());
    const std::string id = std::to_string(item.GetUID().value);
    // Saved once only: the commands below change the file, and saving the open document again
    // would write over their changes.
    const Pagewell& pagewell = Saved();

    pagewell.Run({"set", id, "QRtM", "On time, 😀"});
    EXPECT_EQ(pagewell.Run({"get", id, "message"}), "\"On time, 😀\"");
    // The property can be read through the frame's ID as well as through that of the item inside
    // it.
    EXPECT_EQ(pagewell.Run({"get", std::to_string(GetParent(item).GetUID().value), "number"}), "\"555\"");
    // A text value has to be given in double quotes, so a bare 12 is refused. The field of another
    // kind is refused too, with a message that names those this code has.
    EXPECT_TRUE(pagewell.Refuses({"set", id, "number", "12"}, 1, "double quotes"));
    EXPECT_TRUE(pagewell.Refuses({"get", id, "QETo"}, 1, "message (QRtM)"));
    // The picture still scans as "SMSTO:555:Late", as setting a field does not draw the symbol
    // anew.
    EXPECT_EQ(ScanBarcode(pagewell.Render({"--dpi", "300"})), kSMS.payload);
}

} // namespace
