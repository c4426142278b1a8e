#pragma once

#include "components/pageitems/svg/MathML/MathMLID.h"
#include "sdk/math/MathRendering.h"
#include "sdk/objects/IXoUnknown.h"

/// On the session: asks the panel's web view to typeset items, and files its replies under them. Rectangles are
/// relative to the expression's top left; they are `kEmptyRect` until the reply has come.
class IMathMLMetadataCalcCache : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IMATHMLMETADATACALCCACHE;

    virtual const MathElementRects& GetElementRects(const UIDRef& item) const = 0;
    /// Requests a calculation, once, for an item that has no result.
    virtual XoRect GetBaselineRect(const UIDRef& item) = 0;
    virtual XoRect GetSVGBounds(const UIDRef& item) const = 0;
    /// An item keeps its first result until this is called.
    virtual void EraseResult(const UIDRef& item) = 0;
    /// Requests the geometry of the item's MathML, if that is valid.
    virtual void RequestCalculation(const UIDRef& item) = 0;
    /// Files the reply to a request of either kind.
    virtual void HandlePreviewResult(int32_t requestID, const MathRendering& reply) = 0;
    /// Nothing is calculated for that document from now on.
    virtual void IgnoreDatabase(IDataBase* database) = 0;

    /// Requests the SVG of any MathML on behalf of an item; the latest reply is kept.
    virtual void RequestSVG(const UIDRef& item, const std::string& mathML) = 0;
    virtual void EraseSVGResult(const UIDRef& item) = 0;
    /// False, leaving `svg` alone, while there is none.
    virtual bool GetSVGResult(const UIDRef& item, std::string* svg) const = 0;
};
