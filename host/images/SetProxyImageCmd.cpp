/*
 * Carries out the command that gives page items a preview image. The command data holds one of
 * three kinds of proxy, and std::visit picks the Store overload for it: a rendered image is
 * encoded as TIFF, an encoded file is taken as it is, and decoded rows are converted and then
 * encoded as TIFF. All three end in StoreFile, which writes the file to the database and records
 * how to read it again. Only when that has worked is the image attached to the items.
 */
#include "host/core/DataImplementations.h"
#include "host/images/EngineImages.h"
#include "host/images/RasterConverter.h"
#include "host/images/StoredImage.h"
#include "host/images/codecs/TIFFEncoder.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/images/IProxyImageCmdData.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/streams/StreamUtil.h"

namespace {

/// Stores an image file in `image` and describes it there; answers the image, or null when no format can read it.
UIDRef StoreFile(const UIDRef& image, std::string_view file)
{
    // The image object must already exist, since its attributes are filled in here.
    const InterfacePtr<IImageAttributes> attributes(image);
    const InterfacePtr<IXoStream> in = StreamUtil::CreatePointerStreamRead(file.data(), std::ssize(file));
    const InterfacePtr<IImageReadFormat> format =
        CreateObject<IImageFormatManager>(kImageFormatManagerBoss)->QueryReadFormat(in);
    // The header is read before anything is written, so a file that no format understands never
    // reaches the database stream.
    if (!attributes || !format || !format->Open(in) || !format->GetImageAttributes(attributes))
        return {};
    const InterfacePtr<IXoStream> out =
        StreamUtil::CreateDBStreamWrite(image.GetDataBase(), GetData<IImageDataStream>(image));
    if (!out || !out->Write(file))
        return {};
    out->Close();
    // StoredImage creates its reader from this class, so it has to be the format that has just
    // read the file.
    SetData<IImageFormatClass>(image, GetClass(format));
    return image;
}

UIDRef Store(IDataBase* database, const RenderedProxy& proxy)
{
    // The encoded bytes are a temporary that lasts until StoreFile returns, which is long enough
    // for the stream that reads them in place.
    Image* image = FromHandle<Image>(proxy.image.get());
    return image ? StoreFile(NewImageObject(database), AsText(EncodeImageAsTIFF(image, proxy.resolution))) : UIDRef();
}

UIDRef Store(IDataBase*, const EncodedProxy& proxy)
{
    const std::string file = proxy.stream ? proxy.stream->ReadBytes(proxy.length) : "";
    // A stream that ends early is refused: 900 bytes where 1000 were promised store nothing.
    return std::ssize(file) == proxy.length ? StoreFile(proxy.image, file) : UIDRef();
}

UIDRef Store(IDataBase*, const DecodedProxy& proxy)
{
    // The target image's own attributes say which size and resolution are wanted. They must be
    // read before StoreFile, which overwrites them with those of the new file.
    const InterfacePtr<IImageAttributes> wanted(proxy.image);
    if (!wanted || !proxy.format || !proxy.sourceAttributes)
        return {};
    const RasterLayout source = proxy.sourceAttributes->GetLayout();
    RasterLayout output = wanted->GetLayout().Plain();
    // Thin lines of a bitmap survive its reduction only as grays.
    if (output.width != source.width || output.height != source.height)
        output.bitsPerChannel = 8;
    // Rows are pulled through the format and the converter while EncodeTIFF runs, so both must
    // stay alive until then. A 1-bit source 2000 pixels wide that is wanted at 500 comes out with
    // 8 bits per channel; at equal size the wanted depth stays.
    const auto converter = RasterConverter::Create(source, RowsOf(proxy.format, source.width), output);
    if (!converter)
        return {};
    // Undoes the fixed-point form in which the read formats store resolutions.
    const auto resolution = [&](ImageTag tag) { return wanted->Get<double>(tag) / kImageResolutionUnit; };
    const ImageDescription description{output, resolution(ImageTag::kXResolution), resolution(ImageTag::kYResolution)};
    return StoreFile(proxy.image, AsText(EncodeTIFF(description, converter->Rows())));
}

class SetProxyImageCmd final : public SequenceCmd {
public:
    using SequenceCmd::SequenceCmd;

private:
    void Do() override
    {
        // The item list's database matters only to a rendered proxy, which needs a new image
        // object. The other kinds bring their own image.
        const UIDRef image = std::visit([this](const auto& proxy) { return Store(fItemList.GetDataBase(), proxy); },
                                        GetData<IProxyImageCmdData>(this));
        if (!image) {
            ErrorUtils::SetFirstError(kFailure, "The preview image cannot be read.");
            return;
        }
        // All items share the one stored image.
        for (const UID item : fItemList)
            AttachImage(image.Sibling(item), image.GetUID());
    }
};

using ProxyImageCmdData = TransientData<IProxyImageCmdData>;

HOST_IMPLEMENTATION(SetProxyImageCmd);
HOST_IMPLEMENTATION(ProxyImageCmdData);

const BossTable kBosses{Boss(kSetProxyImageCmdBoss, {{IID_ICOMMAND, Host("SetProxyImageCmd")},
                                                     {IID_IPROXYIMAGECMDDATA, Host("ProxyImageCmdData")}})};

} // namespace
