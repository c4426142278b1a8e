#pragma once

#include "sdk/images/IImageAttributes.h"
#include "sdk/values/XoString.h"

class IXoStream;

/// A rectangle of pixels to be read, and where they go.
struct ImageRowRequest {
    uint8_t* destination = nullptr;
    int32_t firstRow = 0;
    int32_t firstColumn = 0;
    int32_t columns = 0;
    int32_t rows = 1;
    int32_t destinationRowBytes = 0;
};

/// What a host may ask a read format to agree to.
enum class ImageReadOption : int32_t { kResolution = 1, kImageIndex = 2 };
/// The value of an option that is left to the format.
inline constexpr int32_t kImageReadOptionUnset = 0x7FFFFFFF;

/// Reads the images of one file format. The host's own formats take the stream's position for the image's start.
class IImageReadFormat : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IIMAGEREADFORMAT;

    /// Reads the header; the stream stays in use until `Close`.
    virtual bool Open(IXoStream* stream) = 0;
    /// Sets the tags that describe the open image and leaves the others alone.
    virtual bool GetImageAttributes(IImageAttributes* attributes) = 0;
    /// How many images follow the first.
    virtual int32_t CountFurtherImages() = 0;
    virtual bool Close() = 0;
    /// Whether the stream begins as this format's files do.
    virtual bool CanRead(IXoStream* stream) = 0;
    /// Whether the format can read with that value; it may fill in an unset one.
    virtual bool AcceptOption(ImageReadOption option, int32_t* value) = 0;
    /// Delivers interleaved samples as the attributes describe them, each row's first pixel at the start of a byte.
    virtual bool ReadRows(const ImageRowRequest& request) = 0;
};

/// Names a read format to the host; on the format's boss.
class IImageReadFormatInfo : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IIMAGEREADFORMATINFO;

    /// The Get operations append to their argument.
    virtual void GetName(XoString& name) = 0;
    virtual void GetFlavors(VqVector<uint16_t>& flavors) = 0;
    virtual bool HandlesFlavor(uint16_t flavor) = 0;
};

/// Finds the read format for a stream; on `kImageFormatManagerBoss`.
class IImageFormatManager : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IIMAGEFORMATMANAGER;

    /// A new, unopened format that can read the stream from its position, or null. The position stays.
    virtual InterfacePtr<IImageReadFormat> QueryReadFormat(IXoStream* stream) = 0;
};
