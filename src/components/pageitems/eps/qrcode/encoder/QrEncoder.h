// eps/qrcode/encoder turns a payload into a QR Code Model 2 symbol (ISO/IEC 18004) and the symbol into EPS text.
// It needs no host.
#pragma once

#include "components/pageitems/eps/qrcode/encoder/QrMatrix.h"
#include "components/pageitems/eps/qrcode/encoder/QrSegment.h"

#include <optional>

struct QrSettings {
    QrLevel level = QrLevel::kM;
    /// 0 to 7, or none to have the mask chosen.
    std::optional<int> mask;
};

/// The symbol of the smallest version that holds the segments; none when no version does.
std::optional<QrMatrix> QrEncodeSymbol(QrSegmentSpan segments, const QrSettings& settings = {});

/// Segments and encodes a payload's bytes; none when there is too much text.
std::optional<QrMatrix> QrEncodePayload(std::string_view payload, const QrSettings& settings = {});
