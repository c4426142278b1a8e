// The JSON events that the math panel's web view sends, read and then handed to whoever they concern.
#include "components/pageitems/svg/MathML/markup/PanelEvents.h"
#include "components/pageitems/svg/MathML/panel/WebViewEvents.h"
#include "fuzz/FuzzBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string json(reinterpret_cast<const char*>(data), size);
    if (const auto event = PanelEvent::Parse(json)) {
        if (const auto* preview = std::get_if<PanelEvent::Preview>(&*event))
            PanelEvent::PreviewRequest(preview->requestID, preview->rendering.linkedMathML);
    }
    DispatchWebViewEvent(json);
    return 0;
}
