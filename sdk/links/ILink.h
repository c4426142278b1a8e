// sdk/links ties page items to the files they show. An item owns its links, and a link its resource and its child
// links, so all of them are copied and deleted with the item.
#pragma once

#include "sdk/links/URI.h"
#include "sdk/streams/IXoStream.h"

/// The file behind a link.
class ILinkResource : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ILINKRESOURCE;

    enum State : int32_t { kAvailable = 0, kMissing = 1, kEmbedded = 2 };

    /// The file is looked for first where it lay relative to the document, then where it was.
    virtual URI GetURI() const = 0;
    /// Points the resource at a URI and notes the file's present stamp.
    virtual void SetURI(const URI& uri) = 0;
    virtual State GetState() const = 0;
    virtual void MarkEmbedded() = 0;

    /// The stamp that the file had when it was last read.
    virtual FileStamp GetStamp() const = 0;

    /// The name of the file.
    virtual XoString GetDisplayName() const = 0;
    /// What the file is to the graphic that names it: a plate's name, or the kind of reference.
    virtual XoString GetLabel() const = 0;
    virtual void SetLabel(const XoString& label) = 0;

    virtual bool CanCreateStream() const = 0;
    /// Null when the file cannot be opened.
    virtual InterfacePtr<IXoStream> CreateReadStream() const = 0;
};

class ILink : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ILINK;

    enum Type : int32_t { kImport = 0, kBidirectional = 2, kChild = 3 };
    enum Status : int32_t { kUpToDate = 0, kModified = 1, kMissing = 2 };

    virtual Type GetType() const = 0;
    virtual uint32_t GetClient() const = 0;
    /// The page item; none for a child link.
    virtual UID GetObject() const = 0;
    virtual UID GetResource() const = 0;
    /// Looks at the file now. An embedded resource is always up to date.
    virtual Status GetStatus() const = 0;

    virtual UID GetParentLink() const = 0;
    virtual const std::vector<UID>& GetChildLinks() const = 0;
    virtual void AddChildLinks(const UIDList& children) = 0;

    /// Whether the host lists the link for the user.
    virtual bool IsShown() const = 0;
    virtual void SetShown(bool shown) = 0;
};

/// On an item that can have links.
class ILinkObject : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ILINKOBJECT;

    virtual const std::vector<UID>& GetLinks() const = 0;
};

struct LinkQuery {
    ILink::Type type = ILink::kImport;
    uint32_t client = kPlacingLinkClient;
};

/// On the document: finds links.
class ILinkManager : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ILINKMANAGER;

    /// Null when there is no such link.
    virtual InterfacePtr<ILink> QueryLink(UID link) const = 0;
    /// Empty for an object without links, and for none.
    virtual UIDList GetLinksOfObject(UID object) const = 0;
    virtual UIDList GetLinksOfResource(UID resource) const = 0;
    virtual UIDList FindLinks(const LinkQuery& query) const = 0;
};

/// On the document: changes links. Each operation is one sequence.
class ILinkFacade : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ILINKFACADE;

    /// Links `object` to a URI; a child link has no object. None on failure, which sets no error.
    virtual UID CreateLink(ILink::Type type, uint32_t client, UID object, const URI& uri) = 0;
    virtual ErrorCode DeleteLinksOf(const UIDList& objects) = 0;

    virtual bool CanEmbed(UID link) const = 0;
    /// Copies the linked file into the item's `IStoredGraphicData`.
    virtual ErrorCode Embed(UID link) = 0;

    /// Accepts the link's file as it is now. The document's lazy observers of `IID_ILINKRESOURCE` get the resource in a
    /// `ListLazyNotificationData<UID>`.
    virtual void MarkUpToDate(UID link) = 0;
};

/// On a placed graphic: its data, when the document holds that itself.
class IStoredGraphicData : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISTOREDGRAPHICDATA;

    /// A `kStreamObjectBoss` object, or none.
    virtual UID GetStoredUID() const = 0;
    /// Stores what the stream gives from its position on; false when it cannot be read.
    virtual bool Store(IXoStream* stream) = 0;
    virtual void Remove() = 0;
};
