#include "host/core/BossTable.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/script/IPageItemScriptUtils.h"
#include "sdk/script/IScriptProvider.h"
#include "sdk/script/IScriptUtils.h"

namespace {

constexpr XoRect kNewFrameBounds{0, 0, 144, 144};

InterfacePtr<IPageItemScriptUtils> ItemUtils()
{
    return UtilsBoss::QueryUtils<IPageItemScriptUtils>();
}

class PageItemScriptUtils final : public CXoUnknown<IPageItemScriptUtils> {
public:
    using CXoUnknown::CXoUnknown;

    int32_t GetNumObjects(const IScriptRequestData* request, IScript* parent) const override
    {
        ScriptList all;
        AppendAllObjects(request, parent, all);
        return static_cast<int32_t>(all.size());
    }

    ErrorCode AppendNthObject(const IScriptRequestData* request, IScript* parent, int32_t n,
                              ScriptList& objects) const override
    {
        ScriptList all;
        AppendAllObjects(request, parent, all);
        const int64_t index = n < 0 ? n + std::ssize(all) : n;
        if (index < 0 || index >= std::ssize(all))
            return kFailure;
        objects.push_back(all[index]);
        return kSuccess;
    }

    ErrorCode AppendAllObjects(const IScriptRequestData* request, IScript* parent, ScriptList& objects) const override
    {
        for (const UID child : GetChildren(GetUIDRef(parent))) {
            const InterfacePtr<IScript> object(GetDataBase(parent), child);
            if (object && object->IsObjectType(request->GetDesiredType(), request->GetRequestContext()))
                objects.push_back(object);
        }
        return kSuccess;
    }

    ErrorCode GetPoint(const ScriptData& value, XoPoint* point) const override
    {
        ScriptData::List coordinates;
        XoPoint read;
        if (value.GetList(&coordinates) != kSuccess || coordinates.size() != 2 ||
            coordinates[0].GetUnit(&read.x, ScriptUnit::kHorizontal) != kSuccess ||
            coordinates[1].GetUnit(&read.y, ScriptUnit::kVertical) != kSuccess)
            return kInvalidScriptValueError;
        *point = read;
        return kSuccess;
    }

    bool IsLocked(const IScript* item) const override { return GetUIDRef(item) && GetLayerOf(GetUIDRef(item)).locked; }
};

/// The name is the host's: a rename asks the item first.
ErrorCode AccessName(IScriptRequestData* request, IScript* target)
{
    const InterfacePtr<IPageItemName> name(target);
    if (!name)
        return ScriptErrors()->ReportInvalid(request, kNameProperty, kNotApplicableScriptError);
    if (request->IsPropertyGet()) {
        const XoString given = name->GetPageItemName();
        request->AppendReturnData(target, kNameProperty,
                                  ScriptData().SetXoString(given.IsEmpty() ? name->GetDefaultNameForObject() : given));
        return kSuccess;
    }
    XoString wanted;
    if (request->Extract(kNameProperty, &ScriptData::GetXoString, &wanted) != kSuccess)
        return ScriptErrors()->ReportMissing(request, kNameProperty);
    if (!name->CanBeRenamed())
        return ScriptErrors()->ReportInvalid(request, kNameProperty, kNotRenamableScriptError);
    return CmdUtils::ProcessCommand<IStringData>(kRenamePageItemCmdBoss, GetUIDRef(target), wanted);
}

class PageItemScriptProvider final : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;

    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) override
    {
        return property == kNameProperty ? AccessName(request, target)
                                         : CScriptProvider::AccessProperty(property, request, target);
    }

    int32_t GetNumObjects(const IScriptRequestData* request, IScript* parent) override
    {
        return ItemUtils()->GetNumObjects(request, parent);
    }

    ErrorCode AppendNthObject(const IScriptRequestData* request, IScript* parent, int32_t n,
                              ScriptList& objects) override
    {
        return ItemUtils()->AppendNthObject(request, parent, n, objects);
    }

    ErrorCode AppendAllObjects(const IScriptRequestData* request, IScript* parent, ScriptList& objects) override
    {
        return ItemUtils()->AppendAllObjects(request, parent, objects);
    }
};

/// A page holds its items itself, and new ones lie on the document's first layer.
class ItemContainerUtils final : public CXoUnknown<IItemContainerUtils> {
public:
    using CXoUnknown::CXoUnknown;

    InterfacePtr<IHierarchy> QueryContainer(IHierarchy* page) const override
    {
        if (GetClass(page) != kPageBoss || GetLayerOf(GetUIDRef(page)).locked)
            return nullptr;
        return InterfacePtr<IHierarchy>::Share(page);
    }
};

class ScriptFrameUtils final : public CXoUnknown<IScriptFrameUtils> {
public:
    using CXoUnknown::CXoUnknown;

    ErrorCode CreateFrame(IScriptRequestData* request, IHierarchy* container, ScriptList& frames) const override
    {
        ScriptData position;
        XoPoint topLeft;
        if (request->ExtractRequestData(kPositionArgument, &position) == kSuccess &&
            ItemUtils()->GetPoint(position, &topLeft) != kSuccess)
            return ScriptErrors()->ReportInvalid(request, kPositionArgument);

        const UIDRef frame = UtilsBoss::QueryUtils<IFrameCreationUtils>()->CreateRectangleFrame(
            GetUIDRef(container), kNewFrameBounds.MovedBy(topLeft));
        if (!frame)
            return ErrorUtils::SetFirstError(kFailure);
        frames.emplace_back(frame);
        return kSuccess;
    }
};

HOST_IMPLEMENTATION(PageItemScriptUtils);
HOST_IMPLEMENTATION(PageItemScriptProvider);
HOST_IMPLEMENTATION(ItemContainerUtils);
HOST_IMPLEMENTATION(ScriptFrameUtils);

const BossTable kBosses{
    Boss(kPageItemScriptProviderBoss, {{IID_ISCRIPTPROVIDER, Host("PageItemScriptProvider")}}),
    AddTo(kUtilsBoss, {{IID_IPAGEITEMSCRIPTUTILS, Host("PageItemScriptUtils")},
                       {IID_IITEMCONTAINERUTILS, Host("ItemContainerUtils")},
                       {IID_ISCRIPTFRAMEUTILS, Host("ScriptFrameUtils")}}),
};

} // namespace
