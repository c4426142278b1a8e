/*
 * Reads stored images that consist of an `EPSImageHeader` followed by interleaved rows. `Open`
 * parses the header and notes where the pixels start, and the attribute and row calls work from
 * that state until `Close`. Each row read seeks to an absolute position, so requests may come in
 * any order. A second small class announces the format's name and flavour.
 */
#include "components/pageitems/eps/import/conversion/EPSImageHeader.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/images/IImageReadFormat.h"
#include "sdk/images/IImageUtils.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/placing/Flavors.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"
#include "sdk/support/CheckedMath.h"

#include <algorithm>

namespace {

constexpr int32_t kResolution = 72;
constexpr int32_t kRGBColorCode = 1;
constexpr int32_t kInvertedColorCode = 6;
constexpr int32_t kAlphaComponentCode = 1;

ImageColorKind ColorKindOf(const EPSImageHeader& header)
{
    switch (header.components) {
    case 1:
        return ImageColorKind::kGray;
    case 3:
        return ImageColorKind::kRGB;
    // Four components are CMYK unless the code says RGB. A header of the first version keeps the
    // default code of -1 and therefore counts as CMYK.
    case 4:
        return header.colorCode == kRGBColorCode ? ImageColorKind::kRGB : ImageColorKind::kCMYK;
    default:
        return ImageColorKind::kUnknown;
    }
}

/// Reads the images that a conversion has stored.
class EPSImageReadFormat final : public CXoUnknown<IImageReadFormat> {
public:
    using CXoUnknown::CXoUnknown;

    bool Open(IXoStream* stream) override
    {
        const std::optional<EPSImageHeader> header = EPSImageHeader::Read(stream);
        // Only a raw pointer is kept, so the stream must stay alive until `Close`. After a failed
        // `Open` it is null, which makes the attribute and row calls return false.
        fStream = header ? stream : nullptr;
        fHeader = header.value_or(EPSImageHeader());
        // The header need not lie at the start of the stream. In the first version the pixels
        // follow 28 bytes after the position at which `Open` began.
        fPixelOffset = stream->Tell();
        return header.has_value();
    }

    bool GetImageAttributes(IImageAttributes* attributes) override
    {
        if (!fStream)
            return false;
        const ImageColorKind kind = ColorKindOf(fHeader);
        attributes->Set(ImageTag::kWidth, fHeader.width);
        attributes->Set(ImageTag::kHeight, fHeader.height);
        attributes->Set(ImageTag::kChannelCount, fHeader.components);
        attributes->Set(ImageTag::kBitsPerChannel, fHeader.bitsPerComponent);
        attributes->Set(ImageTag::kColorKind, kind);
        if (kind == ImageColorKind::kGray && fHeader.colorCode == kInvertedColorCode)
            attributes->Set(ImageTag::kInverted, true);
        attributes->Set(ImageTag::kXResolution, kResolution * kImageResolutionUnit);
        attributes->Set(ImageTag::kYResolution, kResolution * kImageResolutionUnit);
        attributes->Set(ImageTag::kArrangement, ImageArrangement::kInterleaved);
        if (fHeader.extraComponentCode == kAlphaComponentCode) {
            attributes->Set(ImageTag::kAlphaKind, ImageAlphaKind::kStraight);
            attributes->Set(ImageTag::kAlphaFirst, false);
        }
        // An unknown kind, such as that of two components, fails only here, when the attributes
        // have already been filled in.
        return kind != ImageColorKind::kUnknown;
    }

    int32_t CountFurtherImages() override { return 0; }

    bool Close() override
    {
        fStream = nullptr;
        return true;
    }

    /// Looks from the stream's position, as `Open` reads, and leaves the position where it was.
    bool CanRead(IXoStream* stream) override
    {
        const int64_t start = stream->Tell();
        const bool hasMagic = EPSImageHeader::HasMagic(stream);
        stream->Seek(start);
        return hasMagic;
    }

    bool AcceptOption(ImageReadOption option, int32_t* value) override
    {
        // A resolution is supplied only where the caller has left it unset. Otherwise the one
        // acceptable value is image index 0, as the stream holds a single image.
        if (option != ImageReadOption::kResolution || *value != kImageReadOptionUnset)
            return option == ImageReadOption::kImageIndex && *value == 0;
        *value = kResolution;
        return true;
    }

    bool ReadRows(const ImageRowRequest& request) override
    {
        if (!fStream || !IsWithinImage(request))
            return false;
        // With one-bit gray, column 10 lies at bit 10, which is byte 1 with a shift of 2.
        const int64_t firstBit = BitsOf(request.firstColumn);
        const int64_t start = fPixelOffset + int64_t{fHeader.rowBytes} * request.firstRow + firstBit / 8;
        // A request for the full width starts at column 0, and equal strides make the rows
        // contiguous, so a single read serves them all.
        if (request.columns == fHeader.width && request.destinationRowBytes == fHeader.rowBytes)
            return ReadAt(start, {request.destination, size_t(request.rows) * fHeader.rowBytes});

        // Pixels that start inside a byte may reach into one byte more than the destination has.
        const int64_t shift = firstBit % 8;
        // Seven one-bit pixels after a shift of 2 span 9 bits and need 2 bytes here, though a
        // destination row may have only 1. `kept` therefore limits the copy.
        std::vector<uint8_t> row((shift + BitsOf(request.columns) + 7) / 8);
        const size_t kept = std::min<size_t>(row.size(), request.destinationRowBytes);
        for (int64_t index = 0; index < request.rows; ++index) {
            if (!ReadAt(start + index * fHeader.rowBytes, row))
                return false;
            // Brings the first wanted pixel to the start of the row's first byte.
            UtilsBoss::QueryUtils<IBitShiftUtils>()->ShiftLeft(row, int32_t(shift));
            std::copy_n(row.begin(), kept, request.destination + index * request.destinationRowBytes);
        }
        return true;
    }

private:
    // Widened before the first multiplication, so that the product is not computed in 32 bits.
    int64_t BitsOf(int32_t pixels) const { return int64_t{pixels} * fHeader.components * fHeader.bitsPerComponent; }

    /// A negative number counts as a huge one.
    bool IsWithinImage(const ImageRowRequest& request) const
    {
        return RangeFits(request.firstRow, request.rows, fHeader.height) &&
               RangeFits(request.firstColumn, request.columns, fHeader.width) &&
               BitsOf(request.columns) <= int64_t{request.destinationRowBytes} * 8;
    }

    // A short read counts as a failure. Rows that were copied before it stay in the destination.
    bool ReadAt(int64_t position, std::span<uint8_t> bytes) const
    {
        return fStream->Seek(position) == position &&
               fStream->XferByte(bytes.data(), std::ssize(bytes)) == std::ssize(bytes);
    }

    /// Null while the format is not open.
    IXoStream* fStream = nullptr;
    EPSImageHeader fHeader;
    int64_t fPixelOffset = 0;
};

class EPSImageReadFormatInfo final : public CXoUnknown<IImageReadFormatInfo> {
public:
    using CXoUnknown::CXoUnknown;

    void GetName(XoString& name) override { name.Append("EPS Image"); }
    void GetFlavors(VqVector<uint16_t>& flavors) override { flavors.push_back(kLXCBExternalFlavor); }
    bool HandlesFlavor(uint16_t flavor) override { return flavor == kLXCBExternalFlavor; }
};

REGISTER_IMPLEMENTATION(EPSImageReadFormat, kEPSImageReadFormatImpl);
REGISTER_IMPLEMENTATION(EPSImageReadFormatInfo, kEPSImageReadFormatInfoImpl);

} // namespace
