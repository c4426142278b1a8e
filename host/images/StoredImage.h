#pragma once

#include "host/images/codecs/ImageDecoder.h"
#include "sdk/images/IImageReadFormat.h"
#include "sdk/streams/IXoStream.h"

/// The whole rows of an open format whose image is `width` pixels wide. It keeps a reference to the format.
RowSupplier RowsOf(IImageReadFormat* format, int32_t width);

/// A stored image, open for reading until the end of its scope.
class StoredImage {
public:
    explicit StoredImage(const UIDRef& image);
    StoredImage(const StoredImage&) = delete;
    StoredImage& operator=(const StoredImage&) = delete;
    ~StoredImage();

    /// Whether the image exists and its format could read its header.
    bool IsOpen() const { return fAttributes != nullptr; }
    IImageReadFormat* Format() const { return fFormat; }
    /// The image's attributes; those of its layout come from its bytes, since they must agree with the rows.
    const IImageAttributes* Attributes() const { return fAttributes; }

private:
    InterfacePtr<IXoStream> fStream;
    InterfacePtr<IImageReadFormat> fFormat;
    InterfacePtr<IImageAttributes> fAttributes;
};
