#include "host/core/DataImplementations.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IScrapItem.h"
#include "sdk/document/IVisitorHelper.h"
#include "sdk/document/PageItemData.h"

namespace {

class MetaData final : public CXoUnknown<IMetaData> {
public:
    using CXoUnknown::CXoUnknown;

    const std::string& GetPacket() const override { return fPacket; }
    void SetPacket(const std::string& packet) override { SetIfChanged(fPacket, packet); }

    void RemoveProperty(std::string_view prefix, std::string_view name) override
    {
        const std::string tag = std::string(prefix) + ":" + std::string(name), closing = "</" + tag + ">";
        const size_t start = fPacket.find("<" + tag), end = fPacket.find(closing, start);
        if (end != std::string::npos)
            SetPacket(fPacket.substr(0, start) + fPacket.substr(end + closing.size()));
    }

    void ReadWrite(IXoStream* stream) { stream->XferString(fPacket); }

private:
    std::string fPacket;
};

using MetaDataRef = OwnedObjectData<IMetaDataRef>;
using InnerMatrix = PersistentData<IInnerMatrix>;
using GraphicBoundsData = PersistentData<IGraphicBoundsData>;
using ItemLayer = PersistentData<IItemLayer>;
using FrameFlag = PersistentData<IFrameFlag>;
using ContentHandler = PersistentData<IContentHandler>;
using DeletionLock = PersistentData<IDeletionLock>;
using DisplayOverrideData = PersistentData<IDisplayOverride>;
using GraphicStyleData = PersistentData<IGraphicStyle>;

HOST_IMPLEMENTATION(MetaData);
HOST_IMPLEMENTATION(MetaDataRef);
HOST_IMPLEMENTATION(InnerMatrix);
HOST_IMPLEMENTATION(GraphicBoundsData);
HOST_IMPLEMENTATION(ItemLayer);
HOST_IMPLEMENTATION(FrameFlag);
HOST_IMPLEMENTATION(ContentHandler);
HOST_IMPLEMENTATION(DeletionLock);
HOST_IMPLEMENTATION(DisplayOverrideData);
HOST_IMPLEMENTATION(GraphicStyleData);
HOST_IMPLEMENTATION(PageItemScrap);
HOST_IMPLEMENTATION(HierarchyVisitorHelperImpl);
HOST_IMPLEMENTATION(CPageItemName);

const BossTable kBosses{
    Boss(kPageBoss, {{IID_IHIERARCHY, Host("Hierarchy")}, {IID_IGEOMETRY, Host("PageGeometry")}}),
    Boss(kPageItemBoss, {{IID_IHIERARCHY, Host("Hierarchy")},
                         {IID_IGEOMETRY, Host("GroupGeometry")},
                         {IID_IINNERMATRIX, Host("InnerMatrix")},
                         {IID_IITEMLAYER, Host("ItemLayer")},
                         {IID_ICONTENTHANDLER, Host("ContentHandler")},
                         {IID_IDELETIONLOCK, Host("DeletionLock")},
                         {IID_IGRAPHICSTYLE, Host("GraphicStyleData")},
                         {IID_ISCRAPITEM, Host("PageItemScrap")},
                         {IID_IVISITORHELPER, Host("HierarchyVisitorHelperImpl")},
                         {IID_IPAGEITEMNAME, Host("CPageItemName")}}),
    Boss(kGroupItemBoss, kPageItemBoss, {}),
    Boss(kSplineItemBoss, kPageItemBoss,
         {{IID_IGEOMETRY, Host("SplineGeometry")},
          {IID_IPATHGEOMETRY, Host("PathGeometry")},
          {IID_IFRAMEFLAG, Host("FrameFlag")}}),
    Boss(kGraphicItemBoss, kPageItemBoss,
         {{IID_IGEOMETRY, Host("GraphicGeometry")},
          {IID_IGRAPHICBOUNDSDATA, Host("GraphicBoundsData")},
          {IID_IPATHGEOMETRY, Host("PathGeometry")},
          {IID_IDISPLAYOVERRIDE, Host("DisplayOverrideData")},
          {IID_IMETADATAREF, Host("MetaDataRef")}}),
    Boss(kMetaDataBoss, {{IID_IMETADATA, Host("MetaData")}}),
};

} // namespace
