#pragma once

#include "sdk/commands/Command.h"
#include "sdk/objects/DataInterfaces.h"

/// Gathers the changes made in its scope into one undo step. Sequences nest. One that ends with the global error set,
/// by an exception or after `Abort` takes its changes back.
class ScopedSequence {
public:
    explicit ScopedSequence(const XoString& name = {}, Undoability undoability = Undoability::kRegularUndo);
    explicit ScopedSequence(ICommand& command) : ScopedSequence(command.GetName(), command.GetUndoability()) {}
    ScopedSequence(const ScopedSequence&) = delete;
    ScopedSequence& operator=(const ScopedSequence&) = delete;
    ~ScopedSequence() { End(); }

    /// Ends the sequence before the end of the scope.
    void End() { Close(false); }
    /// Ends the sequence and takes its changes back.
    void Abort() { Close(true); }

private:
    void Close(bool abort);

    int fExceptions;
    bool fOpen = true;
};

namespace CmdUtils {

/// Null for an unknown class.
InterfacePtr<ICommand> CreateCommand(ClassID boss);
InterfacePtr<ICommand> CreateCommand(ClassID boss, const UIDList& items);

/// Runs a command in a sequence of its own and answers the global error. While an error is set nothing runs; a null
/// command fails, and so does one that throws.
ErrorCode ProcessCommand(ICommand* command);

/// Runs the command of that class on `items` with `value` as its data.
template <class Data>
ErrorCode ProcessCommand(ClassID boss, const UIDList& items, const typename Data::ValueType& value)
{
    const InterfacePtr<ICommand> command = CreateCommand(boss, items);
    SetData<Data>(command, value);
    return ProcessCommand(command);
}

/// Runs a command later, when the host is idle.
void ScheduleCommand(ICommand* command);

/// A sequence for changes made outside any command, as while drawing. It makes no undo step of its own, and an error
/// that was set before it does not take it back.
class AutoUndoSequencePtr {
public:
    explicit AutoUndoSequencePtr(IDataBase* database);
    AutoUndoSequencePtr(const AutoUndoSequencePtr&) = delete;
    AutoUndoSequencePtr& operator=(const AutoUndoSequencePtr&) = delete;
    ~AutoUndoSequencePtr();
};

/// Makes an object of that class by command; none on failure.
UID NewUID(IDataBase* database, ClassID boss);

} // namespace CmdUtils

/// Data of `kNewUIDCmdBoss`: the class to make in the database of the item list. The new object becomes the item list.
using INewUIDCmdData = IData<ClassID, IID_INEWUIDCMDDATA.value>;

/// Data of `kCommandListBoss`: the commands to run, in order. Its item list becomes that of the last.
using ICommandListData = IData<std::vector<InterfacePtr<ICommand>>, IID_ICOMMANDLISTDATA.value>;
