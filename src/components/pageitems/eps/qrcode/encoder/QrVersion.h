#pragma once

#include <vector>

/// The error-correction levels, weakest first.
enum class QrLevel { kL, kM, kQ, kH };

/// The ranges of versions that share the widths of their character counts.
enum class QrCountClass { kVersions1To9, kVersions10To26, kVersions27To40 };

/// One of the forty sizes of symbol, with what the standard's tables say of it.
class QrVersion {
public:
    static constexpr int kFirst = 1;
    static constexpr int kLast = 40;

    /// `number` lies between kFirst and kLast.
    explicit QrVersion(int number) : fNumber(number) {}

    int Number() const { return fNumber; }
    int ModulesPerSide() const { return 4 * fNumber + 17; }
    QrCountClass CountClass() const;

    /// The codewords of data and error correction together.
    int TotalCodewords() const;
    /// The codewords that a level leaves for data.
    int DataCodewords(QrLevel level) const;
    /// The number of blocks that are error-corrected each on its own.
    int BlockCount(QrLevel level) const;

    /// The rows, which are also the columns, on which alignment patterns are centred; none for version 1.
    std::vector<int> AlignmentCenters() const;

private:
    int fNumber;
};
