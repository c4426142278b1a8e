#pragma once

#include "tests/support/Picture.h"

#include <optional>
#include <string>

/// The exact bytes that zbarimg reads from the first QR code in a picture; none when it finds no code.
std::optional<std::string> ScanBarcode(const Picture& picture);
