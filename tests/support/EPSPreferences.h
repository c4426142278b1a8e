// The session's EPS import preferences, changed as the user changes them.
#pragma once

#include "components/pageitems/eps/import/IEPSPrefsCmdData.h"
#include "sdk/commands/CmdUtils.h"

#include <gtest/gtest.h>
#include <type_traits>

/// Sets one preference through the undoable command; the others keep their values.
template <class Value>
void Prefer(void (IEPSPrefsCmdData::*set)(Value), std::type_identity_t<Value> value)
{
    const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kSetEPSPrefsCmdBoss);
    (InterfacePtr<IEPSPrefsCmdData>(command).get()->*set)(value);
    ASSERT_EQ(CmdUtils::ProcessCommand(command), kSuccess);
}
