/*
 * Delivers the pixels of an image as rows or single channels in a layout and colour space that the
 * caller chooses. ImageStream gathers its settings through setters, each of which discards the
 * converter, and the next read builds a new one from them. Interleaved rows go straight from the
 * converter to the caller, while planar rows and single channels are picked out of one held row.
 * ItemImageReader opens the image of an item and connects it to such a stream, so its stream
 * exists only between a successful Open and Close.
 */
#include "host/core/BossTable.h"
#include "host/images/RasterConverter.h"
#include "host/images/StoredImage.h"
#include "sdk/images/IImageStream.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/objects/CXoUnknown.h"

namespace {

class ImageStream final : public CXoUnknown<IImageStream> {
public:
    using CXoUnknown::CXoUnknown;

    void SetSource(IImageReadFormat* format, const IImageAttributes* attributes) override
    {
        fSource = attributes->GetLayout();
        fRows = RowsOf(format, fSource.width);
        Reconfigure();
    }

    void SetOutput(const IImageAttributes* attributes) override
    {
        fOutput = attributes->GetLayout();
        // The arrangement is kept beside the layout because ReadRow here, not the converter, puts
        // the channels in planes.
        fPlanar = attributes->Get<ImageArrangement>(ImageTag::kArrangement) == ImageArrangement::kPlanar;
        Reconfigure();
    }

    void SetInkAmounts(bool inkAmounts) override
    {
        fInkAmounts = inkAmounts;
        Reconfigure();
    }

    void SetColorSpaces(NEXContainerHandle source, NEXContainerHandle output) override
    {
        fSourceSpace = FromHandle<ColorSpace>(source);
        fOutputSpace = FromHandle<ColorSpace>(output);
        Reconfigure();
    }

    bool ReadRows(int32_t firstRow, int32_t count, std::span<uint8_t> rows, size_t rowBytes) override
    {
        // Prepare must run first, since it gives fRow the length that the stride is compared with.
        if (!Prepare() || !RangeFits(firstRow, count, fOutput.height) || rowBytes < fRow.size())
            return false;
        for (int32_t index = 0; index < count; ++index) {
            // The room is checked row by row, so the last row needs no padding: three rows of 30
            // bytes at a stride of 32 fit in 94 bytes. When a later row fails, the earlier ones
            // have already been written.
            if (!RangeFits(index * rowBytes, fRow.size(), rows.size()) ||
                !ReadRow(firstRow + index, rows.subspan(index * rowBytes, fRow.size())))
                return false;
        }
        return true;
    }

    bool ReadChannel(int32_t row, int32_t channel, std::span<uint8_t> line) override
    {
        if (!Prepare() || channel < 0 || channel >= fOutput.channels)
            return false;
        // With one channel there is nothing to separate, so this way also serves samples that are
        // not 8 bits wide.
        if (fOutput.channels == 1)
            return ReadRows(row, 1, line, line.size());
        if (fOutput.bitsPerChannel != 8 || std::ssize(line) < fOutput.width)
            return false;
        // The converted row is held, so asking for its channels one after another converts it
        // once.
        if (fHeldRow != row) {
            // Forgotten before the read, because a failed read may leave fRow partly overwritten.
            fHeldRow.reset();
            if (!fConverter->ReadRow(row, fRow))
                return false;
            fHeldRow = row;
        }
        // With 4 channels, channel 2 is taken from bytes 2, 6, 10 and so on.
        const size_t step = fOutput.channels;
        const uint8_t* sample = fRow.data() + channel;
        for (uint8_t& value : line.first(fOutput.width)) {
            value = *sample;
            sample += step;
        }
        return true;
    }

private:
    // The converter is built from the settings, and the held row was made by it, so a new setting
    // makes both stale.
    void Reconfigure()
    {
        fConverter.reset();
        fHeldRow.reset();
    }

    bool Prepare()
    {
        if (fConverter)
            return true;
        RasterLayout output = fOutput;
        // For CMYK the ink setting overrides the polarity in the output attributes: ink amounts
        // are stored as they are, and otherwise inverted.
        if (output.colorKind == ImageColorKind::kCMYK)
            output.inverted = !fInkAmounts;
        // A failure leaves the converter null, so the next read tries again, perhaps with better
        // settings.
        fConverter = RasterConverter::Create(fSource, fRows, output, fSourceSpace, fOutputSpace);
        if (fConverter)
            fRow.resize(output.RowBytes());
        return fConverter != nullptr;
    }

    bool ReadRow(int32_t y, std::span<uint8_t> row)
    {
        if (!fPlanar || fOutput.channels == 1)
            return fConverter->ReadRow(y, row);
        for (int32_t channel = 0; channel < fOutput.channels; ++channel) {
            // The planes follow one another, each as long as the image is wide: at a width of 100,
            // channel 2 starts at byte 200. ReadChannel refuses samples of other than 8 bits, and
            // so planar output of several channels does too.
            if (!ReadChannel(y, channel, row.subspan(static_cast<size_t>(channel) * fOutput.width)))
                return false;
        }
        return true;
    }

    RasterLayout fSource;
    RowSupplier fRows;
    RasterLayout fOutput;
    bool fPlanar = false;
    bool fInkAmounts = true;
    Ref<ColorSpace> fSourceSpace;
    Ref<ColorSpace> fOutputSpace;
    std::unique_ptr<RasterConverter> fConverter;
    /// The interleaved row that channels are picked from.
    std::vector<uint8_t> fRow;
    std::optional<int32_t> fHeldRow;
};

class ItemImageReader final : public CXoUnknown<IImageReader> {
public:
    using CXoUnknown::CXoUnknown;

    ErrorCode Open(const UIDRef& item, const IImageAttributes* output) override
    {
        // Lets a reader be opened again, and makes GetStream give null if this attempt fails.
        Close();
        if (!fImage.emplace(GetItemImage(item)).IsOpen())
            return kFailure;
        // The alpha settings are changed on a copy, so the caller's attributes stay as they were.
        const InterfacePtr<IImageAttributes> engineForm = CopyImageAttributes(output);
        engineForm->Set(ImageTag::kAlphaKind, ImageAlphaKind::kStraight);
        engineForm->Set(ImageTag::kAlphaFirst, true);
        // Both layouts are checked before the stream is made, so a bad one shows here and not at
        // the first row.
        if (!fImage->Attributes()->GetLayout().IsSound() || !engineForm->GetLayout().IsSound())
            return kFailure;
        fStream = CreateObject<IImageStream>(kImageStreamBoss);
        fStream->SetSource(fImage->Format(), fImage->Attributes());
        fStream->SetOutput(engineForm);
        return kSuccess;
    }

    IImageStream* GetStream() override { return fStream; }

    void Close() override
    {
        // The stream was given the image's format as its source, so it is released before the
        // image.
        fStream = nullptr;
        fImage.reset();
    }

private:
    std::optional<StoredImage> fImage;
    InterfacePtr<IImageStream> fStream;
};

HOST_IMPLEMENTATION(ImageStream);
HOST_IMPLEMENTATION(ItemImageReader);

const BossTable kBosses{
    Boss(kImageStreamBoss, {{IID_IIMAGESTREAM, Host("ImageStream")}}),
    Boss(kImageReaderBoss, {{IID_IIMAGEREADER, Host("ItemImageReader")}}),
};

} // namespace
