#pragma once

#include "sdk/objects/CXoUnknown.h"

#include <memory>

class ISubject;

/// What a change tells its lazy observers.
struct LazyNotificationData {
    virtual ~LazyNotificationData() = default;
};

template <class Element>
struct ListLazyNotificationData : LazyNotificationData {
    std::vector<Element> elements;
};

/// Hears of the changes of the subjects that it is attached to.
class IObserver : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IOBSERVER;

    /// `changedBy` is the `ICommand` that made the change, or null.
    virtual void Update(ClassID change, ISubject* subject, XoIID protocol, void* changedBy) = 0;
    virtual void AutoAttach() = 0;
    virtual void AutoDetach() = 0;
    /// Called once the outermost sequence has ended without an error; `data` may be null.
    virtual void LazyUpdate(ISubject* subject, XoIID protocol, const LazyNotificationData* data) = 0;
};

/// An observer that does nothing.
class CObserver : public CXoUnknown<IObserver> {
public:
    using CXoUnknown::CXoUnknown;

    void Update(ClassID, ISubject*, XoIID, void*) override {}
    void AutoAttach() override {}
    void AutoDetach() override {}
    void LazyUpdate(ISubject*, XoIID, const LazyNotificationData*) override {}
};

/// Tells observers of changes. It holds no reference to them: an observer detaches before its boss goes, unless both
/// are on one boss.
class ISubject : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISUBJECT;

    enum Attachment { kImmediate = 0, kLazy = 1 };

    virtual void AttachObserver(IObserver* observer, XoIID protocol, Attachment attachment = kImmediate) = 0;
    virtual void DetachObserver(IObserver* observer, XoIID protocol, Attachment attachment = kImmediate) = 0;
    virtual bool IsAttached(IObserver* observer, XoIID protocol, Attachment attachment = kImmediate) const = 0;

    /// While muted, the subject tells nobody.
    virtual void Mute(bool muted) = 0;

    /// Tells the immediate observers of `protocol` now, and the lazy ones later.
    virtual void Change(ClassID change, XoIID protocol, void* changedBy = nullptr,
                        std::shared_ptr<const LazyNotificationData> lazyData = nullptr) = 0;
};
