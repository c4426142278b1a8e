// The demo page, laid out by examples/demo.sh as a new user runs it.
#include "tests/support/Barcode.h"
#include "tests/support/Files.h"
#include "tests/support/Picture.h"
#include "tests/support/Programs.h"

#include <nlohmann/json.hpp>
#include <set>

namespace {

constexpr int kDPI = 144;
const std::string kAddress = "https://example.org";

class Demo : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sFolder = new ScratchFolder;
        const ProgramResult result = RunProgram({"env", "PAGEWELL_BIN=" + BuiltFile("bin"), "bash",
                                                 PAGEWELL_SOURCE_DIR "/examples/demo.sh", sFolder->Path()});
        ASSERT_EQ(result.status, 0) << result.err;
    }

    static void TearDownTestSuite() { delete std::exchange(sFolder, nullptr); }

    static std::string Path(const std::string& name) { return sFolder->Path(name); }

    static ScratchFolder* sFolder;
};

ScratchFolder* Demo::sFolder = nullptr;

TEST_F(Demo, ThePageHoldsEveryKindOfItemWithItsLinks)
{
    const auto info = nlohmann::json::parse(OutputOf({BuiltFile("bin/pagewell"), "info", Path("demo.pwd")}));
    std::set<std::string> kinds;
    for (const auto& item : info["items"]) {
        kinds.insert(item["kind"]);
        if (!item["link"].is_null()) {
            EXPECT_EQ(item["link"]["state"], "ok") << item;
        }
    }
    EXPECT_EQ(kinds,
              (std::set<std::string>{"eps", "wmf", "page", "svg", "math", "qr", "path", "text", "group", "frame"}));
}

TEST_F(Demo, GhostscriptPrintsThePictureThatIsOnScreen)
{
    const Picture screen = Picture::FromPNG(Path("demo.png"));
    EXPECT_EQ(screen.width, 792 * kDPI / 72);
    // Edges and text are anti-aliased differently by the two renderers, and nothing else may differ.
    EXPECT_TRUE(LooksLike(DrawWithGhostscript(Path("demo.ps"), kDPI), screen, 0.001));
}

TEST_F(Demo, TheQRCodeScansOnScreenInPrintAndOnItsPlate)
{
    EXPECT_EQ(ScanBarcode(Picture::FromPNG(Path("demo.png"))), kAddress);
    EXPECT_EQ(ScanBarcode(DrawWithGhostscript(Path("demo.ps"), kDPI)), kAddress);
    const Picture plate = DrawWithGhostscript(Path("demo-gold.ps"), kDPI);
    EXPECT_EQ(ScanBarcode(plate), kAddress);
    // The eclipse's corona is also gold: the plate holds it, and none of the page's process inks.
    EXPECT_LT(plate.At(864, 392).red, 128);
    EXPECT_EQ(plate.At(120, 120), kWhitePixel);
}

} // namespace
