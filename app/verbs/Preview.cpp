/*
 * Draws an import preview of a file into a picture of a given size and writes it as a PNG. The
 * size is checked first, then the input is opened and compared with the output, and only then is a
 * provider sought that can draw it.
 */
#include "app/Verb.h"
#include "host/document/placing/Placing.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/images/IImportPreview.h"
#include "sdk/streams/IXoStream.h"

namespace {

// Bounds the memory: at 8192x8192 the picture takes 201,326,592 bytes.
constexpr XoReal kLargestSide = 8192;

class Preview final : public Verb {
public:
    void Declare(Usage& usage) override
    {
        usage.Positional("FILE", "The file to preview", fFile);
        DeclareOutput(usage, "OUT.png", "The picture to write; not the file that it previews", fOutput);
        usage.Add("--size", "WxH", "Its size in pixels; 128x128 by default", fSize);
    }

    void Run(VerbContext& context) override
    {
        const int32_t width = ToPixels(fSize.width), height = ToPixels(fSize.height);
        const InterfacePtr<IXoStream> stream = context.OpenInput(fFile);
        // Comes before anything is written, since an output that is the same file would destroy
        // the input.
        RefuseOutputThatIsRead({{.file = fFile.Absolute()}}, fOutput, "which the preview reads");
        const InterfacePtr<IImportPreview> preview(FindImportProvider(stream));
        if (!preview)
            throw HostError("The file is not in a format that can be previewed.");

        // Three bytes for each pixel, all white at first. The preview is not enlarged, so a small
        // one may leave part of the picture as it is here. Starting with a size_t keeps the
        // product from being computed in 32 bits.
        std::vector<uint8_t> rgb(size_t{3} * width * height, 0xFF);
        if (preview->CreatePreview(rgb.data(), width, height, stream, /*mayEnlarge=*/false) == kSuccess)
            context.WritePNG(fOutput, width, height, rgb.data());
        else
            ErrorUtils::SetFirstError(kFailure, "No preview can be drawn.");
    }

private:
    static int32_t ToPixels(XoReal side)
    {
        // A side of 128.5 is refused rather than rounded.
        if (side != std::floor(side) || side > kLargestSide)
            throw UsageError("--size takes whole numbers up to " + std::to_string(int32_t(kLargestSide)));
        return static_cast<int32_t>(side);
    }

    PWFile fFile;
    PWFile fOutput;
    Size fSize{128, 128};
};

const VerbRow kRow =
    VerbRow::Of<Preview>("preview", VerbRow::kStandsAlone, "Draws the place dialog's preview of an EPS");

} // namespace
