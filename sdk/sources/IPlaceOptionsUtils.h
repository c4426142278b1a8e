#pragma once

#include "sdk/placing/IPlaceBehavior.h"
#include "sdk/sources/SourcesID.h"

#include <optional>

/// A utility: how the pages of a document that is in the place gun are placed.
class IPlaceOptionsUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IPLACEOPTIONSUTILS;

    enum PlacingMode : int32_t {
        /// The loaded page alone, as any graphic.
        kPlaceAsGraphic = 0,
        /// All the chosen pages at once.
        kCascade = 1,
        /// The loaded page; the gun is then loaded with the next.
        kPlaceAndReload = 2
    };

    /// The graphic that the gun places next; null when it is empty.
    virtual UIDRef GetPlaceItem(IDataBase* database) const = 0;
    /// While further pages are chosen, a click cascades them and a drag places one. A cascade's own clicks do neither.
    virtual PlacingMode GetPlacingMode(IDataBase* database, IPlaceBehavior::PlaceFrom from, bool isDrag) const = 0;
    /// The chosen page that follows the loaded one; nothing after the last.
    virtual std::optional<int32_t> GetNextPageIndex(IDataBase* database) const = 0;
};
