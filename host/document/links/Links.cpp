// host/document/links keeps the links of page items and follows their files.
#include "host/core/DataBase.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/document/DocumentID.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/objects/ISubject.h"
#include "sdk/session/ISession.h"
#include "sdk/sources/PageUsage.h"
#include "sdk/streams/StreamUtil.h"

#include <algorithm>

namespace {

std::optional<PWFile> FileOf(const ILinkResource* resource)
{
    return resource ? UtilsBoss::QueryUtils<IURIUtils>()->URIToFile(resource->GetURI()) : std::nullopt;
}

UID ObjectOfLink(const UIDRef& link)
{
    return InterfacePtr<ILink>(link)->GetObject();
}

UID ParentOfLink(const UIDRef& link)
{
    return InterfacePtr<ILink>(link)->GetParentLink();
}

// What an object and a link promise of the links that they own, and a link and a placed graphic of what else they
// own. A link names the object that it is of, and a nested link the link that it is nested in.
constexpr ClassID kLinkClasses[] = {kLinkBoss}, kResourceClasses[] = {kLinkResourceBoss},
                  kStreamClasses[] = {kStreamObjectBoss};
constexpr ReferencePromise kLinkPromise{.classes = kLinkClasses, .holderNamedBy = ObjectOfLink},
    kChildLinkPromise{.classes = kLinkClasses, .holderNamedBy = ParentOfLink}, kResourcePromise{kResourceClasses},
    kStreamPromise{kStreamClasses};

void XferLinks(IXoStream* stream, std::vector<UID>& links, const ReferencePromise& promise)
{
    stream->XferList(links, [stream, &promise](UID& uid) { stream->XferObject(uid, promise); });
}

class Link final : public CXoUnknown<ILink> {
public:
    using CXoUnknown::CXoUnknown;

    void Start(Type type, uint32_t client, UID object, UID resource)
    {
        fType = type;
        fClient = client;
        fObject = object;
        fResource = resource;
    }

    Type GetType() const override { return fType; }
    uint32_t GetClient() const override { return fClient; }
    UID GetObject() const override { return fObject; }
    UID GetResource() const override { return fResource; }
    UID GetParentLink() const override { return fParent; }
    const std::vector<UID>& GetChildLinks() const override { return fChildren; }
    bool IsShown() const override { return fShown; }
    void SetShown(bool shown) override { SetIfChanged(fShown, shown); }

    Status GetStatus() const override
    {
        const Status own = GetFileStatus();
        return own == kUpToDate && HasModifiedNestedLink() ? kModified : own;
    }

    void AddChildLinks(const UIDList& children) override
    {
        for (const UID uid : children) {
            const InterfacePtr<ILink> link(GetDataBase(this), uid);
            if (auto* child = static_cast<Link*>(link.get())) {
                child->SetIfChanged(child->fParent, GetUID(this));
                PreDirty();
                fChildren.push_back(uid);
            }
        }
    }

    void ReadWrite(IXoStream* stream)
    {
        stream->XferAll(fType, fClient, fShown, fObject, fParent);
        stream->XferObject(fResource, kResourcePromise);
        XferLinks(stream, fChildren, kChildLinkPromise);
    }

private:
    Status GetFileStatus() const
    {
        const InterfacePtr<ILinkResource> resource(GetDataBase(this), fResource);
        if (resource && resource->GetState() == ILinkResource::kEmbedded)
            return kUpToDate;
        const std::optional<FileStamp> stamp = FileUtils::GetStamp(FileOf(resource).value_or(PWFile()));
        return !stamp ? kMissing : *stamp == resource->GetStamp() ? kUpToDate : kModified;
    }

    bool HasModifiedNestedLink() const
    {
        return std::any_of(fChildren.begin(), fChildren.end(), [this](UID uid) {
            const InterfacePtr<ILink> child(GetDataBase(this), uid);
            return GetData<ISourceLink>(child) != 0 && static_cast<Link*>(child.get())->GetFileStatus() == kModified;
        });
    }

    Type fType = kImport;
    uint32_t fClient = 0;
    bool fShown = true;
    UID fObject;
    UID fParent;
    UID fResource;
    std::vector<UID> fChildren;
};

class LinkObject final : public CXoUnknown<ILinkObject> {
public:
    using CXoUnknown::CXoUnknown;

    const std::vector<UID>& GetLinks() const override { return fLinks; }
    std::vector<UID>& Edit()
    {
        PreDirty();
        return fLinks;
    }
    void ReadWrite(IXoStream* stream) { XferLinks(stream, fLinks, kLinkPromise); }

private:
    std::vector<UID> fLinks;
};

class LinkManager final : public CXoUnknown<ILinkManager> {
public:
    using CXoUnknown::CXoUnknown;

    InterfacePtr<ILink> QueryLink(UID link) const override { return {GetDataBase(this), link}; }

    UIDList GetLinksOfObject(UID uid) const override
    {
        const InterfacePtr<ILinkObject> object(GetDataBase(this), uid);
        return UIDList(GetDataBase(this), object ? object->GetLinks() : std::vector<UID>());
    }

    UIDList GetLinksOfResource(UID resource) const override
    {
        return LinksWhere([resource](const ILink* link) { return link->GetResource() == resource; });
    }

    UIDList FindLinks(const LinkQuery& query) const override
    {
        return LinksWhere(
            [&](const ILink* link) { return link->GetType() == query.type && link->GetClient() == query.client; });
    }

private:
    template <class Test>
    UIDList LinksWhere(Test test) const
    {
        const std::lock_guard lock(ObjectModelMutex());
        UIDList links(GetDataBase(this));
        for (const auto& [uid, object] : static_cast<DataBase*>(links.GetDataBase())->GetObjects())
            if (object->GetClass() == kLinkBoss && test(InterfacePtr<ILink>(object)))
                links.Append(uid);
        return links;
    }
};

class LinkFacade final : public CXoUnknown<ILinkFacade> {
public:
    using CXoUnknown::CXoUnknown;

    UID CreateLink(ILink::Type type, uint32_t client, UID object, const URI& uri) override
    {
        IDataBase* database = GetDataBase(this);
        const InterfacePtr<ILinkObject> owner(database, object);
        if (!uri.VerifyURI() || (!owner && type != ILink::kChild))
            return kInvalidUID;
        const ScopedSequence sequence("Link");
        const auto resource = CreateObject<ILinkResource>(database, kLinkResourceBoss);
        resource->SetURI(uri);
        const auto link = CreateObject<ILink>(database, kLinkBoss);
        static_cast<Link*>(link.get())->Start(type, client, object, GetUID(resource));
        if (owner)
            static_cast<LinkObject*>(owner.get())->Edit().push_back(GetUID(link));
        return GetUID(link);
    }

    ErrorCode DeleteLinksOf(const UIDList& objects) override
    {
        const ScopedSequence sequence("Unlink");
        for (const UID uid : objects)
            if (const InterfacePtr<ILinkObject> owner{GetDataBase(this), uid})
                for (const UID link : std::exchange(static_cast<LinkObject*>(owner.get())->Edit(), {}))
                    if (FollowReference(GetUIDRef(owner), link, kLinkPromise))
                        GetDataBase(this)->DeleteObject(link);
        return ErrorUtils::XoGetGlobalErrorCode();
    }

    bool CanEmbed(UID link) const override
    {
        const InterfacePtr<ILinkResource> resource = ResourceOf(link);
        return resource && resource->CanCreateStream() && StoreOf(link);
    }

    ErrorCode Embed(UID link) override
    {
        const ScopedSequence sequence("Embed");
        const InterfacePtr<IXoStream> stream = CanEmbed(link) ? ResourceOf(link)->CreateReadStream() : nullptr;
        if (!stream || !StoreOf(link)->Store(stream))
            return ErrorUtils::SetFirstError(kFailure);
        ResourceOf(link)->MarkEmbedded();
        return kSuccess;
    }

    void MarkUpToDate(UID link) override
    {
        const InterfacePtr<ILinkResource> resource = ResourceOf(link);
        if (!resource)
            return;
        const ScopedSequence sequence("Update Link");
        resource->SetURI(resource->GetURI());
        const auto changed = std::make_shared<ListLazyNotificationData<UID>>();
        changed->elements.push_back(GetUID(resource));
        InterfacePtr<ISubject>(this)->Change(kLinkResourceBoss, IID_ILINKRESOURCE, nullptr, changed);
    }

private:
    InterfacePtr<ILinkResource> ResourceOf(UID uid) const
    {
        const InterfacePtr<ILink> link(GetDataBase(this), uid);
        return {GetDataBase(this), link ? link->GetResource() : kInvalidUID};
    }

    InterfacePtr<IStoredGraphicData> StoreOf(UID link) const
    {
        return {GetDataBase(this), InterfacePtr<ILink>(GetDataBase(this), link)->GetObject()};
    }
};

class LinkUtils final : public CXoUnknown<ILinkUtils> {
public:
    using CXoUnknown::CXoUnknown;

    UID FindLink(const UIDRef& item) const override
    {
        const InterfacePtr<ILinkObject> object(item);
        return object && !object->GetLinks().empty() ? object->GetLinks().front() : kInvalidUID;
    }

    bool IsLinkMissingOrModified(const UIDRef& item) const override
    {
        const InterfacePtr<ILink> link(item.Sibling(FindLink(item)));
        return link && link->GetStatus() != ILink::kUpToDate;
    }

    std::optional<PWFile> GetLinkedFile(const UIDRef& item) const override
    {
        return GetFileOfLink(item.Sibling(FindLink(item)));
    }

    std::optional<PWFile> GetFileOfLink(const UIDRef& link) const override { return FileOf(ResourceOf(link)); }

    InterfacePtr<IXoStream> CreateLinkedFileStream(const UIDRef& item) const override
    {
        const InterfacePtr<ILinkResource> resource = ResourceOf(item.Sibling(FindLink(item)));
        return resource ? resource->CreateReadStream() : nullptr;
    }

    std::optional<std::string> ReadXMPPacket(const PWFile& file) const override
    {
        constexpr int64_t kSearched = 1 << 20;
        const InterfacePtr<IXoStream> stream = StreamUtil::CreateFileStreamRead(file);
        const std::string head = stream ? stream->ReadBytes(kSearched) : "";
        const size_t start = head.find("<?xpacket begin="), end = head.find("?>", head.find("<?xpacket end=", start));
        return end == std::string::npos ? std::nullopt : std::optional(head.substr(start, end + 2 - start));
    }

private:
    static InterfacePtr<ILinkResource> ResourceOf(const UIDRef& ref)
    {
        const InterfacePtr<ILink> link(ref);
        return {ref.GetDataBase(), link ? link->GetResource() : kInvalidUID};
    }
};

class StoredGraphicData final : public CXoUnknown<IStoredGraphicData> {
public:
    using CXoUnknown::CXoUnknown;

    UID GetStoredUID() const override { return FollowReference(GetUIDRef(this), fStored, kStreamPromise).GetUID(); }

    bool Store(IXoStream* stream) override
    {
        Remove();
        SetIfChanged(fStored, GetDataBase(this)->NewUID(kStreamObjectBoss));
        return StreamUtil::CopyStream(stream, StreamUtil::CreateDBStreamWrite(GetDataBase(this), fStored));
    }

    /// Deletes the stored data, and forgets a reference to anything else without deleting that.
    void Remove() override
    {
        GetDataBase(this)->DeleteUID(GetStoredUID());
        SetIfChanged(fStored, kInvalidUID);
    }

    void ReadWrite(IXoStream* stream) { stream->XferObject(fStored, kStreamPromise); }

private:
    UID fStored;
};

class RemoveStoredDataCmd final : public Command {
public:
    using Command::Command;

    void Do() override
    {
        for (const UID uid : fItemList)
            if (const InterfacePtr<IStoredGraphicData> data{fItemList.GetDataBase(), uid})
                data->Remove();
    }
};

HOST_IMPLEMENTATION(Link);
HOST_IMPLEMENTATION(LinkObject);
HOST_IMPLEMENTATION(LinkManager);
HOST_IMPLEMENTATION(LinkFacade);
HOST_IMPLEMENTATION(LinkUtils);
HOST_IMPLEMENTATION(StoredGraphicData);
HOST_IMPLEMENTATION(RemoveStoredDataCmd);

const BossTable kBosses{
    Boss(kLinkBoss, {{IID_ILINK, Host("Link")}}),
    Boss(kRemoveStoredDataCmdBoss, {{IID_ICOMMAND, Host("RemoveStoredDataCmd")}}),
    AddTo(kPageItemBoss, {{IID_ILINKOBJECT, Host("LinkObject")}}),
    AddTo(kGraphicItemBoss, {{IID_ISTOREDGRAPHICDATA, Host("StoredGraphicData")}}),
    AddTo(kDocumentBoss, {{IID_ILINKMANAGER, Host("LinkManager")}, {IID_ILINKFACADE, Host("LinkFacade")}}),
    AddTo(kUtilsBoss, {{IID_ILINKUTILS, Host("LinkUtils")}}),
};

} // namespace
