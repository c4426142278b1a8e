#pragma once

#include "components/pageitems/eps/qrcode/encoder/QrMatrix.h"
#include "components/pageitems/eps/qrcode/encoder/QrVersion.h"
#include "sdk/support/ByteReader.h"

/// A symbol before masking: its function patterns, and its codewords in the modules that those leave free.
class QrLayout {
public:
    /// Draws the function patterns and the version information, and reserves room for the format information.
    explicit QrLayout(QrVersion version);

    /// Lays codewords along the zigzag from the bottom right; the free modules that are left over stay light.
    void PlaceCodewords(ByteSpan codewords);

    /// The unmasked modules, with the format information that announces a level and a mask.
    QrMatrix WithFormatInformation(QrLevel level, int mask) const;

    /// True for each module that carries codeword bits.
    const QrMatrix& FreeModules() const { return fFree; }

private:
    void Put(int row, int column, bool dark);
    void PutRings(int centerRow, int centerColumn, std::string_view rings);
    void PutFinderPatterns();
    void PutAlignmentPatterns(const std::vector<int>& centers);
    void PutTimingPatterns();
    void PutVersionInformation(int number);
    void ReserveFormatAreas();

    int fSize;
    QrMatrix fModules;
    QrMatrix fFree;
};
