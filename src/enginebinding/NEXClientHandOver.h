// The engine knows a client object only as an untyped pointer, which is always that of its root class.
#pragma once

#include "enginebinding/NEXBinder.h"
#include "sdk/engine/NEXClient.h"

/// Gives up a client, as the pointer that the engine takes.
inline void* NEXHandOver(std::unique_ptr<CNEXVirtualClientBase> client)
{
    return client.release();
}

/// The client behind the first argument of a callback.
template <class Client>
Client* NEXClientFrom(void* client)
{
    return static_cast<Client*>(static_cast<CNEXVirtualClientBase*>(client));
}

/// The delete procedure of every kind of client.
inline void NEXDeleteClientProc(void* client)
{
    delete NEXClientFrom<CNEXVirtualClientBase>(client);
}

/// Hands a client to the procedure that makes its container, which has no reference yet. Without the procedure's
/// table the client is deleted and the answer null.
template <class Procs, class Proc, class Callbacks>
NEXContainerHandle NEXNewClientContainer(Proc Procs::*create, std::unique_ptr<CNEXVirtualClientBase> client,
                                         const Callbacks& callbacks)
{
    const Procs* procs = client ? NEXTable<Procs>::Load() : nullptr;
    return procs ? (procs->*create)(NEXHandOver(std::move(client)), callbacks, NEXDeleteClientProc) : nullptr;
}
