// Several threads drawing and printing at once, each on a document of its own, as a host's background export does.
// What they share is the session: the plug-in's per-thread guards and scanners, the engine's tables, the renderers'
// locks and the caches of parsed graphics and placed documents.
#include "host/document/Document.h"
#include "host/graphics/drawing/PageDrawing.h"
#include "host/print/PrintJob.h"
#include "tests/support/HostTest.h"
#include "tests/support/Pagewell.h"
#include "tests/support/SampleEPS.h"

#include <thread>

namespace {

constexpr int kThreads = 4;

/// A page with an EPS, an SVG, a QR code and a page of another document.
void LayOut(const Pagewell& document)
{
    const Pagewell source({"--size", "60x40"});
    const std::string square = document.folder.Write("square.eps", MakeEPS("0 0 1 setrgbcolor 0 0 50 50 rectfill"));
    source.Run({"place", square, "--at", "5,5"});
    const std::string eps = document.folder.Write(
        "mark.eps", MakeEPS("1 0 0 0 setcmykcolor 10 10 moveto 90 10 lineto 50 90 lineto closepath fill "
                            "/Helvetica findfont 18 scalefont setfont 0 setgray 10 40 moveto (Mark) show"));
    const std::string svg = document.folder.Write(
        "ring.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80">)"
                    R"(<circle cx="40" cy="40" r="30" fill="none" stroke="green" stroke-width="8"/></svg>)");
    document.Run({"place", eps, "--at", "10,10"});
    document.Run({"place", svg, "--at", "120,10"});
    document.Run({"qr", "text", "threads", "--at", "10,120"});
    document.Run({"place", source.DocumentPath(), "--at", "120,120"});
}

struct Output {
    PagePixels pixels;
    std::string job;
};

Output DrawAndPrint(const std::string& path, const std::string& jobPath)
{
    const auto document = Document::Open(PWFile(path));
    Output output{*RenderPage(document->GetPage(1), 72, DrawPreset::kHighQuality), {}};
    PrintSettings settings;
    settings.fontDownload = PrintSettings::FontDownload::kComplete;
    PrintDocument(*document, settings, PWFile(jobPath));
    output.job = ReadFile(jobPath);
    return output;
}

class ConcurrentDrawing : public HostTest {};

TEST_F(ConcurrentDrawing, ThreadsDrawAndPrintWhatOneThreadDoes)
{
    const Pagewell document({"--size", "240x240"});
    LayOut(document);
    const Output expected = DrawAndPrint(document.DocumentPath(), fFolder.Path("expected.ps"));
    ASSERT_FALSE(expected.job.empty());

    std::vector<Output> outputs(kThreads);
    {
        std::vector<std::jthread> threads;
        for (int index = 0; index < kThreads; ++index) {
            threads.emplace_back([&, index] {
                outputs[size_t(index)] =
                    DrawAndPrint(document.DocumentPath(), fFolder.Path("job" + std::to_string(index) + ".ps"));
            });
        }
    }
    for (const Output& output : outputs) {
        EXPECT_EQ(output.pixels.rgb, expected.pixels.rgb);
        EXPECT_EQ(output.job, expected.job);
    }
}

} // namespace
