/*
 * Writes one image's samples to a stream in the database and then makes that stream the image of a
 * page item. The constructor puts a header of sizes before the samples, `Append` adds bytes in the
 * order they come, and `Finish` comes last, as the image's attributes are read back from the
 * closed stream.
 */
#include "components/pageitems/eps/import/conversion/ImageWriter.h"

#include "components/pageitems/eps/EPSID.h"
#include "components/pageitems/eps/import/conversion/EPSImageHeader.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/images/IImageReadFormat.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/placing/ImportServices.h"
#include "sdk/streams/StreamUtil.h"

ImageWriter::ImageWriter(IDataBase* database, const VRNImage& image)
    : fImage(NewImageObject(database)),
      fStream(StreamUtil::CreateDBStreamWrite(database, GetData<IImageDataStream>(fImage)))
{
    if (fStream)
        EPSImageHeader{int32_t(image.rowBytes), int32_t(image.width), int32_t(image.height),
                       int32_t(image.bitsPerComponent), int32_t(image.components)}
            .Write(fStream);
}

void ImageWriter::Append(const uint8_t* bytes, uint32_t count)
{
    if (fStream)
        fStream->Write(AsText({bytes, count}));
}

void ImageWriter::Finish(const UIDRef& item)
{
    if (!fStream)
        return;
    // `Describe` opens the same data for reading, so the writing stream is closed first. The
    // member is null from here on, which makes a later `Append` or `Finish` do nothing.
    std::exchange(fStream, nullptr)->Close();
    Describe();
    InterfacePtr<IImageAttributes>(item)->CopyFrom(InterfacePtr<IImageAttributes>(fImage));
    AttachImage(item, fImage.GetUID());
    SetData<IImageIndex>(item, 0);
    CmdUtils::ProcessCommand<IClassIDData>(kSetImageFormatCmdBoss, fImage, kEPSImageReadFormatBoss);
}

void ImageWriter::Describe() const
{
    const auto stream = StreamUtil::CreateDBStreamRead(fImage.GetDataBase(), GetData<IImageDataStream>(fImage));
    const auto format = CreateObject<IImageReadFormat>(kEPSImageReadFormatBoss);
    if (format->Open(stream))
        format->GetImageAttributes(InterfacePtr<IImageAttributes>(fImage));
    format->Close();
}
