/*
 * Lets callers make images whose pixels are pulled from an ImageSource on demand, and copy or
 * shift rows of pixels that need not start on a byte. The image work goes to Image::FromSource and
 * the bit work to CopyBits.
 */
#include "host/core/BossTable.h"
#include "host/graphics/GraphicsError.h"
#include "host/graphics/Image.h"
#include "host/images/BitRows.h"
#include "sdk/images/IImageUtils.h"
#include "sdk/images/IVirtualImageUtils.h"
#include "sdk/objects/CXoUnknown.h"

namespace {

class VirtualImageUtils final : public CXoUnknown<IVirtualImageUtils> {
public:
    using CXoUnknown::CXoUnknown;

    NEXContainerHandle NewImage(std::unique_ptr<ImageSource> source, const Description& description) const override
    {
        const Ref<ColorSpace> space = FromHandle<ColorSpace>(description.colorSpace);
        // The bits of a pixel must divide evenly among the components: 32 bits in a space of four
        // give 8 each, while 30 are refused.
        if (!source || !space || description.bitsPerPixel % space->ComponentCount() != 0)
            return nullptr;
        // Shared ownership makes the lambda copyable, which a captured unique_ptr would not, and
        // keeps the source alive as long as any copy of it.
        const auto pull = [source = std::shared_ptr(std::move(source))](const TDXIntRect& area, uint8_t* pixels,
                                                                        size_t rowBytes) {
            NEXHandleError(source->GetPixels(pixels, area, rowBytes).Detach());
        };
        try {
            const ImageFormat format{.space = space,
                                     .bounds = description.bounds,
                                     .bitsPerComponent = description.bitsPerPixel / space->ComponentCount(),
                                     .decode = description.decode};
            return Image::FromSource(format, pull).Detach();
        } catch (const GraphicsError&) {
            // A format that the engine rejects becomes a null handle, so its GraphicsError does
            // not reach the caller.
            return nullptr;
        }
    }

    void CopyColumns(std::span<uint8_t> destination, std::span<const uint8_t> row, int32_t firstColumn, int32_t columns,
                     int32_t bitsPerPixel) const override
    {
        // If either product overflows, nothing is copied and the destination stays as it was.
        // Column 5 at 4 bits per pixel starts at bit 20, in the middle of the third byte.
        const auto first = CheckedMultiply(firstColumn, bitsPerPixel);
        const auto count = CheckedMultiply(columns, bitsPerPixel);
        if (first && count)
            CopyBits(destination, row, *first, *count);
    }
};

class BitShiftUtils final : public CXoUnknown<IBitShiftUtils> {
public:
    using CXoUnknown::CXoUnknown;

    // Source and destination are the same bytes, and the count is the whole row although fewer
    // bits remain after the shift: 2 bytes shifted by 3 ask for 16 bits where 13 are left.
    // CopyBits has to cope with both.
    void ShiftLeft(std::span<uint8_t> row, int32_t bits) const override { CopyBits(row, row, bits, row.size() * 8); }
};

HOST_IMPLEMENTATION(VirtualImageUtils);
HOST_IMPLEMENTATION(BitShiftUtils);

const BossTable kBosses{AddTo(
    kUtilsBoss, {{IID_IVIRTUALIMAGEUTILS, Host("VirtualImageUtils")}, {IID_IBITSHIFTUTILS, Host("BitShiftUtils")}})};

} // namespace
