/*
 * Closes a document by processing a command on its root; the UI flags travel in the command's
 * ICloseDocCmdData.
 */
#include "sdk/sources/DocumentFiles.h"

#include "sdk/commands/CmdUtils.h"

InterfacePtr<ICommand> NewCloseDocCmd(const UIDRef& document, Vq::UIFlags uiFlags)
{
    InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kCloseDocCmdBoss, document);
    SetData<ICloseDocCmdData>(command, uiFlags);
    return command;
}

void CDocFileHandler::Close(const UIDRef& document, Vq::UIFlags uiFlags)
{
    CmdUtils::ProcessCommand(NewCloseDocCmd(document, uiFlags));
}
