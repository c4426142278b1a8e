// The engine knows a client object only as an untyped pointer, which is always that of its root class.
#pragma once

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
