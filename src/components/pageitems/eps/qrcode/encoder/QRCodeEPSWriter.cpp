/*
 * Turns a finished symbol into EPS text and passes it to the sink in three pieces: the header, the
 * colour set-up, then the rectangles with the trailer. WriteQRCodeEPS settles the module size
 * first, since the bounding box and the rectangles both derive from it. Light modules are not
 * drawn.
 */
#include "components/pageitems/eps/qrcode/encoder/QRCodeEPSWriter.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr int kQuietModules = 4;
constexpr double kMinimumSide = 85.039;
constexpr double kMinimumModuleSize = 2.0;

std::string Header(double side)
{
    return fmt::format("%!PS-Kelvo-3.1 EPSF-3.0\n"
                       "%%BoundingBox: 0.000000 0.000000 {0:f} {0:f}\n"
                       "%%LanguageLevel: 3\n"
                       "%%Pages: 1 \n"
                       "%%DocumentData: Clean7Bit\n"
                       "%%DocumentProcessColors: (atend)\n"
                       "%%DocumentCustomColors: (atend)\n"
                       "%%EndComments\n"
                       "/rf {{ rectfill }} bind def\n",
                       float(side));
}

/// One rectangle for each dark module, column by column from the top left.
std::string Rectangles(const QrMatrix& symbol, double moduleSize)
{
    const double margin = kQuietModules * moduleSize;
    const std::string sizeAndFill = fmt::format("{0:f} {0:f} rf\n", float(moduleSize));
    std::string text;
    double x = margin;
    for (int column = 0; column < symbol.Size(); ++column, x += moduleSize) {
        // PostScript's y grows upwards and rectfill starts from the lower left corner, so row 0
        // gets the highest y. With 21 modules of size 2 and a margin of 8, y runs from 42 + 8 - 2
        // = 48 down to 8.
        double y = symbol.Size() * moduleSize + margin - moduleSize;
        for (int row = 0; row < symbol.Size(); ++row, y -= moduleSize)
            if (symbol[row][column])
                text += fmt::format("{:f} {:f} {}", float(x), float(y), sizeAndFill);
    }
    return text;
}

std::string Trailer(const QRCodeColor& color)
{
    return fmt::format("%%Trailer\n"
                       "%%DocumentProcessColors: {}\n"
                       "%%DocumentCustomColors: {}\n"
                       "%%CMYKCustomColor: {}\n"
                       "%%RGBCustomColor: {}\n"
                       "%%EOF\n",
                       color.processColors, color.customColors, color.cmykCustomColors, color.rgbCustomColors);
}

} // namespace

bool WriteQRCodeEPS(const QRCodeEPSSink& sink, const QrMatrix& symbol, const QRCodeColor& color)
{
    const int modulesAcross = symbol.Size() + 2 * kQuietModules;
    // 21 modules make 29 across and get 85.039 / 29 = 2.93 each; 37 make 45, where 1.89 is raised
    // to 2 and the side grows to 90.
    const double moduleSize = std::max(kMinimumSide / modulesAcross, kMinimumModuleSize);
    // The colour must reach the file before the rectangles that it paints.
    return sink(Header(modulesAcross * moduleSize)) && sink(color.setUp) &&
           sink(Rectangles(symbol, moduleSize) + Trailer(color));
}
