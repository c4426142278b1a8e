/*
 * Connects the rest of the host to the math panel: it answers what may be edited, hands out the
 * preview widget and turns pasted text into math items.
 */
#include "components/pageitems/svg/MathML/IMathMLScrapData.h"
#include "host/core/BossTable.h"
#include "host/document/Hierarchy.h"
#include "host/script/math/MathPanel.h"
#include "sdk/clipboard/IDataExchangeHandler.h"
#include "sdk/document/IDocument.h"
#include "sdk/math/MathHostServices.h"
#include "sdk/sources/PlacedContent.h"

namespace {

class ItemEditCheck final : public CXoUnknown<IItemEditCheck> {
public:
    using CXoUnknown::CXoUnknown;

    // The layer is looked up only for page items, and a locked layer rules out editing.
    bool CanEdit(const UIDRef& item) const override { return IsPageItem(item) && !GetLayerOf(item).locked; }
    bool IsMathExpression(const UIDRef& item) const override { return QueryMathMLUtils()->IsMathItem(item); }
    bool IsPlacedPage(const UIDRef& item) const override { return InterfacePtr<IPlacedContent>(item) != nullptr; }
};

/// The math panel is the only one.
class WidgetFinder final : public CXoUnknown<IWidgetFinder> {
public:
    using CXoUnknown::CXoUnknown;

    InterfacePtr<IXoUnknown> QueryWidget(WidgetID id) override
    {
        const InterfacePtr<IXoUnknown> widget(id == kMathPanelWidgetID ? MathPanel::Get().GetPreview() : nullptr);
        // Renewed at each query, so a caller that reads the widget's item gets the one that the
        // panel works on now.
        SetData<IUIDRefData>(widget.get(), MathPanel::Get().GetItem());
        return widget;
    }
};

class MathScrapPaster final : public CXoUnknown<IScrapPaster> {
public:
    using CXoUnknown::CXoUnknown;

    /// Any text reaches the scrap, so one without a math tag is left for others.
    UIDRef Paste(const UIDRef& page, const XoPoint& topLeft) override
    {
        // The text is read from this object's own boss, so a boss that uses this paster must also
        // have IMathMLScrapData.
        const std::string text = InterfacePtr<IMathMLScrapData>(this)->GetMathML();
        // The second pattern catches tags with a namespace prefix, such as <m:math>, which the
        // first one misses.
        const bool isMathML = text.find("<math") != std::string::npos || text.find(":math") != std::string::npos;
        // Null tells the caller that nothing was pasted, both for text without a math tag and
        // after a failure in the panel.
        return isMathML ? MathPanel::Get().Paste(text, {page, topLeft}) : UIDRef();
    }
};

HOST_IMPLEMENTATION(ItemEditCheck);
HOST_IMPLEMENTATION(WidgetFinder);
HOST_IMPLEMENTATION(MathScrapPaster);

const BossTable kBosses{
    AddTo(kUtilsBoss, {{IID_IITEMEDITCHECK, Host("ItemEditCheck")}}),
    AddTo(kApplicationBoss, {{IID_IWIDGETFINDER, Host("WidgetFinder")}}),
};

} // namespace
