// host/script/math is the math panel and the editor on the canvas, both without a window. The panel's web view is a
// script in the session's engine.
#pragma once

#include "components/pageitems/svg/MathML/IMathMLUtils.h"
#include "components/pageitems/svg/MathML/IMathStaticSVGRenderer.h"
#include "sdk/math/IMathPanelUtils.h"
#include "sdk/objects/CXoUnknown.h"

/// A failure in what the panel does becomes the global error.
class MathPanel final : public CXoUnknown<IMathPanelUtils> {
public:
    using CXoUnknown::CXoUnknown;

    /// The session's panel.
    static MathPanel& Get();

    void OnPreviewSVG(const MathRendering& rendering) override;
    void OnCreateMathExprClicked(const MathRendering& rendering) override;
    void OnLinkedElementUpdate(const UIDRef& item, const MathRendering& rendering) override;
    void PostToWebView(const std::string& json) override;
    void OnMathMLError() override;
    void OnWebViewLoaded() override;
    void OnPanelPreview(const std::string& uniqueID, const MathSymbolPreview& preview) override;
    void OnSymbolPreviews(const std::vector<MathSymbolPreview>& previews) override;
    void OnPasteMathML(const MathRendering& rendering) override;
    void OnMathFrameReady(const UIDRef& frame) override;

    /// Has the web view typeset pasted MathML, and waits for the item; null after a failure.
    UIDRef Paste(const std::string& mathML, const MathItemPlace& place);

    /// The item that the panel works on, which is the one made last; null when it or its document is gone.
    UIDRef GetItem() const;
    /// The widget that shows the expression which the user is writing, 200 by 100 points large.
    IMathStaticSVGRenderer* GetPreview() const { return fPreview; }

private:
    /// Lets the web view answer a request, and hands its event to the plug-in.
    void Answer(const std::string& request);
    void CreateItem(const MathRendering& rendering, const XoString& stepName);

    InterfacePtr<IMathStaticSVGRenderer> fPreview = CreateObject<IMathStaticSVGRenderer>(kMathPreviewWidgetBoss);
    /// Where a paste goes; other new items go to the top left of the front document.
    std::optional<MathItemPlace> fPastePlace;
    /// The identity of the item's database, which the panel may outlive.
    uint64_t fItemDataBase = 0;
    UID fItem;
    /// Why the web view last failed.
    XoString fComplaint;
};
