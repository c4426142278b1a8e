// What the host keeps on a placed page, and the commands that change it.
#include "sdk/sources/PlacedContent.h"

#include "host/core/BossTable.h"
#include "host/core/DataImplementations.h"
#include "host/graphics/EngineObject.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/images/ImagesID.h"
#include "sdk/links/LinkID.h"
#include "sdk/session/ISession.h"
#include "sdk/sources/LayerOptions.h"
#include "sdk/sources/PageUsage.h"
#include "sdk/swatches/IInkResources.h"

#include <algorithm>

namespace {

/// The spot swatches that a placed page prints with. They are known by name, which holds in any document that the
/// item is copied to.
using IPlacedSpots = IData<std::vector<XoString>, IID_IPLACEDSPOTS.value>;

// Gives the items in the list the value held by the command's own data. The two types may differ,
// so that command data can be kept apart from the item's, but the value of CommandData must fit
// ItemData.
template <class CommandData, class ItemData>
class SetPlacedDataCmd final : public Command {
public:
    using Command::Command;

    void Do() override
    {
        for (int32_t index = 0; index < fItemList.Length(); ++index) {
            // Stops at the first item that does not take the data; those before it have already
            // been changed when the error is set.
            if (!SetData<ItemData>(fItemList.GetRef(index), GetData<CommandData>(this)))
                return ErrorUtils::XoSetGlobalErrorCode(kFailure);
        }
    }
    void DoNotify() override { NotifyDocument(this, kPageItemProtocol); }
};

class AddPlacedSpotCmd final : public Command {
public:
    using Command::Command;

    void Do() override
    {
        const PlacedSpot added = GetData<IPlacedSpotCmdData>(this);
        // The swatch is made once in the target, before the items are changed; when it is not
        // asked for, the items still get the name.
        if (added.addsSwatch)
            UtilsBoss::QueryUtils<ISwatchUtils>()->FindOrAddSpot(GetTarget(), added.spot.name, added.spot.color);
        for (int32_t index = 0; index < fItemList.Length(); ++index) {
            std::vector<XoString> names = GetData<IPlacedSpots>(fItemList.GetRef(index));
            // Keeps names distinct: adding a spot the item already has leaves its list as it was.
            // PlacedInkResources passes the names on without a check of its own.
            if (std::find(names.begin(), names.end(), added.spot.name) == names.end())
                names.push_back(added.spot.name);
            SetData<IPlacedSpots>(fItemList.GetRef(index), names);
        }
    }
};

class PlacedInkResources final : public CXoUnknown<IInkResources> {
public:
    using CXoUnknown::CXoUnknown;

    void CollectInkResources(InkCollector& collector) override
    {
        // A mask in which the bit for an ink is 1 shifted by its InkCollector value: (1 << kCyan)
        // | (1 << kBlack) reports cyan and black, 0 no process ink.
        const int32_t plates = GetData<IPlacedContent>(this).processPlates;
        for (const auto ink :
             {InkCollector::kCyan, InkCollector::kMagenta, InkCollector::kYellow, InkCollector::kBlack}) {
            if (plates & (1 << ink))
                collector.AddProcessInk(ink);
        }
        for (const XoString& name : GetData<IPlacedSpots>(this))
            collector.AddSpotInk(name);
    }
};

class PlacedSwatchReferences final : public CXoUnknown<ISwatchReferenceData> {
public:
    using CXoUnknown::CXoUnknown;

    void GetSwatchReferences(UIDList& swatches) override
    {
        for (const XoString& name : GetData<IPlacedSpots>(this)) {
            // Looked up afresh at each call. A name without a swatch in this document is left out,
            // and a swatch already in the caller's list is not added twice.
            const UID swatch = UtilsBoss::QueryUtils<ISwatchUtils>()->FindSwatch(GetDataBase(this), name);
            if (swatch && !swatches.Contains(swatch))
                swatches.Append(swatch);
        }
    }
};

class BlendingSpace final : public TransientData<IBlendingSpace> {
public:
    using TransientData::TransientData;

    // fValue is the bare handle; fHeld keeps a reference to the same object, so that the space
    // lives as long as it is set here.
    void Set(const NEXContainerHandle& space) override { fHeld = fValue = space; }

private:
    Ref<EngineObject> fHeld;
};

using SetLayerOptionsCmd = SetPlacedDataCmd<ILayerOptions, ILayerOptions>;
using SetPlacedContentCmd = SetPlacedDataCmd<IPlacedContentCmdData, IPlacedContent>;
using LayerOptionsData = PersistentData<ILayerOptions>;
using PlacedContentData = PersistentData<IPlacedContent>;
using PlacedSpots = PersistentData<IPlacedSpots>;
using SourceLink = PersistentData<ISourceLink>;
using PlacedContentCmdData = TransientData<IPlacedContentCmdData>;
using PlacedSpotCmdData = TransientData<IPlacedSpotCmdData>;

HOST_IMPLEMENTATION(SetLayerOptionsCmd);
HOST_IMPLEMENTATION(SetPlacedContentCmd);
HOST_IMPLEMENTATION(AddPlacedSpotCmd);
HOST_IMPLEMENTATION(PlacedInkResources);
HOST_IMPLEMENTATION(PlacedSwatchReferences);
HOST_IMPLEMENTATION(BlendingSpace);
HOST_IMPLEMENTATION(LayerOptionsData);
HOST_IMPLEMENTATION(PlacedContentData);
HOST_IMPLEMENTATION(PlacedSpots);
HOST_IMPLEMENTATION(SourceLink);
HOST_IMPLEMENTATION(PlacedContentCmdData);
HOST_IMPLEMENTATION(PlacedSpotCmdData);

// The spot names are data of their own beside the placed content, so SetPlacedContentCmd leaves
// them alone. LayerOptionsData serves three holders: the item, the command that sets it and the
// session workspace.
const BossTable kBosses{
    Boss(kPlacedContentItemBoss, kGraphicItemBoss,
         {{IID_ILAYEROPTIONS, Host("LayerOptionsData")},
          {IID_IPLACEDCONTENT, Host("PlacedContentData")},
          {IID_IBLENDINGSPACE, Host("BlendingSpace")},
          {IID_IPLACEDSPOTS, Host("PlacedSpots")},
          {IID_IINKRESOURCES, Host("PlacedInkResources")},
          {IID_ISWATCHREFERENCEDATA, Host("PlacedSwatchReferences")}}),
    CommandBoss(kSetLayerOptionsCmdBoss, Host("SetLayerOptionsCmd"), {IID_ILAYEROPTIONS, Host("LayerOptionsData")}),
    CommandBoss(kSetPlacedContentCmdBoss, Host("SetPlacedContentCmd"),
                {IID_IPLACEDCONTENTCMDDATA, Host("PlacedContentCmdData")}),
    CommandBoss(kAddPlacedSpotCmdBoss, Host("AddPlacedSpotCmd"), {IID_IPLACEDSPOTCMDDATA, Host("PlacedSpotCmdData")}),
    AddTo(kLinkBoss, {{IID_ISOURCELINK, Host("SourceLink")}, {IID_IIMAGEATTRIBUTES, Host("ImageAttributes")}}),
    AddTo(kSessionWorkspaceBoss, {{IID_ILAYEROPTIONS, Host("LayerOptionsData")}}),
};

} // namespace

void PlacedContent::ReadWrite(IXoStream* stream)
{
    // Reading and writing share this order, so a field moved, added or removed changes how data
    // already stored is read. processPlates is the mask that PlacedInkResources tests.
    stream->XferAll(pageIndex, hasOverprint, hasGradient, hasGradientMesh, processPlates, hasTransparency,
                    hasNonInkPreservingBlendModes);
}
