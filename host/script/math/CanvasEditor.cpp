/*
 * Keeps track of the math item being edited on the canvas and applies the web view's edits to it.
 * Editing starts from the panel's current item, each update rerenders that item and records an
 * undoable change of the editor's state, and Escape ends it. The item is remembered by database
 * identity and UID and looked up afresh at each use, so a closed document or a deleted item shows
 * up as a failed lookup.
 */
#include "components/pageitems/svg/MathML/IMathMLMetadataCalcCache.h"
#include "host/core/BossTable.h"
#include "host/script/math/MathItemStore.h"
#include "host/script/math/MathPanel.h"
#include "sdk/commands/CmdUtils.h"

using namespace Tavrix::serialize;

namespace {

constexpr int32_t kEscapeKey = 0x1B;

/// Follows the web view's edits of the panel's item. Without a window, all it shows is the geometry that it keeps
/// calculated.
class CanvasEditor final : public CXoUnknown<ICanvasUpdateUtils> {
public:
    using CXoUnknown::CXoUnknown;

    void BeginEditing(const JsonValue& event) override
    {
        const UIDRef item = MathPanel::Get().GetItem();
        fDataBase = item ? item.GetDataBase()->GetIdentity() : 0;
        fState = {.item = item.GetUID().value};
        // The text to go back to when the first edit is undone; an event without it counts as
        // empty.
        fMathML = FindString(event, "linkedMathML").value_or("");
    }

    void UpdateFromWebView(const std::string& json) override
    {
        // Malformed JSON and JSON without the string both end as no value, and the update is
        // ignored.
        const std::optional<std::string> edited = FindString(JsonDecode(json).value_or(JsonValue()), "linkedMathML");
        if (!edited || !IsEditing())
            return;
        // Puts the rerendering and the cookie below into one undo step.
        const ScopedSequence sequence("Edit MathML");
        if (QueryMathMLUtils()->RerenderMathItem(XoString::Plain(*edited), Item()) != kSuccess)
            return;
        // The exchange puts the previous text into the cookie and the new one into fMathML, so
        // each edit records the text before and after it. Going from "a" to "b" records "a", "b".
        QueryMathMLUtils()->AddInvalCookie(Item().GetDataBase(), kMathMLDOMInvalHandlerID,
                                           {fState, fState, std::exchange(fMathML, *edited), *edited});
        Refresh();
    }

    bool IsEditing() const override { return static_cast<bool>(Item()); }
    const MathMLDOMState& GetState() const override { return fState; }

    void RestoreState(MathMLDOMState state, std::string mathML) override
    {
        // Steps of other kinds carry the state of no item.
        if (state.item != fState.item)
            return;
        fState = std::move(state);
        fMathML = std::move(mathML);
    }

    void Refresh() override
    {
        const auto cache = QuerySession<IMathMLMetadataCalcCache>();
        // Erased first, so that the next call has to calculate the rectangle from the new content.
        cache->EraseResult(Item());
        cache->GetBaselineRect(Item());
    }

    // Tells an item that has disappeared from editing that was never begun or has ended.
    bool HasLostItem() const override { return fState.item != 0 && !Item(); }

    int32_t HandleKey(int32_t key) override
    {
        if (key != kEscapeKey || !IsEditing())
            return 0;
        // Clearing the state is what ends editing. The 1 tells the caller that the key was used.
        fState = {};
        return 1;
    }

private:
    UIDRef Item() const { return FindOpenObject(fDataBase, UID(static_cast<uint32_t>(fState.item))); }

    uint64_t fDataBase = 0;
    MathMLDOMState fState;
    std::string fMathML;
};

HOST_IMPLEMENTATION(CanvasEditor);

const BossTable kBosses{AddTo(kUtilsBoss, {{IID_ICANVASUPDATEUTILS, Host("CanvasEditor")}})};

} // namespace
