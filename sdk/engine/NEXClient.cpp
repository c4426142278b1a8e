#include "sdk/engine/NEXClient.h"

#include "sdk/engine/GRUser.h"

#include <new>

void* CNEXClientBase::operator new(size_t size)
{
    const auto* memory = GetSDKEngineTable<NEXMemoryProcs>();
    if (void* block = memory ? memory->Alloc(size) : nullptr)
        return block;
    throw std::bad_alloc();
}

void CNEXClientBase::operator delete(void* block)
{
    if (block)
        GetSDKEngineTable<NEXMemoryProcs>()->Free(block);
}

CNEXError
NEXClientPositionableStream::CreateIndependentlyRewindableStream(std::unique_ptr<NEXClientRewindableStream>& stream)
{
    std::unique_ptr<NEXClientPositionableStream> positionable;
    const CNEXError error = CreateIndependentlyPositionableStream(positionable);
    stream = std::move(positionable);
    return error;
}
