/*
 * Holds rasters in one ordered map for the session, keyed by database, item, the item's image,
 * kind and resolution. Since the resolution sorts last, the rasters of one image and kind lie side
 * by side, and QueryImage picks among them by a range search. Add evicts the cheapest rasters
 * until the new one fits a budget taken from the available memory. The methods that touch the map
 * take the mutex themselves, while the private helpers rely on their caller for it.
 */
#include "host/core/BossTable.h"
#include "host/graphics/Image.h"
#include "sdk/images/IImageCache.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/session/Platform.h"

#include <map>
#include <mutex>

namespace {

class CachedImage final : public CXoUnknown<ICachedImage> {
public:
    using CXoUnknown::CXoUnknown;

    void Initialize(TDXImageAccessor image, int32_t resolution, int32_t cost) override
    {
        fImage = std::move(image);
        fResolution = resolution;
        fCost = cost;
    }
    NEXContainerHandle GetImage() const override { return fImage.get(); }
    int32_t GetResolution() const override { return fResolution; }
    int32_t GetCost() const override { return fCost; }

private:
    TDXImageAccessor fImage;
    int32_t fResolution = 0;
    int32_t fCost = 0;
};

class CachedImageGroup final : public CXoUnknown<ICachedImageGroup> {
public:
    using CXoUnknown::CXoUnknown;

    void SetGroup(NEXContainerHandle group) override { fGroup = group; }
    NEXContainerHandle GetGroup() const override { return fGroup.get(); }

private:
    Ref<NEXContainer> fGroup;
};

class ImageCache final : public CXoUnknown<IImageCache> {
public:
    using CXoUnknown::CXoUnknown;

    void Add(const UIDRef& item, Kind kind, ICachedImage* raster) override
    {
        const std::lock_guard lock(fMutex);
        const Image* image = FromHandle<Image>(raster->GetImage());
        // A raster without an image counts as zero bytes but is still entered.
        const uint64_t bytes = image ? image->Format().RowBytes() * image->Height() : 0;
        // Room is made before the raster goes in, so the newcomer cannot be evicted by its own
        // arrival. It is entered even when it alone exceeds the budget.
        MakeRoom(bytes);
        fEntries[KeyOf(item, kind, raster->GetResolution())] = {InterfacePtr<ICachedImage>::Share(raster), bytes};
    }

    std::optional<int32_t> FindResolution(const UIDRef& item, Kind kind, int32_t wanted) override
    {
        // No lock is taken here, because QueryImage takes it and a std::mutex must not be locked
        // twice by one thread.
        const InterfacePtr<ICachedImage> raster = QueryImage(item, kind, wanted);
        return raster ? std::optional(raster->GetResolution()) : std::nullopt;
    }

    InterfacePtr<ICachedImage> QueryImage(const UIDRef& item, Kind kind, int32_t wanted) override
    {
        const std::lock_guard lock(fMutex);
        // The lowest and highest possible resolutions bracket the rasters of this image and kind.
        const auto first = fEntries.lower_bound(KeyOf(item, kind, INT32_MIN));
        const auto end = fEntries.upper_bound(KeyOf(item, kind, INT32_MAX));
        if (first == end)
            return nullptr;
        // The smallest resolution that is at least the wanted one wins, or else the largest there
        // is. With 72, 150 and 300 stored, a wish for 100 gives 150, and a wish for 400 gives 300.
        // Stepping back from `end` is valid because the range was found not to be empty.
        const auto enough = fEntries.lower_bound(KeyOf(item, kind, wanted));
        return (enough != end ? enough : std::prev(end))->second.raster;
    }

    void Remove(const UIDRef& item, Kind kind, int32_t resolution) override
    {
        const std::lock_guard lock(fMutex);
        fEntries.erase(KeyOf(item, kind, resolution));
    }

    void Purge(const UIDRef& item) override
    {
        const std::lock_guard lock(fMutex);
        // Kind, resolution and image are left out of the comparison, so rasters made from earlier
        // images of the item go too.
        std::erase_if(fEntries, [key = KeyOf(item, 0, 0)](const auto& entry) {
            return entry.first.database == key.database && entry.first.item == key.item;
        });
    }

private:
    struct Key {
        uint64_t database;
        UID item;
        /// With the item's image in the key, a raster can't outlive an undo that brings another image back.
        UID image;
        Kind kind;
        int32_t resolution;

        // The members compare in the order of their declaration. `resolution` must stay last, or
        // the range search in QueryImage would mix kinds and images.
        auto operator<=>(const Key&) const = default;
    };

    struct Entry {
        InterfacePtr<ICachedImage> raster;
        // The size as counted by Add, so that eviction subtracts the same number that was summed.
        uint64_t bytes = 0;
    };

    static Key KeyOf(const UIDRef& item, Kind kind, int32_t resolution)
    {
        const uint64_t database = item.GetDataBase() ? item.GetDataBase()->GetIdentity() : 0;
        return {database, item.GetUID(), GetData<IImageReference>(item), kind, resolution};
    }

    // The caller must hold fMutex. `bytes` starts as the size of the newcomer and grows to the
    // total that the cache would have with it.
    void MakeRoom(uint64_t bytes)
    {
        for (const auto& [key, entry] : fEntries)
            bytes += entry.bytes;
        const auto isCheaper = [](const auto& a, const auto& b) {
            return a.second.raster->GetCost() < b.second.raster->GetCost();
        };
        // The budget is read once, a quarter of the available memory. With a budget of 1000,
        // entries of 500 and 400 and a newcomer of 300, the total is 1200; if the 400 is the
        // cheapest it goes, and 800 ends the loop. Among equal costs the first in key order goes.
        for (const uint64_t budget = MemUtils::GetAvailPhysicalMem() / 4; bytes > budget && !fEntries.empty();) {
            const auto cheapest = std::min_element(fEntries.begin(), fEntries.end(), isCheaper);
            bytes -= cheapest->second.bytes;
            fEntries.erase(cheapest);
        }
    }

    std::mutex fMutex;
    std::map<Key, Entry> fEntries;
};

HOST_IMPLEMENTATION(CachedImage);
HOST_IMPLEMENTATION(CachedImageGroup);
HOST_IMPLEMENTATION(ImageCache);

const BossTable kBosses{
    Boss(kCachedImageBoss,
         {{IID_ICACHEDIMAGE, Host("CachedImage")}, {IID_ICACHEDIMAGEGROUP, Host("CachedImageGroup")}}),
    AddTo(kSessionBoss, {{IID_IIMAGECACHE, Host("ImageCache")}}),
};

} // namespace
