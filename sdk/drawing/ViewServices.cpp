/*
 * Passes display list events to optional services of the session and the application, doing
 * nothing where a service is absent.
 */
#include "sdk/drawing/ViewServices.h"

#include "sdk/session/ISession.h"

void InstallTDXPort_DLImageCache(NEXContainerHandle displayListPort, const UIDRef& item)
{
    if (const auto cache = QuerySession<IDisplayListImageCache>())
        cache->Install(displayListPort, item);
}

void DeinstallTDXPort_DLImageCache(NEXContainerHandle displayListPort)
{
    if (const auto cache = QuerySession<IDisplayListImageCache>())
        cache->Deinstall(displayListPort);
}

PlaybackScope::PlaybackScope(const UIDRef& item, GraphicsData* data)
    : fObserver(GetExecutionContextSession()->GetApplication())
{
    // If this throws, the destructor does not run, so `EndPlayback` is not called.
    if (fObserver)
        fObserver->BeginPlayback(item, data);
}

PlaybackScope::~PlaybackScope()
{
    if (fObserver)
        fObserver->EndPlayback();
}
