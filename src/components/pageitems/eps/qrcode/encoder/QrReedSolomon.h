#pragma once

#include "sdk/support/ByteReader.h"

#include <vector>

/// The Reed-Solomon code of QR symbols, over GF(256) with the polynomial x^8 + x^4 + x^3 + x^2 + 1.
class QrReedSolomon {
public:
    /// A code that gives each block `degree` error-correction codewords, at least one.
    explicit QrReedSolomon(int degree);

    /// The error-correction codewords of one block of data.
    std::vector<uint8_t> ComputeECC(ByteSpan block) const;

private:
    /// Highest power first, so it starts with 1.
    std::vector<uint8_t> fGenerator;
};
