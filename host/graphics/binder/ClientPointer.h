#pragma once

#include "sdk/engine/NEXCoreProcs.h"

#include <memory>

/// Owns a plug-in's client object, and destroys it through the plug-in's delete procedure.
using ClientPointer = std::unique_ptr<void, NEXDeleteProc>;

/// Makes the container of a client. It has no reference yet: the plug-in's wrapper adds the first.
template <class Container, class Callbacks>
NEXContainerHandle NewClientContainer(void* client, const Callbacks& callbacks, NEXDeleteProc deleteClient)
{
    ClientPointer owned(client, deleteClient);
    return new Container(std::move(owned), callbacks);
}
