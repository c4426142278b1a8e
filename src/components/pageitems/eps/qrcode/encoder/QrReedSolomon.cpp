/*
 * Computes error-correction codewords by polynomial division over GF(256), where adding and
 * subtracting are both XOR. The tables in kField are built at compile time and turn a product into
 * a sum of logarithms. The constructor multiplies out the generator with them, and ComputeECC
 * divides by it.
 */
#include "components/pageitems/eps/qrcode/encoder/QrReedSolomon.h"

namespace {

constexpr int kPrimitivePolynomial = 0x11D;
constexpr int kNonZeroElements = 255;

struct Field {
    uint8_t exponent[kNonZeroElements];
    uint8_t logarithm[kNonZeroElements + 1];
};

constexpr Field kField = [] {
    Field field{};
    int element = 1;
    for (int power = 0; power < kNonZeroElements; ++power) {
        field.exponent[power] = uint8_t(element);
        field.logarithm[element] = uint8_t(power);
        element <<= 1;
        // Brings the element back into a byte: 128 doubles to 256, and 256 ^ 285 = 29.
        if (element > kNonZeroElements)
            element ^= kPrimitivePolynomial;
    }
    return field;
}();

uint8_t Multiply(uint8_t a, uint8_t b)
{
    // Zero has no logarithm; its table entry is 0, the same as that of 1.
    if (a == 0 || b == 0)
        return 0;
    return kField.exponent[(kField.logarithm[a] + kField.logarithm[b]) % kNonZeroElements];
}

} // namespace

QrReedSolomon::QrReedSolomon(int degree) : fGenerator{1}
{
    // The generator is the product of (x - 2^power) for each power below its degree.
    for (int power = 0; power < degree; ++power) {
        fGenerator.push_back(0);
        // Runs downwards so that term - 1 still holds its old coefficient. For degree 2, {1}
        // becomes {1, 1} and then {1, 3, 2}.
        for (size_t term = fGenerator.size() - 1; term > 0; --term)
            fGenerator[term] ^= Multiply(fGenerator[term - 1], kField.exponent[power]);
    }
}

std::vector<uint8_t> QrReedSolomon::ComputeECC(ByteSpan block) const
{
    std::vector<uint8_t> dividend(block.begin(), block.end());
    dividend.resize(block.size() + fGenerator.size() - 1);
    // The remainder gathers in the tail. The leading term would only become zero, so it is
    // skipped.
    for (size_t lead = 0; lead < block.size(); ++lead)
        for (size_t term = 1; term < fGenerator.size(); ++term)
            dividend[lead + term] ^= Multiply(fGenerator[term], dividend[lead]);
    return {dividend.begin() + block.size(), dividend.end()};
}
