#pragma once

#include "components/pageitems/eps/qrcode/encoder/QrMatrix.h"

#include <functional>
#include <string>
#include <string_view>

/// The colour of a QR code, in the platform's 8-bit encoding. By default it is plain black, with empty lists.
struct QRCodeColor {
    /// The PostScript that makes it the current colour.
    std::string setUp = "0.0 0.0 0.0 1.0 setcmykcolor\n";

    // What follows the keywords of the trailer's four colour comments.
    std::string processColors;
    std::string customColors;
    std::string cmykCustomColors;
    std::string rgbCustomColors;
};

/// Writes and flushes a piece of the file, and answers whether both worked.
using QRCodeEPSSink = std::function<bool(std::string_view text)>;

/// Writes a symbol with its quiet zone as an EPS file, at least 30 mm wide and with modules of at least 2 points.
/// Stops, and answers false, as soon as the sink fails.
[[nodiscard]] bool WriteQRCodeEPS(const QRCodeEPSSink& sink, const QrMatrix& symbol, const QRCodeColor& color);
