// model holds what math items and the session store: the item's colour, metadata and preview, and the session's
// defaults and preferences, with the commands that change them.
#pragma once

#include "sdk/commands/Command.h"

/// A command that changes the session's preferences, and so makes no undo step.
class SessionCommand : public Command {
public:
    explicit SessionCommand(IControllingUnknown* boss) : Command(boss) { SetUndoability(Undoability::kAutoUndo); }

protected:
    void SetUpTarget() final { SetTarget(nullptr); }
};
