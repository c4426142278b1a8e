#pragma once

#include "sdk/images/ImagesID.h"
#include "sdk/images/TDXImageAccessor.h"
#include "sdk/objects/InterfacePtr.h"

#include <optional>

/// A raster that was worth keeping; on `kCachedImageBoss`.
class ICachedImage : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ICACHEDIMAGE;

    /// `cost` is the time that the raster took to make, in sixtieths of a second.
    virtual void Initialize(TDXImageAccessor image, int32_t resolution, int32_t cost) = 0;
    /// The engine image, without a reference.
    virtual NEXContainerHandle GetImage() const = 0;
    virtual int32_t GetResolution() const = 0;
    virtual int32_t GetCost() const = 0;
};

/// Keeps the engine's graphic group that was made from a cached raster; on the same boss.
class ICachedImageGroup : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ICACHEDIMAGEGROUP;

    /// Takes a reference of its own.
    virtual void SetGroup(NEXContainerHandle group) = 0;
    /// The group, without a reference, or null.
    virtual NEXContainerHandle GetGroup() const = 0;
};

/// Rasters of page items, by item, kind and resolution; on the session. The kind is the user's to choose. An item's
/// rasters go when it gets another image, and the cheapest go when memory is short.
class IImageCache : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IIMAGECACHE;
    using Kind = uint64_t;

    /// Replaces a raster of the same kind and resolution.
    virtual void Add(const UIDRef& item, Kind kind, ICachedImage* raster) = 0;
    /// The lowest resolution at hand that is not below `wanted`, else the highest; nothing without a raster.
    virtual std::optional<int32_t> FindResolution(const UIDRef& item, Kind kind, int32_t wanted) = 0;
    /// The raster that `FindResolution` chooses, or null.
    virtual InterfacePtr<ICachedImage> QueryImage(const UIDRef& item, Kind kind, int32_t wanted = 0) = 0;
    virtual void Remove(const UIDRef& item, Kind kind, int32_t resolution) = 0;
    /// Drops every raster of the item.
    virtual void Purge(const UIDRef& item) = 0;
};
