/*
 * Gets math rendered by the panel's web view and keeps the results by item. Send numbers a request
 * and posts it; the reply comes back through HandlePreviewResult, which finds the item by that
 * number. Calculations yield bounds, element rectangles and a baseline rectangle, while SVG
 * requests yield only the SVG text, which is kept apart. The getters return what is there at the
 * moment, so a caller has to ask again once the reply is in.
 */
#include "components/pageitems/svg/MathML/IMathMLMetadata.h"
#include "components/pageitems/svg/MathML/IMathMLMetadataCalcCache.h"
#include "components/pageitems/svg/MathML/IMathMLSanitizer.h"
#include "components/pageitems/svg/MathML/markup/BaselineRect.h"
#include "components/pageitems/svg/MathML/markup/PanelEvents.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/math/IMathPanelUtils.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/session/ISession.h"

#include <set>

namespace {

/// Names an item beyond the life of its document, whose address a later one may get.
struct ItemKey {
    // Not explicit, so that a UIDRef can be passed wherever a key is expected. A null reference
    // gets database 0.
    ItemKey(const UIDRef& item) : database(item ? item.GetDataBase()->GetIdentity() : 0), uid(item.GetUID()) {}

    // Orders by database and then by UID, which the maps and sets of the cache need.
    auto operator<=>(const ItemKey&) const = default;

    uint64_t database;
    UID uid;
};

struct MathMLCalcResult {
    XoRect svgBounds;
    std::string mathML;
    MathElementRects elementRects;
    XoRect baselineRect;
};

const MathMLCalcResult kNoResult;

MathMLCalcResult ResultOf(const MathRendering& reply)
{
    // Moves the rectangles so that the top left of the drawing becomes the origin: with bounds
    // starting at (10, 20), an element at (12, 25) ends up at (2, 5). The baseline rectangle is
    // calculated from the moved ones, so all of them share one origin.
    MathElementRects rects = reply.elements;
    for (auto& [id, rect] : rects)
        rect = rect.MovedBy(XoPoint() - reply.bounds.LeftTop());
    return {AtOrigin(reply.bounds), reply.linkedMathML, rects, CalculateBaselineRect(reply.linkedMathML, rects)};
}

class MathMLMetadataCalcCache final : public CXoUnknown<IMathMLMetadataCalcCache> {
public:
    using CXoUnknown::CXoUnknown;

    const MathElementRects& GetElementRects(const UIDRef& item) const override { return Find(item).elementRects; }
    XoRect GetBaselineRect(const UIDRef& item) override;
    XoRect GetSVGBounds(const UIDRef& item) const override { return Find(item).svgBounds; }
    void EraseResult(const UIDRef& item) override { fResults.erase(item); }
    void RequestCalculation(const UIDRef& item) override;
    void HandlePreviewResult(int32_t requestID, const MathRendering& reply) override;
    void IgnoreDatabase(IDataBase* database) override { fIgnoredDataBases.insert(database->GetIdentity()); }
    void RequestSVG(const UIDRef& item, const std::string& mathML) override { Send(fSVGRequests, item, mathML); }
    void EraseSVGResult(const UIDRef& item) override { fSVGResults.erase(item); }
    bool GetSVGResult(const UIDRef& item, std::string* svg) const override;

private:
    using Requests = std::map<int32_t, ItemKey>;

    // Returns a reference into the map, which stays valid when other items are added but not once
    // EraseResult removes this one.
    const MathMLCalcResult& Find(ItemKey item) const { return fResults.contains(item) ? fResults.at(item) : kNoResult; }
    bool IsIgnored(ItemKey item) const { return fIgnoredDataBases.contains(item.database); }
    void Send(Requests& requests, ItemKey item, const std::string& mathML);

    std::map<ItemKey, MathMLCalcResult> fResults;
    Requests fCalculationRequests;
    Requests fSVGRequests;
    std::map<ItemKey, std::string> fSVGResults;
    /// Those for which `GetBaselineRect` waits for a reply.
    std::set<ItemKey> fRequestedItems;
    std::set<uint64_t> fIgnoredDataBases;
    /// 0 is the ID of the panel's own requests.
    int32_t fNextRequestID = 1;
};

XoRect MathMLMetadataCalcCache::GetBaselineRect(const UIDRef& item)
{
    // insert tells whether the item is new to the set, so repeated calls before the reply send one
    // request.
    if (!fResults.contains(item) && fRequestedItems.insert(item).second)
        RequestCalculation(item);
    return Find(item).baselineRect;
}

void MathMLMetadataCalcCache::RequestCalculation(const UIDRef& item)
{
    const InterfacePtr<IMathMLMetadata> metadata(item);
    if (IsIgnored(item) || !metadata)
        return;
    const auto sanitizer = QuerySession<IMathMLSanitizer>();
    std::string mathML = metadata->GetMathML().GetUTF8String(), complaint;
    // Markup that fails this test is not sent at all.
    if (!sanitizer->IsValidMathML(mathML, &complaint))
        return;
    // What cannot be repaired is sent as it is.
    sanitizer->SanitizeMarkup(&mathML);
    Send(fCalculationRequests, item, mathML);
}

void MathMLMetadataCalcCache::HandlePreviewResult(int32_t requestID, const MathRendering& reply)
{
    // Both kinds of request draw their numbers from one counter, so a number is in at most one of
    // the two maps.
    if (const auto request = fCalculationRequests.find(requestID); request != fCalculationRequests.end()) {
        // A database may be ignored after its request went out, so the check is made again here.
        if (IsIgnored(request->second))
            return;
        // emplace keeps a result that is already there; for a new calculation to show, EraseResult
        // has to be called before its reply comes.
        fResults.emplace(request->second, ResultOf(reply));
        fRequestedItems.erase(request->second);
    } else if (fSVGRequests.contains(requestID)) {
        fSVGResults[fSVGRequests.at(requestID)] = reply.svg;
    }
}

bool MathMLMetadataCalcCache::GetSVGResult(const UIDRef& item, std::string* svg) const
{
    // The output is left alone when there is no SVG for the item yet.
    if (!fSVGResults.contains(item))
        return false;
    *svg = fSVGResults.at(item);
    return true;
}

void MathMLMetadataCalcCache::Send(Requests& requests, ItemKey item, const std::string& mathML)
{
    const int32_t requestID = fNextRequestID++;
    // Noted before posting, so that the reply finds its item however soon it comes.
    requests.emplace(requestID, item);
    if (const auto panel = UtilsBoss::QueryUtils<IMathPanelUtils>())
        panel->PostToWebView(PanelEvent::PreviewRequest(requestID, mathML));
}

} // namespace

REGISTER_IMPLEMENTATION(MathMLMetadataCalcCache, kMathMLMetadataCalcCacheImpl);
