#pragma once

#include "components/pageitems/eps/display/ProxyColorConversion.h"
#include "enginebinding/CNEXSharedBuff.h"
#include "sdk/images/IImageStream.h"

/// One drawing of an item's proxy: from the session's cache, or decoded band by band.
class ProxyDrawing {
public:
    ProxyDrawing(const IXoUnknown* item, GraphicsData* data, int32_t flags);

    /// False when the proxy is missing or cannot be decoded, so that the host has to draw the item.
    bool Draw();

private:
    enum class Outcome { kDrawn, kInterrupted, kFailed };

    void Place();
    bool UsesCache() const;
    uint64_t CacheKey() const;
    bool DrawCached();

    bool Decode();
    CTDXColorSpace FindSourceSpace() const;
    RasterLayout ChooseOutput(bool converts) const;
    Outcome DrawBands(IImageStream& rows, const RasterLayout& layout, const CNEXSharedBuff& whole);
    bool IsInterrupted() const;
    void Cache(const RasterLayout& layout, const CNEXSharedBuff& whole, int32_t cost) const;

    uint32_t PrepareImage(const TDXIntRect& pixels, int32_t bitsPerPixel);

    const IXoUnknown* fItem;
    GraphicsData* fData;
    int32_t fFlags;
    IGraphicsPort* fPort;
    InterfacePtr<IImageAttributes> fProxy;
    RasterLayout fSource;
    std::optional<ProxyColorConversion> fConversion;
    /// What the proxy covers, and how it is shifted where the comments' box is not the item's.
    XoRect fBounds;
    XoMatrix fShift;
};
