/*
 * Runs commands inside history sequences, turns exceptions into the global error and keeps a queue
 * of work for idle time. ProcessCommand is the centre: it opens a ScopedSequence, lets the command
 * act, and Close tells History whether that succeeded. Scheduled commands reach it later through
 * RunIdleWork, and NewUID goes through it with a command of its own. The queue is shared and
 * guarded by ObjectModelMutex, which TakeIdleWork releases again before the work runs.
 */
#include "host/core/CommandProcessor.h"

#include "host/core/History.h"
#include "sdk/commands/CancelledWork.h"
#include "sdk/session/IIdleCallbacks.h"
#include "sdk/session/ISession.h"
#include "sdk/session/Platform.h"
#include "sdk/ui/CAlert.h"

#include <deque>

namespace {

std::deque<std::function<void()>> gIdleWork;

// An empty function means that nothing is queued, which is how both callers know when to stop. The
// work leaves the queue before it runs, so it may queue more, and work that fails is not tried
// again.
std::function<void()> TakeIdleWork()
{
    const std::lock_guard lock(ObjectModelMutex());
    if (gIdleWork.empty())
        return nullptr;
    std::function<void()> work = std::move(gIdleWork.front());
    gIdleWork.pop_front();
    return work;
}

class NewUIDCmd final : public Command {
public:
    using Command::Command;

    void Do() override
    {
        IDataBase* database = fItemList.GetDataBase();
        const UID uid = database ? database->NewUID(GetData<INewUIDCmdData>(this)) : kInvalidUID;
        if (!uid)
            return ErrorUtils::XoSetGlobalErrorCode(kFailure);
        // Until now the list named only the database; CmdUtils::NewUID reads the new UID from
        // here.
        fItemList = UIDRef(database, uid);
    }
};

class CommandList final : public Command {
public:
    using Command::Command;

    void Do() override
    {
        // No break is needed: a failure sets the global error, and ProcessCommand then refuses the
        // commands that follow. The items end up as those of the last command that succeeded.
        for (const InterfacePtr<ICommand>& command : GetData<ICommandListData>(this))
            if (CmdUtils::ProcessCommand(command) == kSuccess)
                fItemList = command->GetItemList();
    }
};

/// Shows the text of its `IStringData`.
class AlertCmd final : public Command {
public:
    using Command::Command;

    void Do() override { CAlert::WarningAlert(GetData<IStringData>(this)); }
};

HOST_IMPLEMENTATION(NewUIDCmd);
HOST_IMPLEMENTATION(CommandList);
HOST_IMPLEMENTATION(AlertCmd);

const BossTable kBosses{
    Boss(kNewUIDCmdBoss, {{IID_ICOMMAND, Host("NewUIDCmd")}, {IID_INEWUIDCMDDATA, Host("NewUIDCmdData")}}),
    Boss(kCommandListBoss, {{IID_ICOMMAND, Host("CommandList")}, {IID_ICOMMANDLISTDATA, Host("CommandListData")}}),
    Boss(kAlertCmdBoss, {{IID_ICOMMAND, Host("AlertCmd")}, {IID_ISTRINGDATA, Host("StringData")}}),
};

} // namespace

// Counts the exceptions already in flight, so that a sequence opened during unwinding can still
// succeed. With 1 at the start, 1 at the end is no failure, but 2 is.
ScopedSequence::ScopedSequence(const XoString& name, Undoability undoability) : fExceptions(std::uncaught_exceptions())
{
    History::BeginSequence(name, undoability);
}

void ScopedSequence::Close(bool abort)
{
    // Only the first call ends the sequence, since it clears fOpen.
    if (std::exchange(fOpen, false))
        History::EndSequence(!abort && !ErrorUtils::HasError() && std::uncaught_exceptions() == fExceptions);
}

CmdUtils::AutoUndoSequencePtr::AutoUndoSequencePtr(IDataBase*)
{
    History::BeginSequence({}, Undoability::kAutoUndo);
}

CmdUtils::AutoUndoSequencePtr::~AutoUndoSequencePtr()
{
    History::EndSequence(true);
}

InterfacePtr<ICommand> CmdUtils::CreateCommand(ClassID boss)
{
    return CreateObject<ICommand>(boss);
}

InterfacePtr<ICommand> CmdUtils::CreateCommand(ClassID boss, const UIDList& items)
{
    InterfacePtr<ICommand> command = CreateCommand(boss);
    if (command)
        command->SetItemList(items);
    return command;
}

// An error that is already set stops every further command until it is cleared. Null counts as a
// failure, so what CreateCommand returns can be passed in unchecked.
ErrorCode CmdUtils::ProcessCommand(ICommand* command)
{
    if (!command || ErrorUtils::HasError())
        return ErrorUtils::SetFirstError(kFailure);
    return ReportingExceptions([command] {
        // Preferences belong to no document, so changing them is no step of a document's history.
        const bool changesDocument = command->GetTarget() != nullptr;
        ScopedSequence sequence(command->GetName(),
                                changesDocument ? command->GetUndoability() : Undoability::kAutoUndo);
        command->DoImmediate();
        // Reached only when DoImmediate did not throw, and while the sequence is still open.
        if (HasInterface(command, IID_IKEEPSCANCELLEDWORK))
            KeepWorkIfCancelled(sequence);
    });
}

void CmdUtils::ScheduleCommand(ICommand* command)
{
    // The shared reference keeps the command alive until the work has run or is dropped.
    ScheduleIdleWork([held = InterfacePtr<ICommand>::Share(command)] { ProcessCommand(held); });
}

UID CmdUtils::NewUID(IDataBase* database, ClassID boss)
{
    const InterfacePtr<ICommand> command = CreateCommand(kNewUIDCmdBoss, UIDList(database));
    SetData<INewUIDCmdData>(command, boss);
    return ProcessCommand(command) == kSuccess ? command->GetItemList().First() : kInvalidUID;
}

ErrorCode ReportingExceptions(const std::function<void()>& work)
{
    try {
        work();
    } catch (const ErrorCodeException& error) {
        ErrorUtils::SetFirstError(error.code);
    } catch (const std::bad_alloc&) {
        // Must stand before std::exception, which is the base of std::bad_alloc and would catch it
        // first.
        ErrorUtils::SetFirstError(kFailure, "Out of memory");
    } catch (const std::exception& error) {
        ErrorUtils::SetFirstError(kFailure, XoString::Plain(error.what()));
    }
    return ErrorUtils::XoGetGlobalErrorCode();
}

void ScheduleIdleWork(std::function<void()> work)
{
    const std::lock_guard lock(ObjectModelMutex());
    gIdleWork.push_back(std::move(work));
}

ErrorCode RunIdleWork()
{
    constexpr uint64_t kScarceMemory = 16 << 20;
    if (const auto callbacks = QuerySession<IIdleCallbacks>())
        callbacks->Run(MemUtils::GetAvailPhysicalMem() < kScarceMemory ? TrimMode::kEverything : TrimMode::kSurplus);
    // Work left after a failure stays queued for a later call.
    while (!ErrorUtils::HasError()) {
        const std::function<void()> work = TakeIdleWork();
        if (!work)
            break;
        ReportingExceptions(work);
    }
    return ErrorUtils::XoGetGlobalErrorCode();
}

void DropIdleWork()
{
    while (TakeIdleWork()) {
    }
}
