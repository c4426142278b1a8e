/*
 * Decodes the events of the math panel into the variant PanelEvent::Any, and encodes the preview
 * request. Parse hands the JSON to ReadEvent, which looks up the event type in kEventTypes and
 * calls the reader found there. Readers throw JsonError for values they refuse, which ends as an
 * empty result of Parse, except that a linked update drops the bad target and keeps the rest.
 */
#include "components/pageitems/svg/MathML/markup/PanelEvents.h"

#include "sdk/json/JsonValue.h"

using namespace Tavrix::serialize;

namespace PanelEvent {

namespace {

// Shared by the request and the table of events, since a request and its reply carry the same
// type.
constexpr const char* kPreviewType = "preview_svg_dialog";

// Turns a corner and a size into a rectangle. The far edges are checked after the move, so a sum
// that overflows is refused as well as an infinite size.
XoRect ReadRect(const JsonValue& box)
{
    const XoPoint corner{box["left"].GetNumber(), box["top"].GetNumber()};
    const XoRect rect = XoRect{0, 0, box["width"].GetNumber(), box["height"].GetNumber()}.MovedBy(corner);
    if (!std::isfinite(rect.right) || !std::isfinite(rect.bottom))
        throw JsonError("A box is out of range.");
    return rect;
}

MathRendering ParseRenderResult(const JsonValue& result)
{
    MathRendering rendering{.linkedMathML = result["linkedMathML"].GetString(),
                            .svg = result["resultSVG"].GetString(),
                            .bounds = ReadRect(result["rootSVGBounds"])};
    // There is no TryRead around an entry here, so one bad box refuses the whole rendering.
    for (const JsonValue& entry : result["boundingBoxData"].GetArray())
        rendering.elements.emplace(entry["uuid_node_id"].GetString(), ReadRect(entry["boundingBox"]));
    return rendering;
}

bool ReportsError(const JsonValue& event)
{
    // The flag is optional: an event without it reports no error.
    const JsonValue* flag = event.Find("errorInMathML");
    return flag && flag->GetBool();
}

template <LinkedUpdate::Kind kind>
LinkedTarget ReadTarget(const JsonValue& entry)
{
    // The kind is a template argument because TryRead and the event table take plain functions of
    // one JsonValue, which leaves no room for a second parameter.
    LinkedTarget target{entry["elementUID"].GetInt32(), ParseRenderResult(entry)};
    // Swatch and tint may be absent. In a change of font size they are not read even when they are
    // there, so their values cannot spoil the target.
    if (const JsonValue* swatch = entry.Find("appliedSwatch"); swatch && kind == LinkedUpdate::kColor)
        target.swatch = swatch->GetInt32();
    if (const JsonValue* tint = entry.Find("appliedTint"); tint && kind == LinkedUpdate::kColor)
        target.tint = tint->GetNumber();
    return target;
}

template <LinkedUpdate::Kind kind>
Any ReadLinkedUpdate(const JsonValue& event)
{
    LinkedUpdate update{kind};
    // A malformed entry is skipped and the others still count; a missing "targetElements" fails
    // the whole event.
    for (const JsonValue& entry : event["targetElements"].GetArray())
        if (std::optional<LinkedTarget> target = TryRead(entry, ReadTarget<kind>))
            update.targets.push_back(std::move(*target));
    return update;
}

Any ReadPreview(const JsonValue& event)
{
    // Has to come first: a reply that reports an error is accepted without looking for a request
    // ID or a rendering.
    if (ReportsError(event))
        return MathMLError();
    return Preview{event["pendingRequestID"].GetInt32(), ParseRenderResult(event)};
}

Any ReadPanelPreview(const JsonValue& event)
{
    return PanelPreview{event["uniqueID"].GetString(),
                        {.mathML = event["gen_mml"].GetString(),
                         .svg = event["resultSVG"].GetString(),
                         .bounds = AtOrigin(ReadRect(event["rootSVGBounds"])),
                         .darkSVG = event["darkResultSVG"].GetString(),
                         .darkBounds = AtOrigin(ReadRect(event["darkRootSVGBounds"]))}};
}

Any ReadSymbolPreviews(const JsonValue& event)
{
    // The category has to be there, though nobody uses it.
    event["category"].GetString();
    // Unlike the targets of a linked update, these entries stand or fall together: one malformed
    // entry refuses the whole list.
    SymbolPreviews symbols;
    for (const JsonValue& entry : event["resultsList"].GetArray())
        symbols.previews.push_back({.mathML = entry["mml_string"].GetString(),
                                    .index = entry["index"].GetInt32(),
                                    .svg = entry["svg_str"].GetString(),
                                    .bounds = AtOrigin(ReadRect(entry["rootSVGBounds"])),
                                    .darkSVG = entry["svg_str_dark"].GetString(),
                                    .darkBounds = AtOrigin(ReadRect(entry["rootSVGBoundsDark"]))});
    return symbols;
}

template <class Event>
Any ReadRendered(const JsonValue& event)
{
    // Suits event types whose single member is the rendering, such as Create and Paste.
    return Event{ParseRenderResult(event)};
}

template <class Event>
Any ReadNothing(const JsonValue&)
{
    // For events that say everything by their type; other members are ignored.
    return Event();
}

// Pairs the "eventType" text with the function that reads such an event. A new event needs a line
// in the table below and an alternative in Any.
struct EventType {
    std::string_view name;
    Any (*read)(const JsonValue& event);
};

constexpr EventType kEventTypes[] = {
    {"webview_loaded", ReadNothing<WebViewLoaded>},
    {"update_font_size", ReadLinkedUpdate<LinkedUpdate::kFontSize>},
    {"update_font_color", ReadLinkedUpdate<LinkedUpdate::kColor>},
    {kPreviewType, ReadPreview},
    {"setupMMLTests", ReadNothing<SetUpTests>},
    {kInitElementIDs, ReadNothing<InitElementIDs>},
    {"trigger_on_canv_update", ReadNothing<CanvasUpdate>},
    {"gen_panel_preview", ReadPanelPreview},
    {"gen_symbol_preview", ReadSymbolPreviews},
    {"create_math_expr_clicked", ReadRendered<Create>},
    {"paste_mathml", ReadRendered<Paste>},
};

Any ReadEvent(const JsonValue& event)
{
    // Names in the table are distinct, so the order of its lines does not affect the result.
    for (const EventType& type : kEventTypes)
        if (type.name == event["eventType"].GetString())
            return type.read(event);
    throw JsonError("An event is of an unknown type.");
}

} // namespace

std::optional<Any> Parse(std::string_view json)
{
    return TryDecode(json, ReadEvent);
}

std::string PreviewRequest(int32_t requestID, const std::string& mathML)
{
    // The ID comes back in the reply, where ReadPreview reads it from the same member. As the
    // panel's own previews have the ID 0, a request needs another one to be told apart.
    return JsonEncode(
        JsonValue::Object{{"eventType", kPreviewType}, {"mathMLString", mathML}, {"pendingRequestID", requestID}});
}

} // namespace PanelEvent
