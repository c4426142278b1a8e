#pragma once

#include "components/pageitems/svg/MathML/MathMLID.h"
#include "sdk/math/ICanvasUpdateUtils.h"
#include "sdk/math/MathValues.h"
#include "sdk/session/ISession.h"
#include "sdk/values/Geometry.h"
#include "sdk/values/XoString.h"

class IGraphicsPort;
class IXoStream;
struct PWSDMEvent;

namespace tinyxml2 {
class XMLElement;
}

/// Where a math item goes: into `frame` when there is one, else into a new frame in `parent` at `position`.
struct MathItemPlace {
    UIDRef parent;
    XoPoint position;
    UIDRef frame;
};

/// The state of the editor on the canvas before and after an undo step.
struct MathMLSavedState {
    MathMLDOMState firstState;
    MathMLDOMState secondState;
    std::string firstText;
    std::string secondText;
    /// Undo and redo only refresh the editor.
    bool noRestore = false;
};

/// The utility through which the host and the rest of the plug-in reach math items. Every `std::string` is UTF-8. An
/// operation that fails leaves the document as it was.
class IMathMLUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IMATHMLUTILS;

    virtual bool IsMathMLSupported() const = 0;
    /// These two change an item's metadata by command.
    virtual bool ApplyMathMLData(const UIDRef& item, const XoString& mathML, bool isMath) = 0;
    virtual bool ClearMathMLData(const UIDRef& item) = 0;
    /// These two answer false for anything but a math item. Nothing is typeset.
    virtual bool GetMathMLOfItem(const UIDRef& item, XoString* mathML) const = 0;
    virtual bool SetMathMLOfItem(const UIDRef& item, const XoString& mathML) = 0;
    virtual bool IsMathItem(const UIDRef& item) const = 0;
    /// Typesets an expression into a new item; null after a failure.
    virtual UIDRef CreateMathItem(const XoString& mathML, IDataBase* database, const MathItemPlace& place) = 0;
    /// Takes a JSON event of the web view that concerns one item.
    virtual void HandleItemEvent(const UIDRef& item, const std::string& json) = 0;
    /// In points; empty for a text that is no SVG.
    virtual XoRect GetSVGDocBounds(const std::string& svg) const = 0;
    /// Takes any JSON event of the web view. A malformed one is dropped.
    virtual void HandleWebViewEvent(const std::string& json) = 0;
    virtual void DrawSVGString(IGraphicsPort* port, const std::string& svg, XoReal scale) const = 0;
    /// Typesets an item's MathML into its SVG text, without changing its size.
    virtual void RefreshStoredSVG(const UIDRef& item) = 0;
    /// Makes an empty SVG item if the stream holds SVG.
    virtual ErrorCode ImportSVGStream(IXoStream* stream, IDataBase* database, UIDRef* item) = 0;
    /// Stores an SVG text and its bounds, by command.
    virtual ErrorCode AddSVGDataToItem(const UIDRef& item, const std::string& svg, const XoRect& bounds) = 0;
    /// These two answer whether the root has that attribute.
    virtual bool GetMathSize(const std::string& mathML, MathLength* size, bool* parseFailed) const = 0;
    virtual bool GetMathColor(const std::string& mathML, std::string* color, bool* parseFailed) const = 0;
    virtual XoReal ConvertToPoints(XoReal value, const std::string& unit) const = 0;
    /// Black for what it does not understand.
    virtual MathColor ParseCSSColor(const std::string& color) const = 0;
    /// Typesets new MathML into an item; item and frame take its size.
    virtual ErrorCode RerenderMathItem(const XoString& mathML, const UIDRef& item) = 0;
    /// Logs the event for the front document.
    virtual void LogUsageEvent(PWSDMEvent event) = 0;
    virtual void SetProxyFromSVG(const UIDRef& item, const std::string& svg) = 0;
    virtual SplitMathLength ParseLengthValue(const std::string& text) const = 0;
    /// Makes an item without SVG in a frame, for the panel to fill; null after a failure.
    virtual UIDRef CreateMathItemInFrame(const XoString& mathML, IDataBase* database, const UIDRef& frame) = 0;
    /// Stores an SVG text, and makes the item fill its frame.
    virtual ErrorCode ReplaceItemSVG(const UIDRef& item, const std::string& svg, const XoRect& bounds) = 0;
    /// Rewrites those of the root's width, height and style that it has.
    virtual void SetSVGRootSize(std::string* svg, const XoRect& bounds) const = 0;
    /// Removes all ids, and names the MathML namespace.
    virtual void PrepareMathMLForExport(XoString* mathML) const = 0;
    /// Merges each mrow below `element` that holds nothing but another.
    virtual void FlattenNestedMrows(tinyxml2::XMLElement* element) const = 0;
    /// Puts an SVG item into a math frame, at the size of its SVG.
    virtual ErrorCode CreateOrFitMathFrame(const UIDRef& item, const MathItemPlace& place) = 0;
    /// Hands a state to an invalidation handler of the database, by default that of the front document.
    virtual void AddInvalCookie(IDataBase* database, InvalHandlerID handler, MathMLSavedState state) = 0;
    /// Offers a key to the editor on the canvas; 0 when there is none.
    virtual int32_t ForwardToCanvasUtility(int32_t key) = 0;
    /// Whether some element still waits to be filled in.
    virtual bool HasMathPlaceholder(const std::string& mathML) const = 0;
};

inline InterfacePtr<IMathMLUtils> QueryMathMLUtils()
{
    return UtilsBoss::QueryUtils<IMathMLUtils>();
}
