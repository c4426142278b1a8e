// The JSON events that the math panel's web view sends: read, handed to whoever they concern, and applied to a math
// item of a document. Each input starts from the same document: what an event changed is undone.
#include "components/pageitems/svg/MathML/IMathMLUtils.h"
#include "components/pageitems/svg/MathML/markup/PanelEvents.h"
#include "fuzz/FuzzBytes.h"
#include "host/core/History.h"
#include "host/document/Document.h"
#include "sdk/commands/ErrorUtils.h"

#include <cstdlib>

namespace {

struct MathDocument {
    MathDocument()
    {
        item = QueryMathMLUtils()->CreateMathItem(XoString::Plain("<math><mi>x</mi></math>"), document->GetDataBase(),
                                                  {document->GetPage(1), {10, 20}});
        if (!item)
            std::abort();
        History::Clear();
    }

    std::unique_ptr<Document> document = Document::New();
    UIDRef item;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // It lives as long as the process, as the stand-in does.
    static const MathDocument* const math = new MathDocument;
    const std::string json(reinterpret_cast<const char*>(data), size);
    if (const auto event = PanelEvent::Parse(json)) {
        if (const auto* preview = std::get_if<PanelEvent::Preview>(&*event))
            PanelEvent::PreviewRequest(preview->requestID, preview->rendering.linkedMathML);
    }
    const InterfacePtr<IMathMLUtils> utils = QueryMathMLUtils();
    utils->HandleWebViewEvent(json);
    utils->HandleItemEvent(math->item, json);
    while (History::Undo()) {
    }
    History::Clear();
    ErrorUtils::XoSetGlobalErrorCode(kSuccess);
    return 0;
}
