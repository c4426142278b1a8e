/*
 * Passes over blocks by going from percent sign to percent sign and testing for a begin or end
 * comment at each. A block may be longer than the window, so the nesting depth is kept in the scan
 * state and a repeated call carries on where the last one stopped.
 */
#include "opiengine/OpiSkips.h"

#include "opiengine/OpiCommentText.h"

namespace {

constexpr std::string_view kEndObject = "%%EndObject";
constexpr std::string_view kEndOfFile = "%%EOF";

/// Moves the position from one percent sign to the next until `stopsHere`, or else to the scan limit.
template <class Predicate>
bool SkipUntil(OpiWindow& window, Predicate stopsHere)
{
    for (size_t place = window.Find("%"); place != OpiWindow::kNowhere; place = window.Find("%", place + 1)) {
        window.MoveTo(place);
        if (stopsHere())
            return true;
    }
    // Nothing before the limit matched, so all of that can be dropped; a comment beginning later
    // is tested with the next window.
    window.MoveTo(window.ScanLimit());
    return false;
}

bool AtLine(const OpiWindow& window, std::string_view text)
{
    return window.IsLineStart(window.Position()) && window.Rest().starts_with(text);
}

/// Passes the line at the position when it begins with `text`.
bool PassLine(OpiWindow& window, std::string_view text = {})
{
    if (!window.Rest().starts_with(text))
        return false;
    window.MoveTo(window.PlaceOf(OpiNextLine(window.Rest())));
    return true;
}

/// Skips through the line of the `end` that closes the first `begin`, or of an `end` that comes before any.
bool OpiSkipPair(OpiEngineContext& context, std::string_view begin, bool beginAtLineStart, std::string_view end)
{
    OpiWindow& window = context.window;
    uint32_t& depth = context.scan.skipDepth;
    // Begin, begin, end, end takes the depth through 1, 2, 1, 0, and the second end closes the
    // block. An end at depth 0 stops at once, which also keeps the unsigned count from wrapping.
    const auto closesBlock = [&] {
        if (beginAtLineStart ? AtLine(window, begin) : window.Rest().starts_with(begin))
            ++depth;
        return AtLine(window, end) && (depth == 0 || --depth == 0);
    };
    return SkipUntil(window, closesBlock) && PassLine(window);
}

} // namespace

bool OpiSkipLine(OpiEngineContext& context)
{
    // Has to be worked out before PassLine moves the position. A line that fills the rest of the
    // window has no end in sight, so the answer is false and skipping goes on.
    const bool ends = OpiLine(context.window.Rest()).size() < context.window.Rest().size();
    return PassLine(context.window) && ends;
}

bool OpiSkipObjectBlock(OpiEngineContext& context)
{
    return OpiSkipPair(context, "%%BeginObject", true, kEndObject);
}

bool OpiSkipOpi20Block(OpiEngineContext& context)
{
    if (!OpiSkipPair(context, "%%BeginOPI:", true, "%%EndOPI"))
        return false;
    while (PassLine(context.window, kEndObject)) {
    }
    return true;
}

bool OpiSkipCompFileBlock(OpiEngineContext& context)
{
    if (!OpiSkipPair(context, "%CompFileName", false, "%%EndBinary"))
        return false;
    PassLine(context.window, "end");
    return true;
}

bool OpiSkipDocument(OpiEngineContext& context)
{
    return SkipUntil(context.window, [&] { return AtLine(context.window, kEndOfFile); });
}

bool OpiSkipEmbeddedDocument(OpiEngineContext& context)
{
    constexpr std::string_view kEndDocument = "%%EndDocument";
    OpiWindow& window = context.window;
    if (!SkipUntil(window, [&] { return AtLine(window, kEndOfFile) || AtLine(window, kEndDocument); }))
        return false;
    // Does nothing at "%%EOF", which is left at the position for the caller.
    PassLine(window, kEndDocument);
    return true;
}
