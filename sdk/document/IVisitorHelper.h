#pragma once

#include "sdk/document/IHierarchy.h"
#include "sdk/objects/CXoUnknown.h"

class IVisitorHelper;

/// Is shown page items, each through the operation for its kind. True means that the item was handled.
class IVisitorHandler {
public:
    virtual ~IVisitorHandler() = default;

    virtual bool VisitPageItem(IVisitorHelper* item) = 0;
    virtual bool VisitEPSTextItem(IVisitorHelper* item) { return VisitPageItem(item); }
    virtual bool VisitEPSItem(IVisitorHelper* item) { return VisitPageItem(item); }
};

class IVisitorHelper : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IVISITORHELPER;

    /// Shows the item to the handler and passes on its answer; false without a handler.
    virtual bool Accept(IVisitorHandler* handler) = 0;
    virtual UIDList CollectChildren() const = 0;
};

class HierarchyVisitorHelperImpl : public CXoUnknown<IVisitorHelper> {
public:
    using CXoUnknown::CXoUnknown;

    bool Accept(IVisitorHandler* handler) override { return handler && handler->VisitPageItem(this); }
    UIDList CollectChildren() const override { return GetChildren(GetUIDRef(this)); }
};

/// Shows the handler each of the items and, when it handles one, all that this holds; parents come first.
void VisitItems(const UIDList& items, IVisitorHandler& handler);
