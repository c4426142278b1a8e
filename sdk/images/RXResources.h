// The resource blocks that the image editor stores with its images.
#pragma once

#include "sdk/images/IImageAttributes.h"
#include "sdk/values/Geometry.h"

class IPathGeometry;

/// The signature of the image editor's own blocks.
inline constexpr uint32_t kRXResourceType = FourCC("8BIM");

/// The data of the first block of that type and ID; nothing when there is none before the blocks end or go wrong.
std::optional<ByteSpan> GetRXResource(ByteSpan resources, uint32_t type, uint16_t id);

/// Sets `ImageTag::kClipPath` and its name when the resources name a clipping path.
void ConvertRXResourcesToXoTags(ByteSpan resources, IImageAttributes* attributes);

/// Turns the records of `ImageTag::kClipPath` into a page item's path; on `kClipPathConverterBoss`.
class IClipPathConverter : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ICLIPPATHCONVERTER;

    /// Replaces the subpaths of `path`. A stored coordinate, in which 2^24 spans the image, is multiplied by `scale`
    /// and moved by `origin`. Records without a knot change nothing and answer false.
    virtual bool Convert(ByteSpan records, const XoPoint& scale, const XoPoint& origin, IPathGeometry* path) const = 0;
};
