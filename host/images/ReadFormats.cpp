/*
 * Wraps the TIFF, JPEG and PNG decoders as read formats and finds the one that fits a stream.
 * QueryReadFormat creates each candidate and asks CanRead, which looks at the first bytes and puts
 * the stream back. The caller then opens the format it was given, asks for the attributes and
 * pulls rows. One class template serves the three file kinds, and a Codec constant supplies what
 * differs between them. Attributes and rows are refused unless an Open has succeeded and no Close
 * has followed.
 */
#include "host/core/BossTable.h"
#include "host/core/ClassRegistry.h"
#include "host/images/BitRows.h"
#include "host/images/StreamByteSource.h"
#include "host/images/codecs/JPEGDecoder.h"
#include "host/images/codecs/PNGDecoder.h"
#include "host/images/codecs/TIFFDecoder.h"
#include "sdk/images/IImageReadFormat.h"
#include "sdk/objects/CXoUnknown.h"

#include <algorithm>
#include <array>

namespace {

// What a read format needs to know about its file kind. The constants are passed as template
// arguments by reference, so each one yields a class of its own.
struct Codec {
    bool (*hasSignature)(std::span<const uint8_t> head);
    std::unique_ptr<ImageDecoder> (*open)(ByteSource& source);
    // When set, GetImageAttributes marks CMYK images as inverted and the samples themselves stay
    // as they were decoded.
    bool storesCMYKInverted = false;
};

constexpr Codec kTIFFCodec{HasTIFFSignature, OpenTIFF};
constexpr Codec kJPEGCodec{HasJPEGSignature, OpenJPEG, true};
constexpr Codec kPNGCodec{HasPNGSignature, OpenPNG};

// Resolutions are kept as whole multiples of 1/kImageResolutionUnit. One that is too large for 32
// bits ends at the limit instead of overflowing.
int32_t ToFixedResolution(double resolution)
{
    return SaturatingCast<int32_t>(std::round(resolution * kImageResolutionUnit));
}

template <const Codec& codec>
class CodecReadFormat final : public CXoUnknown<IImageReadFormat> {
public:
    using CXoUnknown::CXoUnknown;

    bool Open(IXoStream* stream) override
    {
        // The old decoder has to go before emplace replaces the source that it reads from.
        Close();
        fDecoder = codec.open(fSource.emplace(stream));
        if (!fDecoder) {
            // A refused stream goes back to where it was found, so that something else can still
            // read it.
            fSource->Rewind();
            fSource.reset();
        }
        return fDecoder != nullptr;
    }

    bool GetImageAttributes(IImageAttributes* attributes) override
    {
        if (!fDecoder)
            return false;
        const ImageDescription& description = fDecoder->Description();
        attributes->SetLayout(description.layout);
        if (codec.storesCMYKInverted && description.layout.colorKind == ImageColorKind::kCMYK)
            attributes->Set(ImageTag::kInverted, true);
        attributes->Set(ImageTag::kXResolution, ToFixedResolution(description.xResolution));
        attributes->Set(ImageTag::kYResolution, ToFixedResolution(description.yResolution));
        if (!description.profile.empty())
            attributes->SetBytes(ImageTag::kProfile, description.profile);
        return true;
    }

    int32_t CountFurtherImages() override { return 0; }

    bool Close() override
    {
        fDecoder.reset();
        fSource.reset();
        return true;
    }

    bool CanRead(IXoStream* stream) override
    {
        StreamByteSource source(stream);
        std::array<uint8_t, 8> head{};
        // A file of fewer than eight bytes gives a shorter head, so the signature test does not
        // take the zero padding for file content.
        const size_t count = source.ReadAt(0, head);
        source.Rewind();
        return codec.hasSignature(std::span(head).first(count));
    }

    bool AcceptOption(ImageReadOption option, int32_t* value) override
    {
        // Zero is the only index there is, in keeping with CountFurtherImages.
        return option == ImageReadOption::kImageIndex && *value == 0;
    }

    bool ReadRows(const ImageRowRequest& request) override
    {
        if (!fDecoder || !LiesInImage(request))
            return false;
        const RasterLayout& layout = fDecoder->Description().layout;
        const uint64_t pixelBits = layout.channels * layout.bitsPerChannel;
        const size_t rowBytes = request.destinationRowBytes;
        fRow.resize(layout.RowBytes());
        for (int32_t index = 0; index < request.rows; ++index) {
            // A whole row is decoded even if few columns are wanted. When a row fails, those
            // before it have already been written to the destination.
            if (!fDecoder->ReadRow(request.firstRow + index, fRow))
                return false;
            // Columns are turned into bit positions because a pixel need not start on a byte. At 1
            // bit per pixel, column 10 is bit 10, inside the second byte; with three channels of 8
            // bits it is bit 240, the start of byte 30.
            CopyBits({request.destination + index * rowBytes, rowBytes}, fRow, request.firstColumn * pixelBits,
                     request.columns * pixelBits);
        }
        return true;
    }

private:
    bool LiesInImage(const ImageRowRequest& request) const
    {
        const RasterLayout& layout = fDecoder->Description().layout;
        // The row length must be positive because ReadRows turns it into a size_t, where a
        // negative number would become huge.
        return RangeFits(request.firstRow, request.rows, layout.height) &&
               RangeFits(request.firstColumn, request.columns, layout.width) && request.destinationRowBytes > 0;
    }

    // Declared before the decoder so that it is destroyed after it, since the decoder reads from
    // it.
    std::optional<StreamByteSource> fSource;
    std::unique_ptr<ImageDecoder> fDecoder;
    std::vector<uint8_t> fRow;
};

using TIFFReadFormat = CodecReadFormat<kTIFFCodec>;
using JPEGReadFormat = CodecReadFormat<kJPEGCodec>;
using PNGReadFormat = CodecReadFormat<kPNGCodec>;

class ImageFormatManager final : public CXoUnknown<IImageFormatManager> {
public:
    using CXoUnknown::CXoUnknown;

    InterfacePtr<IImageReadFormat> QueryReadFormat(IXoStream* stream) override
    {
        // The first format that recognises the stream wins, so the order of the list matters. The
        // format is returned unopened.
        for (const ClassID boss : ReadFormatClasses()) {
            if (InterfacePtr<IImageReadFormat> format = CreateObject<IImageReadFormat>(boss);
                format && format->CanRead(stream))
                return format;
        }
        return nullptr;
    }

private:
    /// The host's own formats, then those that plug-ins bring.
    static std::vector<ClassID> ReadFormatClasses()
    {
        std::vector<ClassID> classes{kTIFFReadFormatBoss, kJPEGReadFormatBoss, kPNGReadFormatBoss};
        // The lock covers the walk over the registry and ends with this function. Ids are handed
        // out rather than pointers, so the caller can create objects without holding it.
        const std::lock_guard lock(ObjectModelMutex());
        for (const BossClass* boss : ClassRegistry::Instance().AllClasses())
            if (boss->Find(IID_IIMAGEREADFORMAT) >= 0 &&
                std::find(classes.begin(), classes.end(), boss->id) == classes.end())
                classes.push_back(boss->id);
        return classes;
    }
};

HOST_IMPLEMENTATION(TIFFReadFormat);
HOST_IMPLEMENTATION(JPEGReadFormat);
HOST_IMPLEMENTATION(PNGReadFormat);
HOST_IMPLEMENTATION(ImageFormatManager);

const BossTable kBosses{
    Boss(kTIFFReadFormatBoss, {{IID_IIMAGEREADFORMAT, Host("TIFFReadFormat")}}),
    Boss(kJPEGReadFormatBoss, {{IID_IIMAGEREADFORMAT, Host("JPEGReadFormat")}}),
    Boss(kPNGReadFormatBoss, {{IID_IIMAGEREADFORMAT, Host("PNGReadFormat")}}),
    Boss(kImageFormatManagerBoss, {{IID_IIMAGEFORMATMANAGER, Host("ImageFormatManager")}}),
};

} // namespace
