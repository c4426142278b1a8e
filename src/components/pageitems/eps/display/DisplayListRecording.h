// The steps that the roads which record a display list share.
#pragma once

#include "components/pageitems/eps/display/DLShape.h"
#include "components/pageitems/eps/display/IEPSDisplayInfo.h"
#include "enginebinding/CTDXDisplayList.h"

#include <memory>

class IXferBytes;

/// Whether the cache holds a list that can be played. An import that records none leaves its raster port there.
inline bool HasCachedList(const IEPSDisplayInfo* cache)
{
    return static_cast<bool>(CTDXDisplayListPort(cache->GetDisplayListPort()));
}

/// Keeps half a list from being played later, when an engine error ends the scope.
class [[nodiscard]] DropListOnException {
public:
    explicit DropListOnException(IEPSDisplayInfo* cache) : fCache(cache) {}
    DropListOnException(const DropListOnException&) = delete;
    DropListOnException& operator=(const DropListOnException&) = delete;
    ~DropListOnException()
    {
        if (std::uncaught_exceptions() > fExceptions)
            fCache->SetDisplayListPort(nullptr);
    }

private:
    IEPSDisplayInfo* fCache;
    int fExceptions = std::uncaught_exceptions();
};

/// A new display-list port with the store behind it.
struct ListRecorder {
    CTDXDisplayListPort port;
    /// Null when the store is the engine's.
    std::shared_ptr<IXferBytes> hostStore;

    bool HasStoreFailed() const;
};

/// A `retained` list lies in the engine's memory.
ListRecorder NewListRecorder(bool retained, bool keepsImages);

/// Makes the port that records an item, and keeps it in the item's cache. A `retained` list lies in the engine's
/// memory, and with `keepsImages` it does without the host's image cache.
ListRecorder StartRecording(IEPSDisplayInfo* cache, bool retained, bool keepsImages);

/// What came of parsing an item's data.
struct ParseOutcome {
    VRNStatus status = kVRNSuccess;
    /// The data is sound but shows nothing.
    bool isEmpty = false;
    /// The parse went to the end, but the parser could not draw all that the data holds.
    bool isIncomplete = false;
    /// The parse could begin; when it could not, the failure says nothing about the data.
    bool isSetUp = true;
};

/// Parses the shape's data into an engine port, through a display-list server made for the purpose. Images go to
/// `client` when there is one.
ParseOutcome ParseIntoPort(DLShape& shape, DisplayListBuild build, const CTDXPort& port, IGraphicsPort* client);

/// Lets an exporter find the fonts of the cached list.
void PublishDisplayFontSet(const IEPSDisplayInfo* cache);

/// Makes an engine port treat colour profiles as the host port does.
void ApplyPortColorSettings(const CTDXPort& enginePort, const IGraphicsPort* port);

/// Breaks the drawing off when the user has cancelled a parse.
void InterruptIfCancelled(const GraphicsData* data, VRNStatus status);
