// Writes the demo's binary art into a folder: a TIFF that an OPI proxy links, a single-file DCS, an image editor's
// EPS with a clipping path, and an EMF. All of it is drawn here, from numbers.
#include "tests/support/RastronixFile.h"
#include "tests/support/RawBytes.h"
#include "tests/support/SampleMetafiles.h"

#include <cmath>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <tiffio.h>

namespace {

using Paint = std::function<std::array<double, 3>(double x, double y)>;

/// Each pixel's RGB from its centre, as fractions of the width and height from the top left.
std::string Pixels(int columns, int rows, const Paint& paint)
{
    std::string bytes;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            for (double value : paint((column + 0.5) / columns, (row + 0.5) / rows))
                bytes += char(std::lround(std::clamp(value, 0.0, 1.0) * 255));
    return bytes;
}

std::array<double, 3> Mix(std::array<double, 3> a, std::array<double, 3> b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

/// A sky at dusk over three rows of hills: the image that hills.eps stands in for.
std::array<double, 3> Hills(double x, double y)
{
    const double hills[] = {0.55 + 0.08 * std::sin(x * 5 + 1), 0.68 + 0.06 * std::sin(x * 7 + 4),
                            0.8 + 0.05 * std::sin(x * 4 + 2)};
    const std::array<double, 3> greens[] = {{0.45, 0.62, 0.45}, {0.25, 0.5, 0.3}, {0.12, 0.36, 0.2}};
    // The nearest hill whose ridge lies above the point.
    int front = -1;
    for (int index = 0; index < 3; ++index)
        if (y > hills[index])
            front = index;
    if (front >= 0)
        return Mix(greens[front], {0.05, 0.15, 0.1}, (y - hills[front]) * 2);
    const double sun = std::hypot(x - 0.68, y - 0.42);
    if (sun < 0.11)
        return {1, 0.86, 0.5};
    return Mix(Mix({0.98, 0.7, 0.45}, {0.3, 0.45, 0.75}, 1 - y / 0.6), {1, 0.9, 0.7}, 0.02 / (sun * sun));
}

void WriteTIFF(const std::string& path, int size, double resolution, const Paint& paint)
{
    const std::string pixels = Pixels(size, size, paint);
    const std::unique_ptr<TIFF, void (*)(TIFF*)> tiff(TIFFOpen(path.c_str(), "w"), TIFFClose);
    if (!tiff)
        throw std::runtime_error("cannot write " + path);
    TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, size);
    TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, size);
    TIFFSetField(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff.get(), TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff.get(), TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff.get(), TIFFTAG_XRESOLUTION, float(resolution));
    TIFFSetField(tiff.get(), TIFFTAG_YRESOLUTION, float(resolution));
    TIFFSetField(tiff.get(), TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, size);
    for (int row = 0; row < size; ++row)
        if (TIFFWriteScanline(tiff.get(), const_cast<char*>(pixels.data() + row * size * 3), row) < 0)
            throw std::runtime_error("cannot write " + path);
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary);
    if (!(file << bytes) || !file.flush())
        throw std::runtime_error("cannot write " + path);
}

constexpr double kPi = std::numbers::pi;

/// An EPS of 120 points square that draws `body`.
std::string EPS(const std::string& title, const std::string& comments, const std::string& body)
{
    return fmt::format("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 120 120\n%%Title: {}\n{}%%EndComments\n{}\n"
                       "%%EOF\n",
                       title, comments, body);
}

/// A solar eclipse: a night-blue disc and a corona of gold ink, as a composite and one EPS for each plate.
std::string EclipseDCS()
{
    // Each plate draws its ink's share of the composite as gray, where black is full ink.
    const auto drawing = [](const std::string& sky, const std::string& corona, const std::string& moon) {
        return fmt::format("{} 0 0 120 120 rectfill\n"
                           "0 1 23 {{ 15 mul 60 60 translate rotate {} -4 42 8 14 rectfill -60 -60 translate }} for\n"
                           "{} 60 60 38 0 360 arc fill\n{} 60 60 34 0 360 arc fill",
                           sky, corona, corona, moon);
    };
    const auto gray = [](double ink) { return fmt::format("{} setgray", 1 - ink); };
    struct Plate {
        std::string name;
        double sky, corona, moon;
    };
    const Plate plates[] = {{"Cyan", 0.9, 0, 1},
                            {"Magenta", 0.7, 0, 0.8},
                            {"Yellow", 0.1, 0, 0.3},
                            {"Black", 0.35, 0, 0.85},
                            {"Gold", 0, 1, 0}};
    std::vector<std::string> sections;
    for (const Plate& plate : plates)
        sections.push_back(
            EPS("eclipse " + plate.name, "",
                "gsave\n" + drawing(gray(plate.sky), gray(plate.corona), gray(plate.moon)) + "\ngrestore"));
    const std::string composite =
        drawing("0.9 0.7 0.1 0.35 setcmykcolor", "0 0.2 1 0.1 (Gold) findcmykcustomcolor 1 setcustomcolor",
                "1 0.8 0.3 0.85 setcmykcolor");
    // The offsets are written with a fixed width, so that the header's length does not depend on them.
    const auto header = [&](size_t start) {
        std::string comments = "%%DocumentProcessColors: Cyan Magenta Yellow Black\n%%DocumentCustomColors: (Gold)\n"
                               "%%CMYKCustomColor: 0 0.2 1 0.1 (Gold)\n%%DCSFileVersion: 2.0\n";
        size_t offset = start;
        for (size_t index = 0; index < sections.size(); ++index) {
            comments +=
                fmt::format("%%PlateFile: ({}) EPS #{:08} {:08}\n", plates[index].name, offset, sections[index].size());
            offset += sections[index].size();
        }
        return EPS("eclipse", comments, "gsave\n" + composite + "\ngrestore");
    };
    std::string file = header(header(0).size());
    for (const std::string& section : sections)
        file += section;
    return file;
}

/// A green leaf, cut out by the file's clipping path.
RastronixFile Leaf()
{
    RastronixFile file{.columns = 240, .rows = 240, .resolution = 144, .mode = RastronixFile::kRGB};
    file.pixels = Pixels(240, 240, [](double x, double y) {
        const double along = (x + y) / 2, across = (x - y) * 0.7;
        const double vein = std::abs(across), rib = std::abs(std::fmod(along * 9 + vein * 6, 1.0) - 0.5);
        std::array<double, 3> green = Mix({0.55, 0.78, 0.25}, {0.1, 0.42, 0.15}, along);
        if (vein < 0.012 || (rib < 0.04 && vein < 0.3))
            green = Mix(green, {0.85, 0.95, 0.6}, 0.6);
        return green;
    });
    RastronixFile::Subpath outline;
    for (int step = 0; step <= 48; ++step) {
        // From the stalk at the bottom left to the tip at the top right, and back on the other side.
        const double t = step <= 24 ? step / 24.0 : 2 - step / 24.0, side = step <= 24 ? 1 : -1;
        const double width = 0.3 * std::sin(kPi * t) * (1 - 0.3 * t);
        const double along = 0.08 + 0.84 * t;
        outline.corners.push_back({along + side * width * 0.7, 1 - along + side * width * 0.7});
    }
    file.clipPath = {outline};
    return file;
}

/// Two sails and a hull on a blue sea, in EMF records.
std::string Sails()
{
    constexpr int64_t kNullPen = 0x80000008;
    const auto polygon = [](std::initializer_list<int> points) {
        std::string bytes;
        for (int point : points)
            bytes += Shorts(point);
        return bytes;
    };
    EMFWriter emf;
    int brush = 1;
    const auto fill = [&](uint32_t bgr, std::initializer_list<int> points) {
        emf.Add(39, {brush, 0, bgr, 0}).Add(37, {brush});
        emf.Add(86, {0, 0, 120, 120, int64_t(points.size() / 2)}, polygon(points));
        ++brush;
    };
    emf.Add(37, {kNullPen});
    emf.Add(39, {brush, 0, 0xF4E6D2, 0}).Add(37, {brush++}).Add(43, {0, 0, 120, 120});              // sky
    emf.Add(39, {brush, 0, 0x66D9FF, 0}).Add(37, {brush++}).Add(42, {14, 14, 36, 36});              // sun
    fill(0xA0602A, {0, 86, 120, 86, 120, 120, 0, 120});                                             // sea
    fill(0xC88A4A, {0, 96, 30, 92, 60, 97, 90, 92, 120, 96, 120, 120, 0, 120});                     // waves
    fill(0xFFFFFF, {60, 14, 60, 76, 22, 76});                                                       // main sail
    fill(0x4060E0, {64, 24, 64, 76, 96, 76});                                                       // jib
    fill(0x303A5A, {24, 80, 100, 80, 90, 92, 34, 92});                                              // hull
    emf.Add(38, {brush, 0, 2, 0, 0x303A5A}).Add(37, {brush++}).Add(27, {62, 10}).Add(54, {62, 80}); // mast
    return emf.Finish(120, 120);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_art FOLDER\n");
        return 64;
    }
    const std::string folder = argv[1];
    try {
        WriteTIFF(folder + "/hills.tif", 360, 216, Hills);
        WriteFile(folder + "/eclipse.dcs", EclipseDCS());
        WriteFile(folder + "/leaf.eps", Leaf().Bytes("leaf.eps"));
        WriteFile(folder + "/sails.emf", Sails());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "demo_art: %s\n", error.what());
        return 1;
    }
}
