// canvas follows what happens to math items on the page: frames that are resized or placed, and undo and redo.
#pragma once

#include "components/pageitems/svg/MathML/IMathMLUtils.h"

/// Holds the latest state of the editor on the canvas, and gives each undo step a copy of it.
class MathMLDOMInvalHandler : public IInvalHandler {
public:
    std::unique_ptr<IInvalCookie> CreateCookie() final;
    InvalHandlerID GetID() const override { return kMathMLDOMInvalHandlerID; }
    void BeforeRevert() final {}
    void AfterRevert() final {}

    void RecordState(MathMLSavedState state) { fState = std::move(state); }

private:
    MathMLSavedState fState;
};

/// The same for the state around the placing of an expression.
class MathMLDOMOnPlaceInvalHandler final : public MathMLDOMInvalHandler {
public:
    InvalHandlerID GetID() const override { return kMathMLDOMOnPlaceInvalHandlerID; }
};

/// Refreshes the editor on the canvas, if there is one and it is in use.
void RefreshCanvasEditor();
