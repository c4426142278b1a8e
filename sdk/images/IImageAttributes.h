#pragma once

#include "sdk/images/ImagesID.h"
#include "sdk/images/RasterLayout.h"
#include "sdk/objects/InterfacePtr.h"
#include "sdk/support/ByteReader.h"

/// What can be said about an image. The values are stored in documents.
enum class ImageTag : int32_t {
    kWidth = 100,
    kHeight = 101,
    kBitsPerChannel = 102,
    /// An `ImageColorKind`.
    kColorKind = 103,
    /// The colour channels, one for indexed pixels, and any others.
    kChannelCount = 106,
    /// Pixels per inch in 16.16 fixed point.
    kXResolution = 108,
    kYResolution = 109,
    /// An `ImageArrangement`.
    kArrangement = 110,
    /// Bytes: the components of each index in turn.
    kColorMap = 111,
    /// Bytes: the image editor's path records.
    kClipPath = 117,
    /// Bytes: an ICC profile.
    kProfile = 122,
    /// See `RasterLayout::inverted`.
    kInverted = 123,
    kClipPathName = 128,
    kAlphaFirst = 129,
    kAlphaChannelNames = 133,
    /// An `ImageAlphaKind`.
    kAlphaKind = 134,
    /// A `ProxyOrigin`.
    kProxyOrigin = 136,
    kProfileName = 139,
};

enum class ImageArrangement : int32_t { kInterleaved = 1, kPlanar = 2 };
enum class ProxyOrigin : int32_t { kUnknown = 0, kEmbeddedPreview = 1, kRendered = 2 };

/// One pixel per inch in the resolution tags.
inline constexpr int32_t kImageResolutionUnit = 0x10000;

/// The tags of an image, each a number or a run of bytes.
class IImageAttributes : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IIMAGEATTRIBUTES;

    virtual bool Has(ImageTag tag) const = 0;
    /// A tag's bytes, until the next change; none for a missing tag.
    virtual ByteSpan GetBytes(ImageTag tag) const = 0;
    virtual void SetBytes(ImageTag tag, ByteSpan bytes) = 0;
    virtual void Remove(ImageTag tag) = 0;
    /// Replaces all tags by those of `other`.
    virtual void CopyFrom(const IImageAttributes* other) = 0;

    /// A tag that holds a number, a flag or an enumerator; 0 for a missing tag.
    template <class Value = int32_t>
    Value Get(ImageTag tag) const
    {
        return static_cast<Value>(ByteReader(GetBytes(tag)).I32LE());
    }
    template <class Value>
    void Set(ImageTag tag, Value value)
    {
        SetNumber(tag, static_cast<int32_t>(value));
    }

    /// The tags that say how the samples lie, as they stand: test them with `RasterLayout::IsSound`.
    RasterLayout GetLayout() const;
    /// Sets those tags, for interleaved channels.
    void SetLayout(const RasterLayout& layout);

private:
    void SetNumber(ImageTag tag, int32_t number);
};

/// A copy of the attributes that lives in no database.
InterfacePtr<IImageAttributes> CopyImageAttributes(const IImageAttributes* attributes);
