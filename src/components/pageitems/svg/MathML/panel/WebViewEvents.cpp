/*
 * Turns JSON from the math panel's web view into calls on the objects that act on it. An event of
 * the panel is parsed into a variant and visited by a handler, which passes it to the panel, the
 * preview cache, the canvas or the test utils. An event about one item is read straight from its
 * JSON and leads to the canvas or to a resync command. The panel is queried anew for each parsed
 * event, and calls meant for it are dropped when there is none.
 */
#include "components/pageitems/svg/MathML/panel/WebViewEvents.h"

#include "components/pageitems/svg/MathML/IMathMLMetadataCalcCache.h"
#include "components/pageitems/svg/MathML/IMathMLUtils.h"
#include "components/pageitems/svg/MathML/IResyncMathMLCmdData.h"
#include "components/pageitems/svg/MathML/panel/LinkedUpdate.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/math/IMathPanelUtils.h"

using namespace Tavrix::serialize;

namespace {

UIDRef FindItemOfPanel()
{
    const InterfacePtr<IWidgetFinder> finder(GetExecutionContextSession()->GetApplication());
    return finder ? GetData<IUIDRefData>(finder->QueryWidget(kMathPanelWidgetID).get()) : UIDRef();
}

class EventHandler {
public:
    explicit EventHandler(const std::string& json) : fJSON(json) {}

    void operator()(const PanelEvent::WebViewLoaded&) const { TellPanel(&IMathPanelUtils::OnWebViewLoaded); }
    void operator()(const PanelEvent::MathMLError&) const { TellPanel(&IMathPanelUtils::OnMathMLError); }
    void operator()(const PanelEvent::LinkedUpdate& update) const { LogPanelUpdate(update); }

    void operator()(const PanelEvent::Preview& reply) const
    {
        // Request 0 is the panel's own preview. Another number, such as 7, goes along with the
        // reply so that the cache can tell which request is answered.
        if (reply.requestID == 0)
            TellPanel(&IMathPanelUtils::OnPreviewSVG, reply.rendering);
        else if (fPanel)
            QuerySession<IMathMLMetadataCalcCache>()->HandlePreviewResult(reply.requestID, reply.rendering);
    }

    void operator()(const PanelEvent::SetUpTests&) const
    {
        if (const auto tests = UtilsBoss::QueryUtils<IMathMLTestUtils>())
            tests->SetUpTests(fJSON);
    }

    void operator()(const PanelEvent::InitElementIDs&) const
    {
        if (fPanel)
            QueryMathMLUtils()->HandleItemEvent(FindItemOfPanel(), fJSON);
    }

    void operator()(const PanelEvent::CanvasUpdate&) const
    {
        if (const auto canvas = UtilsBoss::QueryUtils<ICanvasUpdateUtils>())
            canvas->UpdateFromWebView(fJSON);
    }

    void operator()(const PanelEvent::PanelPreview& event) const
    {
        TellPanel(&IMathPanelUtils::OnPanelPreview, event.uniqueID, event.preview);
    }

    void operator()(const PanelEvent::SymbolPreviews& event) const
    {
        static const bool kPanelWasThereAtFirst = fPanel != nullptr;
        if (kPanelWasThereAtFirst)
            TellPanel(&IMathPanelUtils::OnSymbolPreviews, event.previews);
    }

    void operator()(const PanelEvent::Create& event) const
    {
        TellPanel(&IMathPanelUtils::OnCreateMathExprClicked, event.rendering);
    }

    void operator()(const PanelEvent::Paste& event) const
    {
        TellPanel(&IMathPanelUtils::OnPasteMathML, event.rendering);
    }

private:
    // Calls the panel through a member pointer, or does nothing without a panel, so a handler that
    // goes through here needs no null check.
    void TellPanel(auto operation, const auto&... arguments) const
    {
        if (fPanel)
            (fPanel.get()->*operation)(arguments...);
    }

    // Only a reference: the string must outlive the handler, which here is a temporary of one
    // std::visit call.
    const std::string& fJSON;
    InterfacePtr<IMathPanelUtils> fPanel = UtilsBoss::QueryUtils<IMathPanelUtils>();
};

} // namespace

void DispatchWebViewEvent(const std::string& json)
{
    if (const std::optional<PanelEvent::Any> event = PanelEvent::Parse(json))
        std::visit(EventHandler(json), *event);
}

void DispatchItemEvent(const UIDRef& item, const std::string& json)
{
    // A text that does not decode becomes a default JsonValue, so the lookups below need no
    // separate case for it.
    const JsonValue event = JsonDecode(json).value_or(JsonValue());
    const std::optional<std::string> type = FindString(event, "eventType");
    if (type == PanelEvent::kInitElementIDs) {
        if (const auto canvas = UtilsBoss::QueryUtils<ICanvasUpdateUtils>())
            canvas->BeginEditing(event);
    } else if (type && FindString(event, "resultSVG")) {
        // Another event type counts only if it brings a resultSVG. The command is given the whole
        // event, not just that text.
        const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kResyncMathMLCmdBoss, item);
        InterfacePtr<IResyncMathMLCmdData>(command)->Set(item, event);
        CmdUtils::ProcessCommand(command);
    }
}
