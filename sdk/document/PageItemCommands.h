// The data of the commands that make and change page items. Run one with `CmdUtils::ProcessCommand<Data>(boss, items,
// value)`.
#pragma once

#include "sdk/commands/CmdUtils.h"
#include "sdk/document/IHierarchy.h"
#include "sdk/document/PageItemData.h"

struct NewPageItem {
    IDataBase* database = nullptr;
    ClassID boss;
    /// The item's inner bounds; a path item starts as this rectangle.
    std::optional<XoRect> bounds;
    /// Says that the document blends in CMYK. The stand-in decides this when it draws.
    bool blendsInCMYK = false;
};

/// `kNewPageItemCmdBoss`: the new item, which is in nothing, becomes the item list.
using INewPageItemCmdData = IData<NewPageItem, IID_INEWPAGEITEMCMDDATA.value>;

/// Runs `kNewPageItemCmdBoss`; without a UID on failure.
UIDRef CreatePageItem(const NewPageItem& item);
/// The value of `NewPageItem::blendsInCMYK` for a placed graphic of that document.
bool DocumentBlendsInCMYK(IDataBase* database);

struct HierarchyPlace {
    UID parent;
    int32_t position = IHierarchy::kAtTheEnd;
};

/// `kAddToHierarchyCmdBoss`.
using IHierarchyCmdData = IData<HierarchyPlace, IID_IHIERARCHYCMDDATA.value>;

/// `kTransformItemsCmdBoss`: applied after each item's own matrix.
using ITransformCmdData = IData<XoMatrix, IID_ITRANSFORMCMDDATA.value>;

struct FramePlace {
    /// None leaves the frames in nothing.
    UID parent;
    XoPoint topLeft;
};

/// `kFrameItemsCmdBoss` puts each item into a new frame of its size; the frames become the item list.
using IFrameItemsCmdData = IData<FramePlace, IID_IFRAMEITEMSCMDDATA.value>;

/// `kSetDisplayOverrideCmdBoss`.
using IDisplayOverrideCmdData = IData<DisplayOverride, IID_IDISPLAYOVERRIDECMDDATA.value>;

/// `kSetMetaDataCmdBoss`: an XMP packet.
using IMetaDataCmdData = IData<std::string, IID_IMETADATACMDDATA.value>;

/// Gives an item the XMP packet of its file by command, when the file has one. False when nothing was attached.
bool AttachFileMetaData(const UIDRef& item, const PWFile& file);

class IFrameCreationUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IFRAMECREATIONUTILS;

    /// Makes an unpainted rectangular frame by command, in `parent` when that has a UID. Without a UID on failure.
    virtual UIDRef CreateRectangleFrame(const UIDRef& parent, const XoRect& bounds) = 0;
    /// Replaces a path by that rectangle.
    virtual void MakeRectanglePath(class IPathGeometry* path, const XoRect& bounds) = 0;
};

/// Takes the items out of their parents and deletes them, each child through its own delete command.
class DeletePageItemCmd : public Command {
public:
    using Command::Command;

protected:
    void Do() override;
    void DoNotify() override;
    XoString CreateName() override { return "Delete"; }
};

/// Tells the subject of the command's document that the command has changed it.
void NotifyDocument(ICommand* command, XoIID protocol);
