/*
 * Reads the graphic style of page items and changes it through a command. `Apply` hands a set of
 * optional attributes to the command, whose `Do` merges them into the style of each item by way of
 * `Changed`; attributes that are not set leave the style as it was. A separate cache state
 * remembers the style for which something was last cached and compares it with the present one.
 */
#include "sdk/document/GraphicAttributes.h"

#include "host/core/DataImplementations.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/PageItemCommands.h"

namespace {

GraphicStyle Changed(GraphicStyle style, const GraphicAttributes& change, const XoMatrix& parentToInner)
{
    if (change.fill) {
        style.fillSwatch = change.fill->swatch;
        style.fillTint = change.fill->tint;
        // A placement arrives in the parent's coordinates and is stored in the item's. For an item
        // that its matrix moves by 10, a placement that moves by 30 is stored as a move by 20.
        style.fillPlacement = change.fill->placement * parentToInner;
    }
    if (change.stroke) {
        style.strokeSwatch = change.stroke->swatch;
        style.strokeTint = change.stroke->tint;
        style.strokePlacement = change.stroke->placement * parentToInner;
    }
    style.lineWidth = change.lineWidth.value_or(style.lineWidth);
    style.miterLimit = change.miterLimit.value_or(style.miterLimit);
    style.fillOverprint = change.fillOverprint.value_or(style.fillOverprint);
    style.strokeOverprint = change.strokeOverprint.value_or(style.strokeOverprint);
    style.lineCap = change.lineCap.value_or(style.lineCap);
    style.lineJoin = change.lineJoin.value_or(style.lineJoin);
    style.evenOdd = change.evenOdd.value_or(style.evenOdd);
    // This comes before the dashes are assigned, so dashes given in the same change win over the
    // solid type. Without them the cleared list stays; another stroke type leaves the old dashes
    // alone.
    if (change.strokeType == kSolidStrokeType)
        style.dashes.clear();
    style.dashes = change.dashes.value_or(style.dashes);
    return style;
}

class ApplyGraphicAttributesCmd final : public Command {
public:
    using Command::Command;

    void Do() override
    {
        const GraphicAttributes change = GetData<IGraphicAttributesCmdData>(this);
        for (const UID uid : fItemList) {
            const InterfacePtr<IGraphicStyle> style(fItemList.GetDataBase(), uid);
            // An object without a style fails the command at once, and the items after it are not
            // reached.
            if (!style)
                return ErrorUtils::XoSetGlobalErrorCode(kFailure);
            // The inverse is taken for each item, since each has its own matrix. Items with one
            // parent therefore share one gradient across them, however they are moved or turned.
            style->Set(Changed(style->Get(), change, GetData<IInnerMatrix>(style).Inverse()));
        }
    }
    void DoNotify() override { NotifyDocument(this, kPageItemProtocol); }
    XoString CreateName() override { return "Apply Attributes"; }
};

class GraphicAttributeUtils final : public CXoUnknown<IGraphicAttributeUtils> {
public:
    using CXoUnknown::CXoUnknown;

    GraphicStyle GetStyle(const UIDRef& item) const override { return GetData<IGraphicStyle>(item); }

    ErrorCode Apply(const UIDList& items, const GraphicAttributes& attributes) override
    {
        return CmdUtils::ProcessCommand<IGraphicAttributesCmdData>(kApplyGraphicAttributesCmdBoss, items, attributes);
    }
};

/// Comparing notices an undo as well as a command.
class AttributeCacheState final : public CXoUnknown<IAttributeCacheState> {
public:
    using CXoUnknown::CXoUnknown;

    // Before the first `MarkValid` nothing is held, which equals no style, so the cache counts as
    // invalid. The whole style is compared: a change to any part of it invalidates the cache, and
    // going back to the marked style makes it valid again.
    bool IsValid() const override { return fCached == InterfacePtr<IGraphicStyle>(this)->Get(); }
    void MarkValid() override { fCached = GetData<IGraphicStyle>(this); }

private:
    std::optional<GraphicStyle> fCached;
};

using GraphicAttributesCmdData = TransientData<IGraphicAttributesCmdData>;

HOST_IMPLEMENTATION(ApplyGraphicAttributesCmd);
HOST_IMPLEMENTATION(GraphicAttributesCmdData);
HOST_IMPLEMENTATION(GraphicAttributeUtils);
HOST_IMPLEMENTATION(AttributeCacheState);

const BossTable kBosses{
    CommandBoss(kApplyGraphicAttributesCmdBoss, Host("ApplyGraphicAttributesCmd"),
                {IID_IGRAPHICATTRIBUTESCMDDATA, Host("GraphicAttributesCmdData")}),
    AddTo(kUtilsBoss, {{IID_IGRAPHICATTRIBUTEUTILS, Host("GraphicAttributeUtils")}}),
};

} // namespace
