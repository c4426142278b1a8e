#pragma once

#include "sdk/drawing/DrawingID.h"
#include "sdk/engine/EngineTypes.h"
#include "sdk/objects/DataInterfaces.h"
#include "sdk/sources/SourcesID.h"

#include <map>
#include <memory>

/// On the application: the pixels per inch of the previews that the host makes.
using IProxyResolution = IData<int32_t, IID_IPROXYRESOLUTION.value>;

/// A picture of an area of a page.
class SnapshotUtilsEx {
public:
    /// Nothing is allocated yet. With `addAlpha` bare paper is transparent, else white.
    SnapshotUtilsEx(const UIDRef& page, const XoRect& bounds, XoReal resolution, TDXColorFamily family, bool addAlpha);
    SnapshotUtilsEx(const SnapshotUtilsEx&) = delete;
    SnapshotUtilsEx& operator=(const SnapshotUtilsEx&) = delete;
    ~SnapshotUtilsEx();

    /// Draws the page at high quality, with those `IShape` flags and port options. Answers `kCancel` when the user
    /// cancels, and `kFailure` for an empty area.
    ErrorCode Draw(int32_t flags, const std::map<PortOption, XoReal>& options);
    /// Writes what was drawn.
    ErrorCode ExportImageToTIFF(IXoStream* stream) const;

private:
    UIDRef fPage;
    XoRect fBounds;
    XoReal fResolution;
    TDXColorFamily fFamily;
    bool fAddsAlpha;
    struct Pixels;
    std::unique_ptr<Pixels> fPixels;
};
