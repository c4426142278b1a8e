#pragma once

#include "sdk/links/ILink.h"

/// The links of the graphics on a source page, on their way into the document that the page is placed in.
class NestedLinks {
public:
    NestedLinks(IDataBase* source, IDataBase* target) : fSource(source), fTarget(target) {}

    /// Notes the file of an item of the source, and the files nested in that; an embedded file is passed over with
    /// all that it holds. False when one of them is the target document.
    bool AddItem(UID item);

    /// Makes a child of `parent` for each link that was noted.
    ErrorCode CopyAsChildrenOf(ILink* parent) const;

private:
    struct NestedLinkRecord {
        URI uri;
        UID link;
        /// None for a link that is itself nested.
        UID object;
        int32_t flags = 0;
    };

    bool CheckLinkedResource(const ILink* link);
    bool IsTarget(const URI& uri) const;
    UID CopyLink(const NestedLinkRecord& record) const;
    void CopyImageAttributes(const NestedLinkRecord& record, const UIDRef& copy) const;

    IDataBase* fSource;
    IDataBase* fTarget;
    std::vector<NestedLinkRecord> fRecords;
};
