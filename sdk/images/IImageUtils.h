#pragma once

#include "sdk/images/IImageAttributes.h"

class IXoStream;

/// Questions about images; a utility.
class IImageUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IIMAGEUTILS;

    struct SharedImage {
        UID sourceItem;
        UID image;
    };

    /// An image that `item` may take over: that of another item of its class which was imported from the stream's
    /// file as the file is now. Both are none when there is no such image.
    virtual SharedImage FindImageOfSameFile(IXoStream* stream, const UIDRef& item) const = 0;
    /// Another item of the same class that was imported from the same state of the same file, or null.
    virtual UIDRef FindItemOfSameFile(const UIDRef& item) const = 0;
    /// The same, for an item that is up to date and whose cached drawing `item` can take over.
    virtual UIDRef FindItemOfSameDrawing(const UIDRef& item) const = 0;

    /// Whether there are channels beyond the colour.
    virtual bool HasExtraChannels(const IImageAttributes* attributes) const = 0;
    /// Whether the first of those is the opacity.
    virtual bool HasTransparency(const IImageAttributes* attributes) const = 0;
};

/// A utility for rows whose pixels don't start on a byte.
class IBitShiftUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IBITSHIFTUTILS;

    /// Moves the row's bits towards its start by 0 to 7 places; zeros follow.
    virtual void ShiftLeft(std::span<uint8_t> row, int32_t bits) const = 0;
};
