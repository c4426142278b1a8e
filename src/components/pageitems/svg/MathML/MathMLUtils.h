/*
 * Declares the class that implements IMathMLUtils, which couples the MathML in an item's metadata
 * with the SVG that is drawn for it. Creating an item runs from typeset markup to an SVG item and
 * on to its frame; later calls replace that SVG, or write it anew from the stored MathML.
 * Operations that report failure do so by an ErrorCode, a bool or an invalid UIDRef, so the test
 * at the call depends on the operation.
 */
#pragma once

#include "components/pageitems/svg/MathML/IMathMLUtils.h"
#include "sdk/objects/CXoUnknown.h"

/// The operations that make and resize items are in MathMLUtilsItems.cpp.
class MathMLUtils final : public CXoUnknown<IMathMLUtils> {
public:
    using CXoUnknown::CXoUnknown;

    bool IsMathMLSupported() const override { return true; }
    bool ApplyMathMLData(const UIDRef& item, const XoString& mathML, bool isMath) override;
    // Clearing is applying empty markup with isMath false, so a change to ApplyMathMLData changes
    // clearing as well.
    bool ClearMathMLData(const UIDRef& item) override { return ApplyMathMLData(item, {}, false); }
    bool GetMathMLOfItem(const UIDRef& item, XoString* mathML) const override;
    bool SetMathMLOfItem(const UIDRef& item, const XoString& mathML) override;
    bool IsMathItem(const UIDRef& item) const override;
    UIDRef CreateMathItem(const XoString& mathML, IDataBase* database, const MathItemPlace& place) override;
    void HandleItemEvent(const UIDRef& item, const std::string& json) override;
    XoRect GetSVGDocBounds(const std::string& svg) const override;
    void HandleWebViewEvent(const std::string& json) override;
    void DrawSVGString(IGraphicsPort* port, const std::string& svg, XoReal scale) const override;
    void RefreshStoredSVG(const UIDRef& item) override;
    // The stream is rewound and checked for being importable, no more; the new item gets its
    // content from a later AddSVGDataToItem, as in CreateMathItem.
    ErrorCode ImportSVGStream(IXoStream* stream, IDataBase* database, UIDRef* item) override;
    ErrorCode AddSVGDataToItem(const UIDRef& item, const std::string& svg, const XoRect& bounds) override;
    bool GetMathSize(const std::string& mathML, MathLength* size, bool* parseFailed) const override;
    bool GetMathColor(const std::string& mathML, std::string* color, bool* parseFailed) const override;
    XoReal ConvertToPoints(XoReal value, const std::string& unit) const override;
    MathColor ParseCSSColor(const std::string& color) const override;
    ErrorCode RerenderMathItem(const XoString& mathML, const UIDRef& item) override;
    void LogUsageEvent(PWSDMEvent event) override;
    void SetProxyFromSVG(const UIDRef& item, const std::string& svg) override;
    SplitMathLength ParseLengthValue(const std::string& text) const override;
    // Needs an existing frame and runs no typesetting, unlike CreateMathItem, so the MathML is
    // stored before there is an SVG made from it.
    UIDRef CreateMathItemInFrame(const XoString& mathML, IDataBase* database, const UIDRef& frame) override;
    // Leaves the frame's size alone and fits the item to it, where RerenderMathItem sizes both by
    // the new SVG.
    ErrorCode ReplaceItemSVG(const UIDRef& item, const std::string& svg, const XoRect& bounds) override;
    void SetSVGRootSize(std::string* svg, const XoRect& bounds) const override;
    void PrepareMathMLForExport(XoString* mathML) const override;
    void FlattenNestedMrows(tinyxml2::XMLElement* element) const override;
    ErrorCode CreateOrFitMathFrame(const UIDRef& item, const MathItemPlace& place) override;
    void AddInvalCookie(IDataBase* database, InvalHandlerID handler, MathMLSavedState state) override;
    int32_t ForwardToCanvasUtility(int32_t key) override;
    bool HasMathPlaceholder(const std::string& mathML) const override;
};
