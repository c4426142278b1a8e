#pragma once

#include "sdk/objects/DataInterfaces.h"
#include "sdk/placing/PlaceGunID.h"

/// On a frame: whether it has its content fill it by itself.
using IAutoFit = IData<bool, IID_IAUTOFIT.value>;

/// Fits graphics to their frames, by command.
class IFrameFittingUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IFRAMEFITTINGUTILS;

    /// The frame's `IAutoFit`; nothing for an item that is no frame with content.
    virtual std::optional<bool> GetAutoFit(const UIDRef& frame) const = 0;
    /// Scales a graphic in proportion, to the largest size at which its frame shows all of it.
    virtual ErrorCode FitContentProportionally(const UIDRef& content) = 0;
    /// Moves a graphic to the middle of its frame.
    virtual ErrorCode CenterContent(const UIDRef& content) = 0;
    /// Fits a frame's content as an auto-fit frame does: in proportion, centred, and covering the frame.
    virtual ErrorCode ApplyAutoFit(const UIDRef& frame) = 0;
};
