/*
 * Calls the owner of EPS artwork back through its table of C procedures and turns the results into
 * C++ values. The public methods go through three helpers, for numbers, for objects and for
 * drawing into a port, save `InjectEPSContent`, which calls directly. Each passes the returned
 * error to `NEXHandleError` before a result is used.
 */
#include "host/graphics/binder/EPSContainer.h"

#include "host/graphics/Port.h"
#include "sdk/engine/CNEXError.h"
#include "sdk/support/ScopeExit.h"

EPSContainer::EPSContainer(ClientPointer client, const TDXEPSClientCallbacks& callbacks)
    : EngineObject(TDXEPSContainerMethods::kName), fClient(std::move(client)), fCallbacks(callbacks)
{
}

uint32_t EPSContainer::AskNumber(NEXErrorHandle (*callback)(void*, uint32_t*)) const
{
    uint32_t number = 0;
    NEXHandleError(callback(fClient.get(), &number));
    return number;
}

template <class Object, class Callback, class... Arguments>
Ref<Object> EPSContainer::AskObject(Callback callback, Arguments... arguments) const
{
    // Stays null when the owner succeeds but has nothing to give. The address goes last, after any
    // further arguments such as the font.
    NEXContainerHandle handle = nullptr;
    NEXHandleError(callback(fClient.get(), arguments..., &handle));
    return FromHandle<Object>(handle);
}

void EPSContainer::Play(NEXErrorHandle (*callback)(void*, NEXContainerHandle), Port& port) const
{
    // The port may live on the stack, where the release of the client's wrapper must not delete it.
    port.AddRef();
    // Runs also when the callback's error is thrown. For a port without references, a wrapper that
    // adds and drops one takes the count through 1, 2 and 1, and this brings it back to 0 without
    // deleting.
    const ScopeExit uncount([&] { port.DecrementWithoutDelete(); });
    NEXHandleError(callback(fClient.get(), &port));
}

void EPSContainer::InjectEPSContent(const Ref<EngineStream>& stream, void* context) const
{
    NEXHandleError(fCallbacks.injectEPSContent(fClient.get(), stream.get(), context));
}

Ref<PSResInfo> EPSContainer::GetEPSResourceServer() const
{
    return AskObject<PSResInfo>(fCallbacks.getEPSResourceServer);
}

Ref<EngineObject> EPSContainer::GetOPI() const
{
    return AskObject<EngineObject>(fCallbacks.getOPI);
}

Ref<EngineStream> EPSContainer::GetFontPSStream(const Ref<EngineObject>& font) const
{
    return AskObject<EngineStream>(fCallbacks.getFontPSStream, font.get());
}
