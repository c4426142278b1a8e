#pragma once

#include <bitset>
#include <vector>

/// A square of modules, all light at first. Row 0 is the top row and column 0 the left column; true is dark.
class QrMatrix {
public:
    static constexpr int kMaxSize = 177;
    /// Bit i is column i. The bits beyond the matrix's size stay clear.
    using Row = std::bitset<kMaxSize>;

    explicit QrMatrix(int size) : fRows(size) {}

    /// The number of modules on each side.
    int Size() const { return int(fRows.size()); }

    const Row& operator[](int row) const { return fRows[row]; }
    Row& operator[](int row) { return fRows[row]; }

    bool operator==(const QrMatrix&) const = default;

private:
    std::vector<Row> fRows;
};
