// sdk/images is the host's image services: reading raster files, storing images and proxies in a document, and
// handing them to the graphics engine.
#pragma once

#include "sdk/objects/CoreID.h"

inline constexpr uint32_t kImagesPrefix = kStandInPrefix + 0x400;

/// A page item that shows a stored image.
inline constexpr ClassID kImageItemBoss{5890};
/// Gives the items of its list the image that its `IUIDRefData` names, in place of their own. An image that another
/// item holds is copied.
inline constexpr ClassID kAttachImageCmdBoss{5892};
/// Recognises TIFF streams (`IImageReadFormat`) and draws their previews (`IImportPreview`).
inline constexpr ClassID kTIFFImportBoss{5893};
inline constexpr ClassID kImageAttributesBoss{5894};
/// A stored image: `IImageAttributes`, `IImageDataStream` and `IImageFormatClass`.
inline constexpr ClassID kImageDataBoss{5896};
inline constexpr ClassID kSetProxyImageCmdBoss{5897};
/// Deletes the images of the items of its list.
inline constexpr ClassID kDetachImageCmdBoss{5901};
inline constexpr ClassID kImageFormatManagerBoss{5902};
/// Names the read format, in its `IClassIDData`, of the images of its list.
inline constexpr ClassID kSetImageFormatCmdBoss{5908};
inline constexpr ClassID kClipPathConverterBoss{5912};
inline constexpr ClassID kImageStreamBoss{5938};
inline constexpr ClassID kImageReaderBoss{5952};
/// Enters the images of its list into the document's `IImageList`.
inline constexpr ClassID kRegisterImageCmdBoss{5989};
inline constexpr ClassID kCachedImageBoss{6088};
inline constexpr ClassID kJPEGDecoderBoss{7170};
inline constexpr ClassID kJPEGReadFormatBoss{7425};
inline constexpr ClassID kTIFFReadFormatBoss{10753};
inline constexpr ClassID kPNGReadFormatBoss{kImagesPrefix + 1};

inline constexpr XoIID IID_IIMAGEDATASTREAM{307};
inline constexpr XoIID IID_IIMAGEATTRIBUTES{5895};
inline constexpr XoIID IID_IIMAGEREFERENCE{5898};
inline constexpr XoIID IID_IIMAGEFORMATCLASS{5899};
inline constexpr XoIID IID_IIMAGEFORMATMANAGER{5902};
inline constexpr XoIID IID_ICLIPPATHCONVERTER{5906};
inline constexpr XoIID IID_IPROXYIMAGECMDDATA{5908};
inline constexpr XoIID IID_IIMAGELIST{5934};
inline constexpr XoIID IID_IIMAGESTREAM{5938};
inline constexpr XoIID IID_IIMAGEREADER{5954};
inline constexpr XoIID IID_IIMAGEUTILS{5959};
inline constexpr XoIID IID_IBITSHIFTUTILS{5960};
inline constexpr XoIID IID_IVIRTUALIMAGEUTILS{6010};
inline constexpr XoIID IID_ICACHEDIMAGEGROUP{6023};
inline constexpr XoIID IID_ICACHEDIMAGE{6088};
inline constexpr XoIID IID_IIMAGEDATALINKREFERENCE{35923};
inline constexpr XoIID IID_IIMAGECACHE{6089};
inline constexpr XoIID IID_IJPEGDECODER{7170};
inline constexpr XoIID IID_IIMPORTPREVIEW{29454};
inline constexpr XoIID IID_IRXPATHFINDER{0x7A03};
inline constexpr XoIID IID_IRXCLIPPINGPATHUTILS{0x9202};
inline constexpr XoIID IID_IIMAGEREADFORMAT{kImagesPrefix + 1};
inline constexpr XoIID IID_IIMAGEREADFORMATINFO{kImagesPrefix + 2};
inline constexpr XoIID IID_IIMAGEPROVENANCE{kImagesPrefix + 3};
