#pragma once

#include "tests/support/Picture.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

/// An EPS of the given PostScript; `comments` are further header lines, each with its line feed.
std::string MakeEPS(std::string_view body, std::string_view box = "0 0 100 100", std::string_view comments = {});

/// The PostScript, and a TIFF preview if there is one, behind a DOS binary header.
std::string WithDOSHeader(std::string_view postScript, std::string_view tiff = {});

/// Ghostscript's drawing of the bounding box, also of an EPS whose first line it does not know.
Picture DrawEPSWithGhostscript(const std::string& eps, int dpi = 72);

/// Drawings that together use all that an EPS can show: some by other programs, some by hand.
struct SampleEPS {
    std::string name;
    std::string (*make)();
};

const std::vector<SampleEPS>& SampleDrawings();

inline void PrintTo(const SampleEPS& sample, std::ostream* out)
{
    *out << sample.name;
}
