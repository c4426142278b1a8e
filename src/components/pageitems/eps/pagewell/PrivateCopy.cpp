#include "components/pageitems/eps/pagewell/PrivateCopy.h"

#include "sdk/commands/CmdUtils.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/session/ISession.h"

InterfacePtr<IDocument> OpenPrivateCopy(const PWFile& file, Vq::UIFlags uiFlags)
{
    const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kOpenDocCmdBoss);
    SetData<IOpenDocCmdData>(command, {file, uiFlags, OpenDoc::kPrivateCopy});
    if (CmdUtils::ProcessCommand(command) != kSuccess)
        return nullptr;
    InterfacePtr<IDocument> document(command->GetItemList().GetRef(0));
    QuerySession<IDocumentOpening>()->FinishOpening(document);
    return document;
}

void ClosePrivateCopy(const UIDRef& document)
{
    const GlobalErrorStatePreserver preserver;
    CmdUtils::ProcessCommand(NewCloseDocCmd(document));
}
