#pragma once

#include "sdk/math/MathID.h"
#include "sdk/math/MathRendering.h"
#include "sdk/objects/InterfacePtr.h"

/// The math panel. The plug-in decodes what the panel's web view sends, and hands it back through these operations.
class IMathPanelUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IMATHPANELUTILS;

    /// The expression that the user is writing has been typeset.
    virtual void OnPreviewSVG(const MathRendering& rendering) = 0;
    /// The user wants it on the page.
    virtual void OnCreateMathExprClicked(const MathRendering& rendering) = 0;
    /// An item's expression has been typeset with another size or colour.
    virtual void OnLinkedElementUpdate(const UIDRef& item, const MathRendering& rendering) = 0;
    /// Sends a JSON request to the web view, whose reply comes when the host is next idle.
    virtual void PostToWebView(const std::string& json) = 0;
    /// The web view could not typeset an expression.
    virtual void OnMathMLError() = 0;
    virtual void OnWebViewLoaded() = 0;
    /// A template has been typeset for the control that `uniqueID` names.
    virtual void OnPanelPreview(const std::string& uniqueID, const MathSymbolPreview& preview) = 0;
    virtual void OnSymbolPreviews(const std::vector<MathSymbolPreview>& previews) = 0;
    /// Pasted MathML has been typeset.
    virtual void OnPasteMathML(const MathRendering& rendering) = 0;
    /// A frame has received its math item.
    virtual void OnMathFrameReady(const UIDRef& frame) = 0;
};

/// On the application.
class IWidgetFinder : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IWIDGETFINDER;

    /// The widget of any panel, however deep it lies; null when there is none.
    virtual InterfacePtr<IXoUnknown> QueryWidget(WidgetID widget) = 0;
};

/// Lets the web view's own tests run. The stand-in has none, so it does not offer this.
class IMathMLTestUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IMATHMLTESTUTILS;

    virtual void SetUpTests(const std::string& json) = 0;
};
