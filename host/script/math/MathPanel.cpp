/*
 * Runs the math panel without a window, with a script playing the web view. A request is put off
 * to idle time, answered by the script and sent to the plug-in as an event, whose callbacks cache
 * previews, create items or update them. A paste uses the same path but runs the idle work itself,
 * so that it can return the finished item. The place of the paste and the item made last are kept
 * in the panel, which is how the steps of this chain share them.
 */
#include "host/script/math/MathPanel.h"

#include "components/pageitems/svg/MathML/IMathMLMetadata.h"
#include "components/pageitems/svg/MathML/IMathMLMetadataCalcCache.h"
#include "components/pageitems/svg/MathML/IMathMLPreviewDataCache.h"
#include "components/pageitems/svg/MathML/IMathMLWebViewInitializer.h"
#include "host/core/BossTable.h"
#include "host/core/CommandProcessor.h"
#include "host/core/DataBase.h"
#include "host/script/ScriptEngine.h"
#include "host/script/math/MathItemStore.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IHierarchy.h"
#include "sdk/streams/StreamUtil.h"
#include "sdk/support/ScopeExit.h"

using namespace Tavrix::serialize;

namespace {

constexpr XoRect kPreviewFrame{0, 0, 200, 100};

void Send(const JsonValue& event)
{
    QueryMathMLUtils()->HandleWebViewEvent(JsonEncode(event));
}

MathMLPreviewRecord RecordOf(const MathSymbolPreview& preview)
{
    return {{preview.svg, preview.bounds}, {preview.darkSVG, preview.darkBounds}, preview.mathML};
}

MathItemPlace FirstPageOfFrontDocument()
{
    const auto pages = QueryDocument<IPageList>(QueryDocumentList()->GetFrontDocument());
    return {.parent = pages ? GetUIDRef(pages).Sibling(pages->GetNthPageUID(0)) : UIDRef()};
}

// The metadata is filled in on the command, not on the item, and has to be complete before the
// command is processed.
void SetMetadata(const UIDRef& item, const MathRendering& rendering)
{
    const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kSetMathMLMetadataCmdBoss, item);
    const InterfacePtr<IMathMLMetadata> data(command);
    data->SetIsMathML(true);
    data->SetMathML(XoString::Plain(rendering.linkedMathML));
    data->SetElementBoundsMap(rendering.elements);
    CmdUtils::ProcessCommand(command);
}

HOST_IMPLEMENTATION(MathPanel);

const BossTable kBosses{AddTo(kUtilsBoss, {{IID_IMATHPANELUTILS, Host("MathPanel")}})};

} // namespace

MathPanel& MathPanel::Get()
{
    // The cast relies on kBosses binding this interface to MathPanel. The pointer is temporary, so
    // the reference depends on the utils boss keeping the object.
    return static_cast<MathPanel&>(*UtilsBoss::QueryUtils<IMathPanelUtils>().get());
}

void MathPanel::PostToWebView(const std::string& json)
{
    const auto initializer = QuerySession<IMathMLWebViewInitializer>();
    // The text is captured by value because both callbacks run after this function may have
    // returned. The answer waits for loading and then for idle time.
    initializer->RunWhenLoaded([json] { ScheduleIdleWork([json] { Get().Answer(json); }); });
    // No window reports that loading is done, so the first post has to send that event itself; it
    // leads to OnWebViewLoaded.
    if (!initializer->IsLoaded())
        ScheduleIdleWork([] { Send(JsonValue::Object{{"eventType", "webview_loaded"}}); });
}

void MathPanel::OnWebViewLoaded()
{
    QuerySession<IMathMLWebViewInitializer>()->MarkLoaded();
}

void MathPanel::Answer(const std::string& request)
{
    // A request that cannot be decoded still reaches the script, as an empty value.
    JsonValue event;
    try {
        event = ScriptEngine::OfSession().Run(ScriptEngine::Resource("mathjax/math-panel.pwjs"),
                                              JsonDecode(request).value_or(JsonValue()));
    } catch (const HostError& error) {
        // Stored before the event is sent, because OnMathMLError reads it.
        fComplaint = XoString::Plain(error.what());
        event = JsonValue::Object{{"eventType", "preview_svg_dialog"}, {"errorInMathML", true}};
    }
    Send(event);
    // Has to follow the sending, so that SVG which this event brings is stored in the same turn.
    StoreRequestedSVGs();
}

void MathPanel::OnMathMLError()
{
    // The exchange empties the complaint, so the same text is not reported again for a later
    // failure.
    ErrorUtils::SetFirstError(kFailure, std::exchange(fComplaint, {}));
}

void MathPanel::OnPreviewSVG(const MathRendering& rendering)
{
    fPreview->SetSVG(rendering.svg);
    fPreview->SetGeometry(kPreviewFrame, rendering.bounds);
}

// The unique ID is not used: the record is built from the preview alone.
void MathPanel::OnPanelPreview(const std::string&, const MathSymbolPreview& preview)
{
    const MathMLPreviewRecord record = RecordOf(preview);
    UtilsBoss::QueryUtils<IMathMLPreviewDataCacheUtils>()->CachePreview(record.key, record.first, record.second);
}

void MathPanel::OnSymbolPreviews(const std::vector<MathSymbolPreview>& previews)
{
    MathMLPreviewRecords records;
    for (const MathSymbolPreview& preview : previews)
        records.push_back(RecordOf(preview));
    UtilsBoss::QueryUtils<IMathMLPreviewDataCacheUtils>()->CachePreviews(records);
}

void MathPanel::OnCreateMathExprClicked(const MathRendering& rendering)
{
    CreateItem(rendering, "Create MathML Object");
}

void MathPanel::OnPasteMathML(const MathRendering& rendering)
{
    CreateItem(rendering, "Paste");
}

UIDRef MathPanel::Paste(const std::string& mathML, const MathItemPlace& place)
{
    // Lasts until this function returns, and CreateItem reads it during RunIdleWork. The idle work
    // therefore has to run inside this scope, or the item would go to the front document's first
    // page.
    const ScopedValue<std::optional<MathItemPlace>> pasting(fPastePlace, place);
    // Cleared so that a paste which makes nothing returns null and not the previous item.
    // OnMathFrameReady sets it again.
    fItem = kInvalidUID;
    PostToWebView(JsonEncode(
        JsonValue::Object{{"eventType", "paste_mathml"}, {"mathMLString", XoString::Plain(mathML).GetUTF8String()}}));
    return RunIdleWork() == kSuccess ? GetItem() : UIDRef();
}

void MathPanel::CreateItem(const MathRendering& rendering, const XoString& stepName)
{
    const InterfacePtr<IMathMLUtils> utils = QueryMathMLUtils();
    const MathItemPlace place = fPastePlace.value_or(FirstPageOfFrontDocument());
    const ScopedSequence sequence(stepName);
    UIDRef item;
    // The order matters: the import sets the item that the next two calls work on. Each returns an
    // error code that is zero on success, so the chain stops at the first failure, and the
    // metadata and proxy are then left out.
    if (utils->ImportSVGStream(StreamUtil::CreateMemoryStreamRead(rendering.svg), place.parent.GetDataBase(), &item) ||
        utils->AddSVGDataToItem(item, rendering.svg, rendering.bounds) || utils->CreateOrFitMathFrame(item, place)) {
        ErrorUtils::SetFirstError(kFailure);
        return;
    }
    SetMetadata(item, rendering);
    utils->SetProxyFromSVG(item, rendering.svg);
}

void MathPanel::OnLinkedElementUpdate(const UIDRef& item, const MathRendering& rendering)
{
    // The frame takes the new size first, and the item is then fitted to it.
    QueryMathMLUtils()->HandleItemEvent(
        item, JsonEncode(JsonValue::Object{{"eventType", "resync"}, {"resultSVG", rendering.svg}}));
    StoreInMathItem(item, XoString::Plain(rendering.linkedMathML), rendering.svg, rendering.bounds);
    // Written directly to the item, without the command that SetMetadata uses.
    InterfacePtr<IMathMLMetadata>(item)->SetElementBoundsMap(rendering.elements);
}

void MathPanel::OnMathFrameReady(const UIDRef& frame)
{
    fItemDataBase = frame.GetDataBase()->GetIdentity();
    // Takes the frame's last child as the item, so the frame must have at least one child by now.
    fItem = GetChildren(frame).UIDs().back();
}

UIDRef MathPanel::GetItem() const
{
    return FindOpenObject(fItemDataBase, fItem);
}
