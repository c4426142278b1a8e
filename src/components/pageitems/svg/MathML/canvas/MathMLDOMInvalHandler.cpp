/*
 * Brings the canvas editor back to its earlier or later state when the user undoes or redoes a
 * step. The handler gives out cookies that hold a state from before and one from after the step;
 * Undo restores the first and Redo the second. A state marked noRestore is never put back, but its
 * cookie still refreshes the editor.
 */
#include "components/pageitems/svg/MathML/canvas/MathMLDOMInvalHandler.h"

namespace {

class MathMLDOMInvalCookie final : public IInvalCookie {
public:
    explicit MathMLDOMInvalCookie(MathMLSavedState state) : fState(std::move(state)) {}

    void Merge(const IInvalCookie& later) override
    {
        // The first state stays and the second is replaced: a step from A to B merged with one
        // from B to C becomes A to C. The cast requires that cookies merged here come from the
        // same kind of handler.
        const MathMLSavedState& after = static_cast<const MathMLDOMInvalCookie&>(later).fState;
        fState.secondState = after.secondState;
        fState.secondText = after.secondText;
    }

    void Refresh() override
    {
        // When the selection differs between the two states and restoring is allowed, the refresh
        // is left out.
        if (fState.noRestore || fState.firstState.selectedIDs == fState.secondState.selectedIDs)
            RefreshCanvasEditor();
    }

    void Undo() override
    {
        const auto canvas = UtilsBoss::QueryUtils<ICanvasUpdateUtils>();
        // With an item lost, the earlier state is not put back; Redo makes no such test.
        if (canvas && !fState.noRestore && !canvas->HasLostItem())
            canvas->RestoreState(fState.firstState, fState.firstText);
    }

    void PrepareRedo() override {}

    void Redo() override
    {
        const auto canvas = UtilsBoss::QueryUtils<ICanvasUpdateUtils>();
        if (canvas && !fState.noRestore)
            canvas->RestoreState(fState.secondState, fState.secondText);
    }

private:
    MathMLSavedState fState;
};

} // namespace

std::unique_ptr<IInvalCookie> MathMLDOMInvalHandler::CreateCookie()
{
    return std::make_unique<MathMLDOMInvalCookie>(fState);
}

void RefreshCanvasEditor()
{
    if (const auto canvas = UtilsBoss::QueryUtils<ICanvasUpdateUtils>(); canvas && canvas->IsEditing())
        canvas->Refresh();
}
