// State that lives outside a database, but has to follow its undo and redo.
#pragma once

#include "sdk/values/UIDRef.h"

#include <memory>

using InvalHandlerID = XoID<struct InvalHandlerKind>;

/// What a handler keeps with one undo step.
class IInvalCookie {
public:
    virtual ~IInvalCookie() = default;

    /// Takes in a cookie of the same handler whose changes have joined this one's step.
    virtual void Merge(const IInvalCookie& later) = 0;
    /// Follows every `Undo` and `Redo`.
    virtual void Refresh() = 0;
    /// The step has been taken back.
    virtual void Undo() = 0;
    /// The step is about to be made again, and has been.
    virtual void PrepareRedo() = 0;
    virtual void Redo() = 0;
};

/// Is asked for a cookie whenever a step that changed its database ends.
class IInvalHandler {
public:
    virtual ~IInvalHandler() = default;

    virtual std::unique_ptr<IInvalCookie> CreateCookie() = 0;
    virtual InvalHandlerID GetID() const = 0;
    /// These surround an undo or a redo in the handler's database.
    virtual void BeforeRevert() = 0;
    virtual void AfterRevert() = 0;
};

namespace DBUtils {

/// The database's handler with that ID, or null.
IInvalHandler* GetInvalHandler(const IDataBase* database, InvalHandlerID id);
/// The host owns the handler until it is detached, which must happen before the database is closed.
void AttachInvalHandler(const IDataBase* database, std::unique_ptr<IInvalHandler> handler);
void DetachInvalHandler(const IDataBase* database, InvalHandlerID id);

} // namespace DBUtils
