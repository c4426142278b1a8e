/*
 * Looks up the target afresh on each call; notifies only after success.
 */
#include "sdk/commands/Command.h"

IDataBase* Command::GetTarget()
{
    SetUpTarget();
    return fTarget;
}

void Command::DoImmediate()
{
    Do();
    if (ErrorUtils::HasError())
        return;
    fState = kDone;
    DoNotify();
}
