/*
 * Reads, writes, shrinks and compares pictures held as 8-bit RGB. Rows follow one another without
 * padding at 3 bytes a pixel, which At and Reduced rely on to find a pixel. DrawWithGhostscript
 * joins the parts: it draws to a scratch PNG, loads that with FromPNG and shrinks it with Reduced.
 */
#include "tests/support/Picture.h"

#include "tests/support/Files.h"
#include "tests/support/Programs.h"

#include <algorithm>
#include <png.h>

namespace {

// The largest difference in a single channel, not a sum: (10, 20, 30) and (12, 20, 25) are 5
// apart.
int Distance(Pixel a, Pixel b)
{
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

} // namespace

std::ostream& operator<<(std::ostream& out, const Pixel& pixel)
{
    return out << "(" << pixel.red << ", " << pixel.green << ", " << pixel.blue << ")";
}

Picture Picture::FromPNG(const std::string& path)
{
    png_image image{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        throw std::runtime_error(path + ": " + image.message);
    // Must come between the two read calls: the first fills in the file's own format, and the
    // second converts to the one set here. PNG_IMAGE_SIZE depends on it as well.
    image.format = PNG_FORMAT_RGB;
    Picture picture{int(image.width), int(image.height), std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
    const png_color white{255, 255, 255};
    if (!png_image_finish_read(&image, &white, picture.rgb.data(), 0, nullptr))
        throw std::runtime_error(path + ": " + image.message);
    return picture;
}

void Picture::WritePNG(const std::string& path) const
{
    png_image image{
        .version = PNG_IMAGE_VERSION, .width = uint32_t(width), .height = uint32_t(height), .format = PNG_FORMAT_RGB};
    png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
}

Pixel Picture::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range("pixel outside the picture");
    const uint8_t* pixel = rgb.data() + (size_t(y) * width + x) * 3;
    return {pixel[0], pixel[1], pixel[2]};
}

Picture Picture::Reduced(int factor) const
{
    // `factor` must be at least 1. Columns and rows that do not fill a whole square are dropped: a
    // width of 10 with a factor of 4 gives 2 and leaves out the last two columns.
    Picture reduced{width / factor, height / factor, {}};
    const uint8_t* source = rgb.data();
    for (int y = 0; y < reduced.height; ++y) {
        for (int sample = 0; sample < reduced.width * 3; ++sample) {
            // The same channel in the top left pixel of the source square. With width 6, factor 2,
            // y 1 and sample 4, the offset is (6 + 1) * 2 * 3 + 1 = 43, the green of column 2 in
            // row 2.
            const uint8_t* corner = source + (size_t(y) * width + sample / 3) * factor * 3 + sample % 3;
            int sum = 0;
            for (int i = 0; i < factor * factor; ++i)
                sum += corner[(i / factor * width + i % factor) * 3];
            // The average rounds down: 255, 255, 0 and 0 sum to 510 and give 127.
            reduced.rgb.push_back(uint8_t(sum / (factor * factor)));
        }
    }
    return reduced;
}

testing::AssertionResult IsNear(Pixel actual, Pixel expected, int tolerance)
{
    return testing::AssertionResult(Distance(actual, expected) <= tolerance) << actual << " against " << expected;
}

testing::AssertionResult LooksLike(const Picture& actual, const Picture& expected, double share)
{
    // Two renderers cover an edge differently, by up to about this much.
    constexpr int kVisible = 64;
    // Compared first because the loop uses one set of coordinates for both: At would throw on a
    // smaller expected picture, and part of a larger one would go unchecked.
    if (actual.width != expected.width || actual.height != expected.height)
        return testing::AssertionFailure()
               << actual.width << "x" << actual.height << " against " << expected.width << "x" << expected.height;
    int different = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            different += Distance(actual.At(x, y), expected.At(x, y)) > kVisible;
    const int all = actual.width * actual.height;
    return testing::AssertionResult(different <= share * all) << different << " of " << all << " pixels differ";
}

Picture DrawWithGhostscript(const std::string& path, int dpi, int oversampling, const std::vector<std::string>& options)
{
    const ScratchFolder folder;
    // At 72 dpi and an oversampling of 4, the page is drawn at 288 dpi and reduced to 72 again.
    // The "%d" gives each page its own file, so later pages do not overwrite 1.png.
    std::vector<std::string> arguments{"gs",
                                       "-q",
                                       "-dSAFER",
                                       "-dEPSCrop",
                                       "-sDEVICE=png16m",
                                       "-r" + std::to_string(dpi * oversampling),
                                       "-o",
                                       folder.Path("%d.png")};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), {"-f", path});
    OutputOf(arguments);
    return Picture::FromPNG(folder.Path("1.png")).Reduced(oversampling);
}
