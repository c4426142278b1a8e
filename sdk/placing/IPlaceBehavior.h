#pragma once

#include "sdk/objects/CXoUnknown.h"
#include "sdk/placing/PlaceGunID.h"

/// How an item of the place gun is placed, and how a frame, a graphic or a text selection takes one. Failures are the
/// global error.
class IPlaceBehavior : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IPLACEBEHAVIOR;

    /// What is to happen to the gun afterwards.
    enum AfterPlace : int32_t {
        /// The behaviour has seen to the gun, and placing goes on.
        kKeepPlaceGun = 1,
        /// The placed item leaves the gun.
        kStopPlacing = 3
    };
    enum PlaceFrom : int32_t { kFromPlaceGun = 0, kFromCascade = 1 };

    /// The user's click or drag.
    struct Gesture {
        /// The page or the item that receives the placed item.
        UIDRef parent;
        /// Where the button went down and where it came up, on the page. Equal points, or a single one, are a click.
        std::vector<XoPoint> points;
        PlaceFrom from = kFromPlaceGun;

        bool IsDrag() const { return points.size() > 1 && points[0] != points[1]; }
    };

    /// Places this item and answers the frames that were placed. The gun is left as it is. `afterPlace` may be null.
    virtual UIDList ProcessPlace(const Gesture& gesture, AfterPlace* afterPlace) = 0;

    /// Whether this object can take an item of the gun.
    virtual bool CanReplace() const = 0;
    /// Takes `item`, the first of the gun, in the place of its present content. Answers the frame that now holds the
    /// graphic; none on failure.
    virtual UID ProcessReplace(const UIDRef& item, AfterPlace* afterPlace, PlaceFrom from) = 0;
};

/// The behaviour of placed graphics and of frames.
class CGraphicPlaceBehavior : public CXoUnknown<IPlaceBehavior> {
public:
    using CXoUnknown::CXoUnknown;

    /// A click puts the item's top left at the point; a drag also scales it, in proportion, to fit the rectangle. A
    /// graphic without a frame gets one.
    UIDList ProcessPlace(const Gesture& gesture, AfterPlace* afterPlace) override;
    /// True for a path that is empty or holds one graphic, and for the graphic in such a path.
    bool CanReplace() const override;
    /// The graphic keeps its size, and gets the frame's top left. The frame that it came in is deleted.
    UID ProcessReplace(const UIDRef& item, AfterPlace* afterPlace, PlaceFrom from) override;
};
