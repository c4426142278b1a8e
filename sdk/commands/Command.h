// sdk/commands is how documents and preferences change. A command only does its work: the host undoes it from what
// `PreDirty` recorded, and takes it back at once when it ends with the global error set.
#pragma once

#include "sdk/commands/ErrorUtils.h"
#include "sdk/objects/CXoUnknown.h"

enum class Undoability {
    /// No step of its own: the change goes and returns with the step before it.
    kAutoUndo = 0,
    kRegularUndo = 1
};

class ICommand : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ICOMMAND;

    enum CommandState { kNotDone = 0, kDone = 2 };

    /// What the command works on; afterwards, for many commands, what it made.
    virtual void SetItemList(const UIDList& items) = 0;
    virtual const UIDList& GetItemList() const = 0;

    /// The key that names the undo step; empty for a command that needs none.
    virtual XoString GetName() = 0;
    virtual CommandState GetCommandState() const = 0;
    virtual void SetUndoability(Undoability undoability) = 0;
    virtual Undoability GetUndoability() const = 0;
    /// The database that the command changes; null for the session.
    virtual IDataBase* GetTarget() = 0;

    /// Does the work and, when that succeeds, notifies. Only `CmdUtils::ProcessCommand` calls this.
    virtual void DoImmediate() = 0;
};

/// The base of commands.
class Command : public CXoUnknown<ICommand> {
public:
    using CXoUnknown::CXoUnknown;

    void SetItemList(const UIDList& items) final { fItemList = items; }
    const UIDList& GetItemList() const final { return fItemList; }
    XoString GetName() final { return IsNameRequired() ? CreateName() : XoString(); }
    CommandState GetCommandState() const final { return fState; }
    void SetUndoability(Undoability undoability) final { fUndoability = undoability; }
    Undoability GetUndoability() const final { return fUndoability; }
    IDataBase* GetTarget() final;
    void DoImmediate() final;

protected:
    /// Reports a failure by setting the global error.
    virtual void Do() = 0;
    /// Tells the subjects what `Do` changed.
    virtual void DoNotify() {}
    virtual bool IsNameRequired() const { return true; }
    virtual XoString CreateName() { return {}; }
    /// Calls `SetTarget`; by default with the database of the item list.
    virtual void SetUpTarget() { SetTarget(fItemList.GetDataBase()); }
    void SetTarget(IDataBase* database) { fTarget = database; }

    UIDList fItemList;

private:
    IDataBase* fTarget = nullptr;
    CommandState fState = kNotDone;
    Undoability fUndoability = Undoability::kRegularUndo;
};

/// A command that processes further commands, which become part of its undo step. Its `Do` holds a `ScopedSequence`.
class SequenceCmd : public Command {
public:
    using Command::Command;
};
