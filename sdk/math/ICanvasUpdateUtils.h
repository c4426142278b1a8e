#pragma once

#include "sdk/json/JsonValue.h"
#include "sdk/math/MathID.h"
#include "sdk/objects/IXoUnknown.h"

/// Where the user is in the expression that is being edited. Only `ICanvasUpdateUtils` gives the fields a meaning.
struct MathMLDOMState {
    std::vector<uint64_t> path;
    int32_t caret = 0;
    std::vector<std::string> selectedIDs;
    uint64_t item = 0;
};

/// Edits an expression in place on the page.
class ICanvasUpdateUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ICANVASUPDATEUTILS;

    /// The web view has given ids to the elements of the panel's item, so editing can begin.
    virtual void BeginEditing(const Tavrix::serialize::JsonValue& event) = 0;
    /// The web view tells, as JSON, of an edit.
    virtual void UpdateFromWebView(const std::string& json) = 0;
    virtual bool IsEditing() const = 0;
    virtual const MathMLDOMState& GetState() const = 0;
    /// Goes back to a state and its MathML, after an undo or a redo.
    virtual void RestoreState(MathMLDOMState state, std::string mathML) = 0;
    /// Brings the caret and the highlights up to date with the page.
    virtual void Refresh() = 0;
    /// Whether the item that was being edited is gone, so that no earlier state can be shown.
    virtual bool HasLostItem() const = 0;
    /// Offers the editor a key that was pressed; 0 when it has no use for it.
    virtual int32_t HandleKey(int32_t key) = 0;
};
