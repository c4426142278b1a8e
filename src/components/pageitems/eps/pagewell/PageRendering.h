// Filling the display cache of a placed page.
#pragma once

#include "components/pageitems/eps/display/IEPSDisplayInfo.h"
#include "sdk/drawing/IShape.h"
#include "sdk/values/PWFile.h"

/// A placed page shows what its source would print.
inline constexpr int32_t kPlacedPageDrawFlags = IShape::kPrinting | IShape::kPreviewMode;

/// Takes over the rendering of another item that shows the same, and that item's account of the content. False when
/// there is no such item.
bool SyncPlacedContentAttributes(IEPSDisplayInfo* cache);

/// Records the area of a source page in the cache, with its top left at 0, 0. `kCancel` when that was interrupted. A
/// drawing that is not whole leaves the cache empty.
ErrorCode RecordPage(const UIDRef& page, const XoRect& area, IEPSDisplayInfo* cache, int32_t resolution);

/// Notes that this thread draws a source, until the end of the scope, so that a page of it that shows that source
/// again, under any spelling of its file, draws from its preview. A source without a file is not noted.
class [[nodiscard]] ScopedSourceDrawing {
public:
    explicit ScopedSourceDrawing(const PWFile& source);
    ScopedSourceDrawing(const ScopedSourceDrawing&) = delete;
    ScopedSourceDrawing& operator=(const ScopedSourceDrawing&) = delete;
    ~ScopedSourceDrawing();

    /// False when the thread is drawing the source already, further out.
    bool IsFirst() const { return fIsFirst; }

private:
    bool fIsFirst;
    bool fIsNoted;
};
