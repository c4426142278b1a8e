/*
 * Checks math items end to end: MathML goes in through utility calls, scripts or JSON events, and
 * the results are read back as stored text, SVG, bounds, log lines and undo names. A fixture
 * supplies a fresh two-page document, while the cache, logging manager, session data and undo
 * history come from the session. Typesetting at creation happens at once, but measuring and panel
 * work wait, so such tests call RunIdleWork before they look. Logging has to be started before the
 * action whose events TakeLog collects.
 */
#include "components/pageitems/svg/MathML/IMathExprPrefs.h"
#include "components/pageitems/svg/MathML/IMathMLAppliedColorData.h"
#include "components/pageitems/svg/MathML/IMathMLMetadata.h"
#include "components/pageitems/svg/MathML/IMathMLMetadataCalcCache.h"
#include "components/pageitems/svg/MathML/IMathMLPreviewDataCache.h"
#include "components/pageitems/svg/MathML/IMathMLPropsDefaults.h"
#include "components/pageitems/svg/MathML/IMathMLScrapData.h"
#include "components/pageitems/svg/MathML/IMathMLWebViewInitializer.h"
#include "host/core/CommandProcessor.h"
#include "host/core/History.h"
#include "host/document/Document.h"
#include "host/graphics/drawing/PageDrawing.h"
#include "host/script/ScriptDispatcher.h"
#include "host/script/ScriptEngine.h"
#include "host/script/math/MathPanel.h"
#include "sdk/clipboard/IDataExchangeHandler.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/objects/IByteStreamData.h"
#include "sdk/placing/IPlaceGun.h"
#include "sdk/session/PagewellSessionDataManager.h"
#include "sdk/session/UsageLogging.h"
#include "sdk/streams/StreamUtil.h"
#include "sdk/swatches/Swatch.h"
#include "tests/host/graphics/Sheet.h"
#include "tests/support/HostTest.h"

#include <nlohmann/json.hpp>

using namespace std::string_literals;
using nlohmann::json;
using testing::ElementsAre;

namespace {

// Compared character for character with what an item returns, so creation has to store the given
// text and not a reserialized form of it.
constexpr const char* kX = "<math><mi>x</mi></math>";
constexpr const char* kY = "<math><mi>y</mi></math>";
/// 120 by 30 points, of which the upper half is red.
constexpr const char* kBanner = "<svg xmlns='http://www.w3.org/2000/svg' width='120pt' height='30pt' viewBox='0 0 4 2' "
                                "preserveAspectRatio='none'><rect width='4' height='1' fill='red'/></svg>";
constexpr Pixel kRed{255, 0, 0};

// Takes a width and height, whereas the XoRect values in the expectations hold right and bottom:
// Box(10, 20, 120, 30) comes back as {10, 20, 130, 50}.
json Box(double left, double top, double width, double height)
{
    return {{"left", left}, {"top", top}, {"width", width}, {"height", height}};
}

/// An event that holds a rendering.
json Rendered(const std::string& type, const json& more = json::object())
{
    // The extra braces around the bounding box entry make it a list with one object. Its element
    // "a" matches the id in the MathML.
    json event{{"eventType", type},
               {"linkedMathML", "<math><mi id='a'>y</mi></math>"},
               {"resultSVG", kBanner},
               {"rootSVGBounds", Box(10, 20, 120, 30)},
               {"boundingBoxData", {{{"uuid_node_id", "a"}, {"boundingBox", Box(15, 25, 10, 10)}}}}};
    // Merges at the top level, so a caller can add keys or replace a whole default value, even
    // with one of the wrong type, as in {"boundingBoxData", 1}.
    event.update(more);
    return event;
}

ScriptData Text(const std::string& text)
{
    return ScriptData().SetXoString(XoString::Plain(text));
}

XoRect BoundsOnPage(const UIDRef& item)
{
    return UtilsBoss::QueryUtils<IGeometryUtils>()->GetItemBounds(item);
}

std::string MathMLOf(const UIDRef& item)
{
    return InterfacePtr<IMathMLMetadata>(item)->GetMathML().GetUTF8String();
}

std::string SVGOf(const UIDRef& item)
{
    return InterfacePtr<IByteStreamData>(item, IID_ISVGSTREAMDATA)->GetData();
}

// Stop ends the recording and hands over its events, so a test calls Start first and takes the log
// once, after its last logged action. An event of type "apply" and subtype "color" becomes "apply
// color".
std::vector<std::string> TakeLog()
{
    std::vector<std::string> lines;
    for (const PWSDMEvent& event : SDMUsageLoggingManager::GetInstance().Stop())
        lines.push_back(event.type + " " + event.subtype);
    return lines;
}

// Holds what the tests share. fScript acts as an ordinary script, while fRestorer is marked as
// restoring stored data and may set values that the former is refused, such as the swatch. Members
// are destroyed in reverse order, so fDocument, declared first, outlives the interface pointers.
class MathHost : public HostTest {
protected:
    // Returns the math item itself; the frame created around it is its parent. When creation fails
    // the result converts to false.
    UIDRef Add(const char* mathML = kX)
    {
        return fUtils->CreateMathItem(mathML, fDocument->GetDataBase(), {fDocument->GetPage(1), {10, 20}});
    }

    UIDRef AddFrame()
    {
        return UtilsBoss::QueryUtils<IFrameCreationUtils>()->CreateRectangleFrame(fDocument->GetPage(1),
                                                                                  {5, 5, 45, 25});
    }

    // Passes the event on as text, so the handler's own parsing is exercised too.
    void Send(const json& event) { fUtils->HandleWebViewEvent(event.dump()); }
    // Counts the objects of the whole database, so a frame left behind by a failed creation shows
    // up as well as an item.
    size_t CountObjects() const { return fDocument->GetDataBase()->GetObjects().size(); }

    std::unique_ptr<Document> fDocument = Document::New({}, 2);
    InterfacePtr<IMathMLUtils> fUtils = QueryMathMLUtils();
    InterfacePtr<IMathMLMetadataCalcCache> fCache = QuerySession<IMathMLMetadataCalcCache>();
    ScriptDispatcher fScript;
    ScriptDispatcher fRestorer{{.restoresStoredData = true}};
};

// Three creations fail for different reasons: the mi element is not closed, a page is given where
// a frame belongs, and so is the document root. The object count is compared after all three,
// which catches leftovers from any of them.
TEST_F(MathHost, AFailedCreationLeavesNothingAndTheNextOneWorks)
{
    const size_t objects = CountObjects();
    EXPECT_FALSE(Add("<math><mi>x</math>"));
    EXPECT_THAT(TakeErrorMessage(), testing::HasSubstr("does not close"));
    EXPECT_FALSE(fUtils->CreateMathItem(kX, fDocument->GetDataBase(), {.frame = fDocument->GetPage(1)}));
    EXPECT_FALSE(fUtils->CreateMathItemInFrame(kX, fDocument->GetDataBase(), fDocument->GetRoot()));
    EXPECT_EQ(CountObjects(), objects);

    // A script that ends its process surfaces as an exception, and the Add after it proves that
    // the session can still typeset.
    EXPECT_THROW(ScriptEngine::OfSession().Run(PWFile(fFolder.Write("die.pwjs", "process.exit()"))), HostError);
    EXPECT_TRUE(Add());
    EXPECT_EQ(History::GetUndoName(), "Create MathML Object");
    // The keys used for the script must be gone from the session data once creation is over, or a
    // later run could find old values there.
    for (const SessionKey key : {kMathJaxScriptInputKey, kMathJaxScriptOutputPathKey, kMathJaxScriptModeKey})
        EXPECT_FALSE(PagewellSessionDataManager::GetInstance().Find(key));
}

TEST_F(MathHost, ScriptsCreateOnAPageAndLayerOfTheirOwnDocumentOnly)
{
    const UIDRef root = fDocument->GetRoot();
    const UIDRef layer = root.Sibling(AppendLayer(root.GetDataBase(), {.name = "Math"}));
    // The parent is the document root in both uses; only the page or layer argument varies, so it
    // alone decides where the item lands.
    const auto create = [&](ScriptID argument, const UIDRef& object) {
        return fScript.Create(root, kMathObject,
                              {{kMathMLProperty, Text(kX)}, {argument, ScriptData(InterfacePtr<IScript>(object))}});
    };
    const UIDRef second = GetUIDRef(create(kPageArgument, fDocument->GetPage(2)).value.QueryObject());
    const UIDRef first = GetUIDRef(create(kLayerArgument, layer).value.QueryObject());
    EXPECT_EQ(GetPageOf(second), fDocument->GetPage(2));
    EXPECT_EQ(GetLayerOf(first).name, "Math");

    const std::unique_ptr<Document> other = Document::New();
    // Objects of another document are rejected as invalid values, while leaving out the properties
    // altogether is reported as a missing value. Neither creates an item, which the count of 2
    // below confirms.
    EXPECT_EQ(create(kPageArgument, other->GetPage(1)).error, kInvalidScriptValueError);
    EXPECT_EQ(create(kLayerArgument, other->GetRoot().Sibling(GetData<ILayerList>(other->GetRoot())[0])).error,
              kInvalidScriptValueError);
    EXPECT_EQ(fScript.Create(root, kMathObject).error, kMissingScriptValueError);

    EXPECT_EQ(fScript.GetElements(root, kMathObject).size(), 2u);
    // Index -1 means the last element. The item on page 2 was created first and still comes last,
    // so the order is not that of creation. Inside a frame with a single item, -1 finds it and -2
    // is out of range.
    EXPECT_EQ(GetUIDRef(fScript.GetElement(root, kMathObject, -1).value.QueryObject()), second);
    EXPECT_EQ(GetUIDRef(fScript.GetElement(GetParent(first), kMathObject, -1).value.QueryObject()), first);
    EXPECT_EQ(fScript.GetElement(GetParent(first), kMathObject, -2).error, kFailure);
    // Scripts count an item as a math object by its MathML: clearing the data leaves the object in
    // place but drops it from the list.
    fUtils->ClearMathMLData(first);
    EXPECT_EQ(MathMLOf(first), "");
    EXPECT_EQ(fScript.GetElements(root, kMathObject).size(), 1u);
}

TEST_F(MathHost, ThePanelFillsAnItemThatWasMadeInAFrame)
{
    // With this session value set, creating the item is logged, which is where the single "click"
    // entry comes from.
    const ScopedSessionValue logging(kMathMLCreationLogKey, true);
    SDMUsageLoggingManager::GetInstance().Start();
    const UIDRef frame = AddFrame(), item = GetUIDRef(fRestorer.Create(frame, kMathObject).value.QueryObject());
    EXPECT_THAT(TakeLog(), ElementsAre("click vy-library"));
    // Created without MathML, the item has no SVG until idle work lets the panel fill it. The mrow
    // in the text expected afterwards shows that the content is the panel's own and not kX.
    EXPECT_EQ(SVGOf(item), "");
    ASSERT_EQ(RunIdleWork(), kSuccess);
    EXPECT_EQ(MathMLOf(item), "<math><mrow><mi>x</mi></mrow></math>");
    EXPECT_THAT(SVGOf(item), testing::HasSubstr("<path"));
    EXPECT_EQ(BoundsOnPage(item), BoundsOnPage(frame));
}

TEST_F(MathHost, RestoredDataIsStoredAsGivenAndFittedOnceBothPartsHaveCome)
{
    const UIDRef item = Add();
    const std::string data = json{{"svg_str", kBanner}, {"width", 120}, {"height", 30}}.dump();
    // An empty SVG together with a negative width is refused, and the item stays usable for the
    // valid data that follows.
    EXPECT_EQ(fRestorer.Set(item, kMathSVGDataProperty, Text(R"({"svg_str":"","width":-1,"height":1})")).error,
              kFailure);
    fRestorer.Set(item, kMathSVGDataProperty, Text(data));
    // Width 120 is not applied yet, because only the SVG part has come. The MathML set next
    // completes the pair, and only then are item and frame fitted. The font size of 50 set with it
    // does not scale the result.
    EXPECT_LT(GetData<IGraphicBoundsData>(item).Width(), 10);
    fRestorer.Set(item, {{kMathMLProperty, Text("<odd/>")}, {kMathFontSizeProperty, ScriptData().SetXoReal(50)}});
    EXPECT_EQ(GetData<IGraphicBoundsData>(item).Width(), 120);
    EXPECT_EQ(BoundsOnPage(item), BoundsOnPage(GetParent(item)));
    // The restored text is not checked or typeset, so even an element that is no math is kept.
    EXPECT_EQ(MathMLOf(item), "<odd/>");
    XoString answer;
    fRestorer.Get(item, kMathSVGDataProperty).value.GetXoString(&answer);
    EXPECT_EQ(answer.GetUTF8String(), data);

    const InterfacePtr<IScript> black(
        item.Sibling(QueryPreferences<ISwatchList>(item.GetDataBase())->GetBlackSwatchUID()));
    // An ordinary script may not set the swatch and leaves it empty; the restoring dispatcher may.
    // While the reset key is set, adding SVG data clears the swatch again.
    EXPECT_NE(fScript.Set(item, kMathSwatchProperty, ScriptData(black)).error, kSuccess);
    EXPECT_FALSE(InterfacePtr<IMathMLAppliedColorData>(item)->GetSwatchUID());
    EXPECT_EQ(fRestorer.Set(item, kMathSwatchProperty, ScriptData(black)).error, kSuccess);
    const ScopedSessionValue reset(kResetMathMLSwatchKey, true);
    fUtils->AddSVGDataToItem(item, kBanner, {});
    EXPECT_FALSE(InterfacePtr<IMathMLAppliedColorData>(item)->GetSwatchUID());
}

TEST_F(MathHost, NewMetadataIsTypesetWithoutResizing)
{
    const UIDRef item = Add();
    const XoRect bounds = BoundsOnPage(item);
    const std::string before = SVGOf(item);
    // The result is true even for markup that cannot be typeset: the old SVG then stays. False is
    // returned when the target is no math item, as for the frame further down.
    EXPECT_TRUE(fUtils->ApplyMathMLData(item, "<broken", true));
    EXPECT_EQ(SVGOf(item), before);
    EXPECT_TRUE(fUtils->ApplyMathMLData(item, kY, true));
    EXPECT_NE(SVGOf(item), before);
    EXPECT_EQ(BoundsOnPage(item), bounds);
    EXPECT_FALSE(fUtils->ApplyMathMLData(GetParent(item), kY, true));

    // Moves the item out of its frame and directly onto the page. Rerendering and replacing the
    // SVG both need the frame, so they fail and leave the MathML as it was.
    UtilsBoss::QueryUtils<IHierarchyUtils>()->AddToHierarchy(item, fDocument->GetPage(1).GetUID());
    EXPECT_EQ(fUtils->RerenderMathItem(kX, item), kFailure);
    EXPECT_EQ(fUtils->ReplaceItemSVG(item, kBanner, {}), kFailure);
    EXPECT_EQ(MathMLOf(item), kY);
}

TEST_F(MathHost, AResizedFrameGetsItsSVGFromThePanelOrLosesItsFlag)
{
    const UIDRef item = Add(), frame = GetParent(item);
    // Scaling is about the origin, so the doubled rectangle is moved as well as enlarged. The item
    // must follow both changes.
    const XoRect bounds = BoundsOnPage(frame), doubled = XoMatrix::Scaling(2, 2).Transform(bounds);
    UtilsBoss::QueryUtils<IGeometryUtils>()->ResizeItems(frame, doubled);
    // The MathML takes the new size during the resize itself, while the matching SVG arrives only
    // with idle work.
    EXPECT_THAT(MathMLOf(item), testing::HasSubstr("20.000"));
    RunIdleWork();
    EXPECT_NEAR(fUtils->GetSVGDocBounds(SVGOf(item)).Width(), doubled.Width(), 0.01);
    EXPECT_EQ(BoundsOnPage(item), doubled);

    // Without MathML there is nothing to typeset, so the next resize removes the frame's flag and
    // the item keeps its doubled bounds.
    fUtils->ClearMathMLData(item);
    UtilsBoss::QueryUtils<IGeometryUtils>()->ResizeItems(frame, bounds);
    EXPECT_FALSE(GetData<IBoolData>(frame, IID_IMATHMLCONTAINERBOOLDATA));
    EXPECT_EQ(BoundsOnPage(item), doubled);
}

TEST_F(MathHost, PlacingAMathFrameIsLoggedOnceAndDoesNotScaleIt)
{
    const auto gun = UtilsBoss::QueryUtils<IPlaceGunUtils>();
    SDMUsageLoggingManager::GetInstance().Start();
    // Runs the same steps for both ways of emptying the place gun. Dropping the item logs "apply
    // canvas", aborting logs "discard place-gun", and either one uses up the pending key, so
    // nothing is logged twice.
    for (const auto end : {&IPlaceGunUtils::DropFirstItem, &IPlaceGunUtils::AbortAll}) {
        const UIDRef item = fUtils->CreateMathItem(kX, fDocument->GetDataBase(), {});
        PagewellSessionDataManager::GetInstance().Insert(kMathMLPendingApplyLogKey, true);
        gun->LoadItems(GetParent(item));
        // An item on the place gun ignores its frame's resizing: the MathML stays kX, unlike on a
        // page, where a new size would be written into it.
        UtilsBoss::QueryUtils<IGeometryUtils>()->ResizeItems(GetParent(item), {0, 0, 50, 50});
        EXPECT_EQ(MathMLOf(item), kX);
        (gun.get()->*end)(fDocument->GetDataBase());
        EXPECT_FALSE(PagewellSessionDataManager::GetInstance().Find(kMathMLPendingApplyLogKey));
    }
    EXPECT_THAT(TakeLog(), ElementsAre("apply canvas", "discard place-gun"));
}

TEST_F(MathHost, TheWebViewMeasuresTheBaselineWhenIdle)
{
    const UIDRef item = Add("<math><mspace width='1em'/><msup><mi>x</mi><mn>2</mn></msup></math>");
    // The first query finds nothing and returns an empty rectangle, but it also asks for the
    // measurement that idle work then delivers.
    EXPECT_EQ(fCache->GetBaselineRect(item), kEmptyRect);
    RunIdleWork();
    // The x of MathJax's font is 572 by 453 units large, and an ex is 442.
    const double unit = 7.155 / 442;
    const XoRect baseline = fCache->GetBaselineRect(item);
    // The rectangle is that of the x alone. A unit is about 0.0162, so the 1em space puts its left
    // edge at 16.19, and it is about 9.26 wide and 7.33 high. The raised 2 does not add to it.
    EXPECT_NEAR(baseline.left, 1000 * unit, 0.05);
    EXPECT_NEAR(baseline.Width(), 572 * unit, 0.05);
    EXPECT_NEAR(baseline.Height(), 453 * unit, 0.05);
    EXPECT_NEAR(baseline.bottom, fCache->GetSVGBounds(item).bottom, 0.05);
}

TEST_F(MathHost, RepliesAreFiledByRequestAndTheFirstWins)
{
    const UIDRef item = Add(), forbidden = Add("<math><semantics><mi>x</mi></semantics></math>");
    const auto reply = [&](int id, double left) {
        Send(Rendered("preview_svg_dialog", {{"pendingRequestID", id}, {"rootSVGBounds", Box(left, 20, 100, 50)}}));
    };
    // Request numbers show in the replies. The item's measurement answers to 1 although the other
    // item was asked about first, and its repeated query takes no new number, so RequestSVG gets
    // 2.
    for (const UIDRef& asked : {forbidden, item, item})
        fCache->GetBaselineRect(asked);
    fCache->RequestSVG(item, kY);
    // Number 3 has not been given out yet, so this reply is dropped. Of the two replies to 1 the
    // first counts: its root starts at (10, 20), which turns the element box at (15, 25) into {5,
    // 5, 15, 15}. The second would have given a left edge of 15.
    reply(3, 0);
    reply(1, 10);
    reply(1, 0);
    EXPECT_EQ(fCache->GetSVGBounds(item), (XoRect{0, 0, 100, 50}));
    EXPECT_EQ(fCache->GetBaselineRect(item), (XoRect{5, 5, 15, 15}));
    std::string svg;
    // A measurement does not count as the requested SVG; that appears only with the reply to
    // number 2.
    EXPECT_FALSE(fCache->GetSVGResult(item, &svg));
    reply(2, 0);
    EXPECT_TRUE(fCache->GetSVGResult(item, &svg) && svg == kBanner);

    // After the result is erased and the database ignored, a late reply to a number once valid
    // must not bring the entry back.
    fCache->EraseResult(item);
    fCache->IgnoreDatabase(item.GetDataBase());
    reply(1, 0);
    EXPECT_TRUE(fCache->GetElementRects(item).empty());

    // Its database may well get the address of the closed one.
    fDocument.reset();
    fDocument = Document::New({}, 2);
    const UIDRef successor = Add();
    // A cache keyed by address alone could hand the old result to the new item. Numbering also
    // goes on instead of restarting, so the new query answers to 3 and a late reply to 1 or 2
    // cannot reach it.
    EXPECT_FALSE(fCache->GetSVGResult(successor, &svg));
    fCache->GetBaselineRect(successor);
    reply(3, 10);
    EXPECT_EQ(fCache->GetElementRects(successor).size(), 1u);
}

TEST_F(MathHost, EventsCreateItemsWhoseMetadataIsSaved)
{
    const size_t objects = CountObjects();
    // A bounding box list of the wrong type makes the whole event fail without creating anything.
    // The two events after it carry no MathML and create nothing either.
    Send(Rendered("paste_mathml", {{"boundingBoxData", 1}}));
    Send({{"eventType", "init_mml_uuid"}});
    Send({{"eventType", "setupMMLTests"}});
    EXPECT_EQ(CountObjects(), objects);
    Send(Rendered("paste_mathml"));
    // The error flag does not stop creation here, hence two children on the page. The same flag on
    // a preview event raises a global error instead.
    Send(Rendered("create_math_expr_clicked", {{"errorInMathML", true}}));
    ASSERT_EQ(GetChildren(fDocument->GetPage(1)).Length(), 2);

    fDocument->SaveAs(PWFile(fFolder.Path("doc")));
    const std::unique_ptr<Document> reopened = Document::Open(PWFile(fFolder.Path("doc")));
    const InterfacePtr<IMathMLMetadata> metadata(reopened->GetItem(MathPanel::Get().GetItem().GetUID().value));
    // The metadata keeps element boxes as they were sent, not shifted by the root's position as in
    // the cache. GetBounds covers the elements, not the root, so it equals the box of "a".
    EXPECT_EQ(metadata->GetElementBoundsMap(), (MathElementRects{{"a", {15, 25, 25, 35}}}));
    EXPECT_EQ(metadata->GetBounds(), (XoRect{15, 25, 25, 35}));
    // The root's size is used but its position is not: the item sits at the page origin.
    EXPECT_EQ(BoundsOnPage(GetUIDRef(metadata)), (XoRect{0, 0, 120, 30}));

    Send(Rendered("preview_svg_dialog", {{"errorInMathML", true}}));
    EXPECT_EQ(ErrorUtils::XoGetGlobalErrorCode(), kFailure);
    TakeErrorMessage();
}

TEST_F(MathHost, ALinkedUpdateIsOneStepAndSkipsWhatIsNoMathItem)
{
    const UIDRef item = Add();
    const InterfacePtr<IMathMLAppliedColorData> applied(item);
    // Sends four targets of which only the last is a math item: one has no UID, one names the
    // frame and one is a plain number. The others are skipped without stopping the update. The
    // colours are taken by value because the UID is added to them.
    const auto update = [&](const char* type, json colors) {
        colors["elementUID"] = item.GetUID().value;
        const json frame{{"elementUID", GetParent(item).GetUID().value}};
        Send({{"eventType", type}, {"targetElements", {Rendered(""), Rendered("", frame), 7, Rendered("", colors)}}});
    };
    SDMUsageLoggingManager::GetInstance().Start();
    update("update_font_size", {{"appliedTint", 1}});
    EXPECT_EQ(MathMLOf(item), "<math><mi id='a'>y</mi></math>");
    EXPECT_EQ(BoundsOnPage(item), (XoRect{10, 20, 130, 50}));
    // A font size update ignores colour fields, so the tint of 1 sent with it has no effect.
    EXPECT_EQ(applied->GetTint(), 100);
    EXPECT_EQ(History::GetUndoName(), "UpdateFontSize");
    History::Undo();
    EXPECT_EQ(MathMLOf(item), kX);

    update("update_font_color", {{"appliedSwatch", 9}, {"appliedTint", 40}});
    EXPECT_EQ(std::pair(applied->GetSwatchUID(), applied->GetTint()), std::pair(UID(9), 40.0));
    // Swatch 0 means none, and a tint left out goes back to 100 instead of keeping the 40 set
    // before.
    update("update_font_color", {{"appliedSwatch", 0}});
    EXPECT_EQ(std::pair(applied->GetSwatchUID(), applied->GetTint()), std::pair(UID(), 100.0));
    // Without targets the event does nothing and is not logged, which leaves three entries for
    // three updates.
    Send({{"eventType", "update_font_size"}});
    EXPECT_THAT(TakeLog(), ElementsAre("apply font-size", "apply color", "apply color"));
}

TEST_F(MathHost, AResyncResizesOnlyTheFrameAndOnlyForRealSVG)
{
    const UIDRef item = Add();
    const XoRect bounds = BoundsOnPage(item);
    // The SVG is checked before the frame is touched, so a bad one raises the global error and
    // leaves the bounds alone.
    fUtils->HandleItemEvent(item, Rendered("any", {{"resultSVG", "no SVG"}}).dump());
    EXPECT_EQ(ErrorUtils::XoGetGlobalErrorCode(), kFailure);
    TakeErrorMessage();
    EXPECT_EQ(BoundsOnPage(GetParent(item)), bounds);
    fUtils->HandleItemEvent(item, Rendered("any").dump());
    EXPECT_EQ(BoundsOnPage(GetParent(item)), (XoRect{10, 20, 130, 50}));
    // Only the frame takes the rendering's bounds. The item keeps its own size, and its MathML is
    // not replaced by the event's.
    EXPECT_EQ(BoundsOnPage(item), bounds);
    EXPECT_EQ(MathMLOf(item), kX);
}

TEST_F(MathHost, TheCanvasEditorFollowsUndoAndRedo)
{
    const UIDRef item = Add();
    // Undo and redo change the MathML, but its width is known only after a new measurement, so
    // idle work runs before the cache is read. A single x is about 9.26 wide and so falls below
    // the limit of 10.
    const auto measuredWidth = [&] {
        RunIdleWork();
        return fCache->GetSVGBounds(item).Width();
    };
    Send({{"eventType", "init_mml_uuid"}, {"linkedMathML", kX}});
    Send({{"eventType", "trigger_on_canv_update"}, {"linkedMathML", "<math><mi>xxx</mi></math>"}});
    EXPECT_GT(measuredWidth(), 20);
    History::Undo();
    EXPECT_LT(measuredWidth(), 10);
    History::Redo();
    EXPECT_GT(measuredWidth(), 20);

    constexpr int32_t kEscape = 0x1B;
    // The first Escape is handled and returns 1; the second finds nothing left to handle it.
    EXPECT_EQ(fUtils->ForwardToCanvasUtility(kEscape), 1);
    EXPECT_EQ(fUtils->ForwardToCanvasUtility(kEscape), 0);
}

TEST_F(MathHost, CookiesRestoreTheEarliestAndTheLatestStateOfAStep)
{
    const UIDRef item = Add();
    const auto canvas = UtilsBoss::QueryUtils<ICanvasUpdateUtils>();
    // Makes one change whose cookie holds the caret before and after it. The sequence ends with
    // the lambda, so the new text and the cookie belong to the same change.
    const auto edit = [&](Undoability undoability, int32_t from, int32_t to, bool noRestore = false) {
        const ScopedSequence sequence({}, undoability);
        fUtils->SetMathMLOfItem(item, XoString().AppendNumber(to));
        const uint64_t uid = item.GetUID().value;
        fUtils->AddInvalCookie(nullptr, kMathMLDOMOnPlaceInvalHandlerID,
                               {{.caret = from, .item = uid}, {.caret = to, .item = uid}, "", "", noRestore});
    };
    Send({{"eventType", "init_mml_uuid"}});
    edit(Undoability::kRegularUndo, 1, 2);
    // The automatic change joins the step before it, so 1 to 2 and 2 to 3 are undone together.
    edit(Undoability::kAutoUndo, 2, 3);
    edit(Undoability::kRegularUndo, 7, 8, true);
    std::vector<int32_t> carets;
    for (const auto step : {History::Undo, History::Undo, History::Redo, History::Redo}) {
        step();
        carets.push_back(canvas->GetState().caret);
    }
    // The first undo takes back the change from 7 to 8, whose cookie asks for no restoring, so the
    // caret stays 0. The second undoes the joined step and restores its earliest state, 1. Redoing
    // that step gives its latest state, 3, and the last redo again restores nothing.
    EXPECT_THAT(carets, ElementsAre(0, 1, 3, 3));
}

TEST_F(MathHost, WorkWaitsForTheWebViewAndRunsOnce)
{
    const auto initializer = QuerySession<IMathMLWebViewInitializer>();
    std::string done;
    // The step is captured by value because the loop variable is gone by the time the work runs.
    // Waiting work runs in the order it was added, a second load event does not repeat it, and
    // work added after loading runs at once.
    for (const char step : {'a', 'b'})
        initializer->RunWhenLoaded([&done, step] { done += step; });
    EXPECT_EQ(done, "");
    Send({{"eventType", "webview_loaded"}});
    Send({{"eventType", "webview_loaded"}});
    initializer->RunWhenLoaded([&] { done += 'c'; });
    EXPECT_EQ(done, "abc");
}

TEST_F(MathHost, PreviewEventsFillTheCacheWhichSurvivesStoring)
{
    const auto cachePanelPreview = [&](const char* svg) {
        Send({{"eventType", "gen_panel_preview"},
              {"uniqueID", "u"},
              {"gen_mml", "panel"},
              {"resultSVG", svg},
              {"rootSVGBounds", Box(5, 7, 10, 4)},
              {"darkResultSVG", "dark"},
              {"darkRootSVGBounds", Box(1, 1, 2, 2)}});
    };
    cachePanelPreview("old");
    Send({{"eventType", "gen_symbol_preview"},
          {"category", "c"},
          {"resultsList",
           {{{"mml_string", "symbol"},
             {"index", 0},
             {"svg_str", "light"},
             {"svg_str_dark", "dark"},
             {"rootSVGBounds", Box(5, 7, 10, 4)},
             {"rootSVGBoundsDark", Box(1, 1, 2, 2)}}}}});
    BossObject* workspace = static_cast<BossObject*>(GetExecutionContextSession()->GetWorkspace());
    // The stored state holds "old" for the panel but not "later", which is cached afterwards and
    // so must be gone after restoring. The panel preview is sent again only after that, since
    // restoring would bring "old" back, and it has to replace the entry.
    const StoredData stored = workspace->Store(IID_IMATHMLPREVIEWDATACACHE);
    const auto previews = UtilsBoss::QueryUtils<IMathMLPreviewDataCacheUtils>();
    previews->CachePreview("later", {}, {});
    workspace->Restore(IID_IMATHMLPREVIEWDATACACHE, stored);
    cachePanelPreview("light");

    MathMLPreviewRendering first, second;
    EXPECT_FALSE(previews->LookupPreview("later", &first, &second));
    for (const char* key : {"panel", "symbol"}) {
        ASSERT_TRUE(previews->LookupPreview(key, &first, &second));
        // Both kinds of event name their fields differently but end up alike: light first, dark
        // second, with bounds moved to the origin, so Box(5, 7, 10, 4) becomes {0, 0, 10, 4}.
        EXPECT_EQ(std::pair(first.svg, first.bounds), std::pair("light"s, XoRect{0, 0, 10, 4}));
        EXPECT_EQ(std::pair(second.svg, second.bounds), std::pair("dark"s, XoRect{0, 0, 2, 2}));
    }
}

TEST_F(MathHost, PreviewsAreDrawnCentredFromTheirCachedImage)
{
    // The port is scaled by 2, so paint sees an area of 200 by 100 while the assertions use pixels
    // of the 400 by 200 sheet.
    const auto draw = [](const std::function<void(IGraphicsPort*)>& paint) {
        Sheet sheet(ColorSpace::RGB(), 400, 200);
        sheet.port->Scale(2, 2);
        paint(NewGraphicsPort(*sheet.port, DrawPreset::kHighQuality));
        return sheet.ToPicture();
    };
    // Samples just inside two opposite corners and just outside the right and bottom edges, which
    // pins the size of the bar and tolerates blurred edge pixels.
    const auto expectRedBar = [](const Picture& picture, int left, int top, int right, int bottom) {
        EXPECT_EQ(picture.At(left + 1, top + 1), kRed);
        EXPECT_EQ(picture.At(right - 2, bottom - 2), kRed);
        EXPECT_EQ(picture.At(right + 1, top + 1), kWhitePixel);
        EXPECT_EQ(picture.At(left + 1, bottom + 1), kWhitePixel);
    };
    // Half of 120 by 30 points is 60 by 15, or 120 by 30 pixels, and the red upper half is 15
    // pixels high.
    expectRedBar(draw([&](IGraphicsPort* port) { fUtils->DrawSVGString(port, kBanner, 0.5); }), 0, 0, 120, 15);

    Send(Rendered("preview_svg_dialog", {{"pendingRequestID", 0}}));
    IMathStaticSVGRenderer* preview = MathPanel::Get().GetPreview();
    const auto drawPreview = [&](bool rebuild) { return draw([&](auto* port) { preview->Draw(port, rebuild); }); };
    // The image is 320 by 80 pixels, centred with margins of 40 and 60, so its red half spans 60
    // to 100.
    expectRedBar(drawPreview(false), 40, 60, 360, 100);
    preview->SetSVG("no SVG");
    // A new SVG does not discard the cached image. Only a draw that asks for a rebuild notices
    // that the text is no SVG and then paints nothing.
    EXPECT_EQ(drawPreview(false).At(200, 80), kRed);
    EXPECT_EQ(drawPreview(true).At(200, 80), kWhitePixel);

    preview->SetSVG(kBanner);
    // Frames that are empty, far too large or infinite must leave the sheet blank, even when a
    // rebuild is requested.
    for (const XoRect& frame : {XoRect(), XoRect{0, 0, 1e9, 1e9}, XoRect{0, 0, INFINITY, 100}}) {
        preview->SetGeometry(frame, {0, 0, 120, 30});
        EXPECT_EQ(drawPreview(true).At(200, 80), kWhitePixel);
    }

    const auto symbol = CreateObject<IMathStaticSVGRenderer>(kMathSymbolWidgetBoss);
    symbol->SetSVG(kBanner);
    symbol->SetGeometry({0, 0, 200, 100}, {0, 0, 120, 30});
    // Here the image is 300 by 75 pixels. Centring puts its top at 62.5, rounded to 63 for the
    // sample, and the red half ends at 100.
    expectRedBar(draw([&](IGraphicsPort* port) { symbol->Draw(port, false); }), 50, 63, 350, 100);
}

TEST_F(MathHost, PreferencesChangeOneAtATimeAndSeedNewDocuments)
{
    const auto facade = UtilsBoss::QueryUtils<Facade::IMathExprPrefsFacade>();
    const auto settings = [&] {
        return std::vector{facade->GetFlag1(), facade->GetFlag2(), facade->GetEPubExport(), facade->GetHTMLExport()};
    };
    EXPECT_THAT(settings(), ElementsAre(true, false, false, false));
    facade->SetFlag1(false);
    facade->SetFlag2(true);
    facade->SetEPubExport(true);
    facade->SetHTMLExport(true);
    // Switching one export off after the other was switched on shows that the setters do not
    // overwrite each other's values.
    facade->SetEPubExport(false);
    EXPECT_THAT(settings(), ElementsAre(false, true, false, true));
    // Preference changes leave no undo step.
    EXPECT_FALSE(History::Undo());

    const auto ofSession = QuerySessionPreferences<IMathMLPropsDefaults>();
    ofSession->SetFontSize(14);
    ofSession->SetColor({0.5});
    ofSession->SetTint(30);
    ofSession->SetSwatchUID(UID(5));
    // The session defaults do not accept a swatch. Of the other values, font size and colour reach
    // a new document, the colour filled up with zeros to three components, while the tint of 30
    // does not and reads 100.
    EXPECT_FALSE(ofSession->GetSwatchUID());
    Document::New()->SaveAs(PWFile(fFolder.Path("doc")));
    const std::unique_ptr<Document> reopened = Document::Open(PWFile(fFolder.Path("doc")));
    const auto ofDocument = QueryPreferences<IMathMLPropsDefaults>(reopened->GetDataBase());
    EXPECT_EQ(ofDocument->GetFontSize(), 14);
    EXPECT_THAT(ofDocument->GetColor(), ElementsAre(0.5, 0, 0));
    EXPECT_EQ(ofDocument->GetTint(), 100);
}

TEST_F(MathHost, TheClipboardCarriesTheBareText)
{
    const auto handler = CreateObject<IDataExchangeHandler>(kMathMLScrapHandlerBoss);
    const InterfacePtr<IXoStream> in = StreamUtil::CreateMemoryStreamRead("skip"s + kX);
    // Reading must begin at the stream's current position, so the four leading characters may not
    // end up in the text.
    in->Seek(4);
    ASSERT_EQ(handler->Internalize(kMathMLFlavor, in), kSuccess);

    VqVector<ExternalFlavor> flavors{kRTFExternalFlavor};
    handler->AddExternalizeableFlavorsToList(flavors);
    EXPECT_THAT(flavors, ElementsAre(kRTFExternalFlavor, kMathMLExternalFlavor, kTEXTExternalFlavor,
                                     kUNICODETEXTExternalFlavor));
    for (const ExternalFlavor flavor : flavors) {
        // Unicode text is offered in the list but refused on conversion, with nothing written. The
        // other flavors, RTF included, receive the MathML text as it is, without a wrapper.
        const bool refused = flavor == kUNICODETEXTExternalFlavor;
        MemoryXferBytes out;
        EXPECT_EQ(handler->Externalize(flavor, StreamUtil::CreateMemoryStreamWrite(&out)),
                  refused ? kFailure : kSuccess);
        EXPECT_EQ(out.GetBytes(), refused ? "" : kX);
        EXPECT_EQ(bool(handler->CanConvertExternalFlavor(flavor)), !refused);
    }
}

} // namespace
