/*
 * Draws one page into RGB pixels and writes them as a PNG. Run makes its refusals before it draws,
 * so a bad resolution or an output path that the document reads from costs no rendering and
 * overwrites nothing.
 */
#include "app/Verb.h"
#include "host/graphics/drawing/PageDrawing.h"

namespace {

class Render final : public Verb {
public:
    void Declare(Usage& usage) override
    {
        DeclareOutput(usage, "OUT.png", "The picture to write; none of the files that the document links to", fOutput);
        usage.Add("--page", "N", "The page to draw; 1 by default", fPage);
        usage.Add("--dpi", "D", "Pixels to the inch; 72 by default", fResolution);
        usage.Choice(
            "--quality", "How placed graphics are drawn; high by default", fPreset,
            {{"fast", DrawPreset::kFast}, {"typical", DrawPreset::kTypical}, {"high", DrawPreset::kHighQuality}});
    }

    void Prepare() override { PrepareDrawingOnRGB(); }

    void Run(VerbContext& context) override
    {
        if (fResolution <= 0)
            throw UsageError("--dpi must be above 0");
        // A drawing at high quality reads the linked graphics and the sources of placed pages; those of every page are
        // kept, as the document needs them all.
        RefuseOutputThatIsRead(ListJobFiles(context.GetDocument(), {}), fOutput, "which the document links to");
        // An empty result sets kCancel as the global error and returns before the output is
        // written.
        const std::optional<PagePixels> pixels = RenderPage(context.GetDocument().GetPage(fPage), fResolution, fPreset);
        if (!pixels)
            return ErrorUtils::XoSetGlobalErrorCode(kCancel);
        context.WritePNG(fOutput, pixels->width, pixels->height, pixels->rgb.data());
    }

private:
    PWFile fOutput;
    int32_t fPage = 1;
    // At 72 a point of the page is one pixel, so a page 600 points wide comes out about 600 pixels
    // wide, and about 1200 at 144.
    XoReal fResolution = 72;
    DrawPreset fPreset = DrawPreset::kHighQuality;
};

const VerbRow kRow = VerbRow::Of<Render>("render", VerbRow::kReads, "Draws a page into a PNG file");

} // namespace
