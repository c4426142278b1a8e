// For the few operations whose finished steps stay when the user cancels the rest.
#pragma once

#include "sdk/commands/CmdUtils.h"
#include "sdk/commands/ErrorUtils.h"

/// Marks the boss of such a command.
inline constexpr XoIID IID_IKEEPSCANCELLEDWORK{kCorePrefix + 0x80};

/// When the global error is `kCancel`, ends the sequence without taking its changes back. The error stays set.
inline void KeepWorkIfCancelled(ScopedSequence& sequence)
{
    if (ErrorUtils::XoGetGlobalErrorCode() != kCancel)
        return;
    const GlobalErrorStatePreserver preserver;
    sequence.End();
}
