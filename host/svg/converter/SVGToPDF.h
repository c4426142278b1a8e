// host/svg/converter is the program that runs librsvg. It is no part of the host's library.
#pragma once

#include "host/svg/SVGConversion.h"

/// Draws a document at 96 CSS pixels to the inch, and opens no file or address that it names. Nothing on failure.
std::optional<SVGConversion> SVGToPDF(std::string_view svg);
