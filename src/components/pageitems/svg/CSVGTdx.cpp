/*
 * Wraps calls to an SVG renderer so that one global lock covers those that work on a document.
 * Simple questions go through `AskInTurn`, which takes the lock itself; opening, rendering and
 * closing take it directly. The mutex is not recursive, so a method that holds it must use `Ask`
 * or `Call` and never `AskInTurn`.
 */
#include "components/pageitems/svg/CSVGTdx.h"

#include "enginebinding/Glyphane.h"

#include <mutex>

namespace {

/// The engine's renderers are not safe for concurrent use.
std::mutex gRendererMutex;

} // namespace

/// Asks the renderer when no other is at work; the empty value without a renderer.
template <class Proc, class... Arguments>
auto CSVGTdx::AskInTurn(Proc SVGTdxMethods::*proc, Arguments... arguments) const
{
    const std::lock_guard lock(gRendererMutex);
    // `decltype` does not run its call; it just names the result type, whose empty value might be
    // false, an empty list or a zero rectangle.
    return *this ? Ask(proc, arguments...) : decltype(Ask(proc, arguments...)){};
}

CSVGTdx CSVGTdx::Create()
{
    CSVGTdx renderer = NEXNew<CSVGTdx>(&SVGTdxNewClassProcs::NewSVGTdx);
    if (!renderer)
        NEXRaiseError("couldn't construct CSVGTdx");
    return renderer;
}

bool CSVGTdx::Open(SVGTdxStreamAdaptor& source)
{
    const std::lock_guard lock(gRendererMutex);
    // The fonts are set after a successful parse, so an empty wrapper or refused data leaves
    // before that.
    if (!*this || !Ask(&SVGTdxMethods::Open, &source, source.GetSize()))
        return false;
    Call(&SVGTdxMethods::SetFontSet, GlyphaneMain::NewFontSet(/*includesInstalled=*/true).Get());
    return true;
}

XoRect CSVGTdx::GetDocBounds() const
{
    // As a real number it keeps fractions in the division: one and a half times `kOne` comes out
    // as 1.5.
    constexpr XoReal kOne = SVGTdxFixedRect::kOne;
    const SVGTdxFixedRect bounds = AskInTurn(&SVGTdxMethods::GetDocBounds);
    return {bounds.xMin / kOne, bounds.yMin / kOne, bounds.xMax / kOne, bounds.yMax / kOne};
}

CTDXDisplayList CSVGTdx::RenderToDisplayList() const
{
    const auto port = CTDXDisplayListPort::NewPort(CNEXPositionableStream::NewPositionableMemoryStream());
    // Without a renderer or a port the caller gets an empty display list.
    if (!*this || !port)
        return {};
    const std::lock_guard lock(gRendererMutex);
    Call(&SVGTdxMethods::Render, port.Get());
    return port.GetDisplayList();
}

void CSVGTdx::GetFontList(VqVector<XoString>& names) const
{
    for (const std::string& name : AskInTurn(&SVGTdxMethods::GetFontList))
        names.push_back(XoString::Plain(name));
}

bool CSVGTdx::HasFontWarning() const
{
    return AskInTurn(&SVGTdxMethods::HasWarningOfType, SVGTdxWarning::kUnavailableFont);
}

bool CSVGTdx::HasTransparency() const
{
    return AskInTurn(&SVGTdxMethods::HasTransparency);
}

void CSVGTdx::Close()
{
    const std::lock_guard lock(gRendererMutex);
    // Closing an empty wrapper does nothing.
    if (*this)
        Call(&SVGTdxMethods::Close);
}
