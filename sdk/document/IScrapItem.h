#pragma once

#include "sdk/commands/CmdUtils.h"
#include "sdk/document/DocumentID.h"

struct CopyTarget {
    IDataBase* database = nullptr;
    /// None leaves the copy in nothing.
    UID parent;
    /// Moves the copy in its parent.
    std::optional<XoPoint> offset;
};

/// `kCopyPageItemCmdBoss`: the copies become the item list.
using ICopyCmdData = IData<CopyTarget, IID_ICOPYCMDDATA.value>;

/// Hands out the commands that delete and copy an item. A null command is a refusal.
class IScrapItem : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISCRAPITEM;

    virtual InterfacePtr<ICommand> GetDeleteCmd() = 0;
    /// With `withRegistered`, the items that are registered with this one are copied too.
    virtual InterfacePtr<ICommand> GetCopyCmd(const CopyTarget& target, bool withRegistered) = 0;
    /// The command behind `GetCopyCmd`, once the copy is allowed.
    virtual InterfacePtr<ICommand> GetItemCopyCmd(const CopyTarget& target, bool withRegistered) = 0;
    /// Names an item that is copied along with this one.
    virtual void RegisterScrapItem(UID item) = 0;
};

class PageItemScrap : public CXoUnknown<IScrapItem> {
public:
    using CXoUnknown::CXoUnknown;

    InterfacePtr<ICommand> GetDeleteCmd() override;
    /// Refuses when one of the item's children does.
    InterfacePtr<ICommand> GetCopyCmd(const CopyTarget& target, bool withRegistered) override;
    /// Copies the item alone.
    InterfacePtr<ICommand> GetItemCopyCmd(const CopyTarget& target, bool withRegistered) override;
    void RegisterScrapItem(UID item) override;
    void ReadWrite(IXoStream* stream);

protected:
    const std::vector<UID>& GetRegisteredItems() const { return fRegistered; }

private:
    std::vector<UID> fRegistered;
};
