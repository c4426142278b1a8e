// The values of MathML attributes.
#pragma once

#include <array>
#include <string>

/// Red, green and blue from 0 to 1.
using MathColor = std::array<double, 3>;

struct MathLength {
    double value = 0;
    std::string unit;
};

/// A length whose number is still text.
struct SplitMathLength {
    std::string number;
    std::string unit;
};
