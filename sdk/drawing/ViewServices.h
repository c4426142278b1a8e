// Services of a host with windows. The stand-in has no views, and so none of these.
#pragma once

#include "sdk/drawing/DrawingID.h"
#include "sdk/engine/EngineHandle.h"
#include "sdk/objects/InterfacePtr.h"

class GraphicsData;

/// A window's view of a document.
class IView : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IVIEW;

    /// Whether the view redraws in full, when idle, what it has shown from proxies.
    virtual bool RefinesDrawing() const = 0;
    virtual bool ShowsOverprint() const = 0;
};

/// On a view: the items that it still has to draw in full.
class IDeferredDrawing : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IDEFERREDDRAWING;

    /// Draws the item in full as soon as the view is idle.
    virtual void Defer(const UIDRef& item) = 0;
    /// The item is so small that its proxy was shown; it is drawn in full when the view is enlarged.
    virtual void NoteReduced(const UIDRef& item) = 0;
};

/// A session preference.
class IDeferredDrawingPreferences : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IDEFERREDDRAWINGPREFERENCES;

    virtual bool DefersGraphics() const = 0;
};

/// A session preference.
class IDisplayPreferences : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IDISPLAYPREFERENCES;

    /// Whether graphics are drawn in full however small they appear.
    virtual bool NeverReducesGraphics() const = 0;
};

/// On the application: is told which item's display list is being played.
class IPlaybackObserver : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IPLAYBACKOBSERVER;

    virtual void BeginPlayback(const UIDRef& item, GraphicsData* data) = 0;
    virtual void EndPlayback() = 0;
};

/// Tells the playback observer, if there is one, of an item for the length of the scope.
class [[nodiscard]] PlaybackScope {
public:
    PlaybackScope(const UIDRef& item, GraphicsData* data);
    PlaybackScope(const PlaybackScope&) = delete;
    PlaybackScope& operator=(const PlaybackScope&) = delete;
    ~PlaybackScope();

private:
    InterfacePtr<IPlaybackObserver> fObserver;
};

/// On the session: keeps the images of display lists outside them, where they can be purged.
class IDisplayListImageCache : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IDISPLAYLISTIMAGECACHE;

    virtual void Install(NEXContainerHandle displayListPort, const UIDRef& item) = 0;
    virtual void Deinstall(NEXContainerHandle displayListPort) = 0;
};

/// These do nothing in a session without that cache, where a display list keeps its images itself.
void InstallTDXPort_DLImageCache(NEXContainerHandle displayListPort, const UIDRef& item);
void DeinstallTDXPort_DLImageCache(NEXContainerHandle displayListPort);
