#pragma once

#include "sdk/links/ILink.h"

/// Questions about the first link of a page item.
class ILinkUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ILINKUTILS;

    /// None for an item without a link.
    virtual UID FindLink(const UIDRef& item) const = 0;
    /// False for an item without a link.
    virtual bool IsLinkMissingOrModified(const UIDRef& item) const = 0;
    virtual std::optional<PWFile> GetLinkedFile(const UIDRef& item) const = 0;
    /// The file of a link, which may be a child link.
    virtual std::optional<PWFile> GetFileOfLink(const UIDRef& link) const = 0;
    /// Null without a link, or when its file cannot be opened.
    virtual InterfacePtr<IXoStream> CreateLinkedFileStream(const UIDRef& item) const = 0;
    /// The XMP packet near the start of a file, when there is one.
    virtual std::optional<std::string> ReadXMPPacket(const PWFile& file) const = 0;
};
