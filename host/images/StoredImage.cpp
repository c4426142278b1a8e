/*
 * Reopens an image from the database with the format class that was recorded for it, and offers
 * the rows of a format as a RowSupplier.
 */
#include "host/images/StoredImage.h"

#include "sdk/images/ImageObjects.h"
#include "sdk/streams/StreamUtil.h"

RowSupplier RowsOf(IImageReadFormat* format, int32_t width)
{
    // The captured reference keeps the format alive for as long as any copy of the supplier.
    return [format = InterfacePtr<IImageReadFormat>::Share(format), width](int32_t y, std::span<uint8_t> row) {
        return format->ReadRows({.destination = row.data(),
                                 .firstRow = y,
                                 .columns = width,
                                 .destinationRowBytes = static_cast<int32_t>(row.size())});
    };
}

StoredImage::StoredImage(const UIDRef& image)
{
    const InterfacePtr<IImageAttributes> stored(image);
    if (!stored)
        return;
    fStream = StreamUtil::CreateDBStreamRead(image.GetDataBase(), GetData<IImageDataStream>(image));
    fFormat = CreateObject<IImageReadFormat>(GetData<IImageFormatClass>(image));
    // The format writes into a copy, so stored attributes that it does not report are kept.
    // fAttributes is set only after every step has worked, which is what IsOpen tests.
    InterfacePtr<IImageAttributes> attributes = CopyImageAttributes(stored);
    if (fStream && fFormat && fFormat->Open(fStream) && fFormat->GetImageAttributes(attributes))
        fAttributes = std::move(attributes);
}

StoredImage::~StoredImage()
{
    if (fFormat)
        fFormat->Close();
}
