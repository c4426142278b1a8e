/*
 * Brings typeset SVG into math items that are already in a document. A new item without SVG gets a
 * request queued at idle time; results that have come back are later picked up from the session's
 * cache and written through the scripting model. Work that is put off refers to items by database
 * identity and UID, because the document may be closed in between.
 */
#include "host/script/math/MathItemStore.h"

#include "components/pageitems/svg/MathML/IMathMLMetadataCalcCache.h"
#include "components/pageitems/svg/MathML/IMathMLUtils.h"
#include "host/core/BossTable.h"
#include "host/core/CommandProcessor.h"
#include "host/core/DataBase.h"
#include "host/script/ScriptDispatcher.h"
#include "sdk/document/IDocument.h"
#include "sdk/math/IItemHookList.h"
#include "sdk/objects/IByteStreamData.h"

using namespace Tavrix::serialize;

namespace {

void StoreRequestedSVG(const UIDRef& item)
{
    const auto cache = QuerySession<IMathMLMetadataCalcCache>();
    std::string svg;
    XoString mathML;
    if (!cache->GetSVGResult(item, &svg))
        return;
    // Taken out of the cache before it is used, so a result is handled once, even if the item no
    // longer has any MathML.
    cache->EraseSVGResult(item);
    if (QueryMathMLUtils()->GetMathMLOfItem(item, &mathML))
        StoreInMathItem(item, mathML, svg, QueryMathMLUtils()->GetSVGDocBounds(svg));
}

void RequestMissingSVG(const UIDRef& item)
{
    XoString mathML;
    // The test for MathML comes first, so the stream is queried only on math items. Only an empty
    // stream leads to a request.
    if (QueryMathMLUtils()->GetMathMLOfItem(item, &mathML) &&
        InterfacePtr<IByteStreamData>(item, IID_ISVGSTREAMDATA)->GetData().empty())
        QuerySession<IMathMLMetadataCalcCache>()->RequestSVG(item, mathML.GetUTF8String());
}

/// Has a new math item typeset if its maker leaves it without SVG.
class MathItemHook final : public CXoUnknown<IItemHook> {
public:
    using CXoUnknown::CXoUnknown;

    void AddedTo(const UIDRef& item) override
    {
        // Waits for idle time because the item's maker may add the SVG after this hook has run.
        ScheduleIdleWork([database = item.GetDataBase()->GetIdentity(), uid = item.GetUID()] {
            RequestMissingSVG(FindOpenObject(database, uid));
        });
    }
};

HOST_IMPLEMENTATION(MathItemHook);

} // namespace

UIDRef FindOpenObject(uint64_t database, UID uid)
{
    // Both parts have to match, since the same UID can exist in several open documents.
    for (const UIDRef& root : QueryDocumentList()->GetDocuments())
        if (root.GetDataBase()->GetIdentity() == database && root.GetDataBase()->IsValidUID(uid))
            return root.Sibling(uid);
    return {};
}

void StoreInMathItem(const UIDRef& item, const XoString& mathML, const std::string& svg, const XoRect& bounds)
{
    // Only the size of the bounds is stored, not their position: a rectangle from (5, 5) to (25,
    // 15) gives width 20 and height 10.
    const std::string data =
        JsonEncode(JsonValue::Object{{"svg_str", svg}, {"width", bounds.Width()}, {"height", bounds.Height()}});
    const ScriptResult result =
        ScriptDispatcher({.restoresStoredData = true})
            .Set(item, {{kMathMLProperty, ScriptData().SetXoString(mathML)},
                        {kMathSVGDataProperty, ScriptData().SetXoString(XoString::Plain(data))}});
    ErrorUtils::SetFirstError(result.error, XoString::Plain(result.message));
    // What the cache calculated belongs to the old content.
    QuerySession<IMathMLMetadataCalcCache>()->EraseResult(item);
}

void StoreRequestedSVGs()
{
    // The SVG belongs to the undo step that asked for it.
    const ScopedSequence sequence({}, Undoability::kAutoUndo);
    // Looks through the objects of every open document; items without a waiting result return at
    // once.
    for (const UIDRef& root : QueryDocumentList()->GetDocuments())
        for (const auto& [uid, object] : static_cast<DataBase*>(root.GetDataBase())->GetObjects())
            if (object->GetClass() == kSVGPageItemBoss)
                StoreRequestedSVG(root.Sibling(uid));
}
