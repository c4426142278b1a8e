#pragma once

#include "sdk/math/MathID.h"
#include "sdk/objects/IXoUnknown.h"

/// On a page item: the classes that take part in its life, each under a set of orders, which are bits.
class IItemHookList : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IITEMHOOKLIST;
    static constexpr uint32_t kFirstOrder = 1;
    static constexpr uint32_t kAnyOrder = 0x3FFF;

    virtual void AddHook(ClassID hook, uint32_t orders) = 0;
    /// Adds a class that acts only while the item is selected.
    virtual void AddSelectionHook(ClassID hook, uint32_t orders) = 0;
    /// Whether the class, of either kind, is held under one of those orders.
    virtual bool HasHook(ClassID hook, uint32_t orders) const = 0;
};

/// On the boss of a hook.
class IItemHook : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IITEMHOOK;

    virtual void AddedTo(const UIDRef& item) = 0;
};
