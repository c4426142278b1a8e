#pragma once

#include "sdk/document/IHierarchy.h"
#include "sdk/script/IScriptRequestData.h"

class IPageItemScriptUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IPAGEITEMSCRIPTUTILS;

    /// The collection of the children of a page or an item that are of the request's desired type. A negative `n`
    /// counts from the end.
    virtual int32_t GetNumObjects(const IScriptRequestData* request, IScript* parent) const = 0;
    virtual ErrorCode AppendNthObject(const IScriptRequestData* request, IScript* parent, int32_t n,
                                      ScriptList& objects) const = 0;
    virtual ErrorCode AppendAllObjects(const IScriptRequestData* request, IScript* parent,
                                       ScriptList& objects) const = 0;

    /// Reads a list of two coordinates on a page.
    virtual ErrorCode GetPoint(const ScriptData& value, XoPoint* point) const = 0;
    /// Whether the item lies on a locked layer, so that scripts may not change it.
    virtual bool IsLocked(const IScript* item) const = 0;
};

class IItemContainerUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IITEMCONTAINERUTILS;

    /// What takes new items on a page; null for anything but a page, and while the layer of new items is locked.
    virtual InterfacePtr<IHierarchy> QueryContainer(IHierarchy* page) const = 0;
};

class IScriptFrameUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISCRIPTFRAMEUTILS;

    /// Makes an empty frame in `container`, at the request's `kPositionArgument` or else at the top left, and appends
    /// it to `frames`.
    virtual ErrorCode CreateFrame(IScriptRequestData* request, IHierarchy* container, ScriptList& frames) const = 0;
};
