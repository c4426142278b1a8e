/*
 * Runs the whole encoding: choose a version, write the data bits, add error correction, lay out
 * the modules and mask them. QrEncodePayload first cuts the payload into segments, then hands them
 * to QrEncodeSymbol.
 */
#include "components/pageitems/eps/qrcode/encoder/QrEncoder.h"

#include "components/pageitems/eps/qrcode/encoder/QrCodewords.h"
#include "components/pageitems/eps/qrcode/encoder/QrLayout.h"
#include "components/pageitems/eps/qrcode/encoder/QrMasking.h"
#include "components/pageitems/eps/qrcode/encoder/QrSegmentation.h"

namespace {

constexpr size_t kMaxPayloadBytes = 7366;

} // namespace

std::optional<QrMatrix> QrEncodeSymbol(QrSegmentSpan segments, const QrSettings& settings)
{
    const std::optional<QrVersion> version = QrEstimateVersion(segments, settings.level);
    if (!version)
        return std::nullopt;

    const std::vector<uint8_t> data = QrWriteDataBits(segments, *version, settings.level);
    QrLayout layout(*version);
    layout.PlaceCodewords(QrInterleaveWithECC(data, *version, settings.level));
    // The codewords must be placed by now, since choosing a mask scores the filled symbol. A mask
    // given in the settings skips that scoring.
    return QrApplyMask(layout, settings.level, settings.mask ? *settings.mask : QrChooseMask(layout, settings.level));
}

std::optional<QrMatrix> QrEncodePayload(std::string_view payload, const QrSettings& settings)
{
    // A payload that passes can still be refused later, when no version has room for its segments.
    if (payload.size() > kMaxPayloadBytes)
        return std::nullopt;
    return QrEncodeSymbol(QrSegmentInput(payload, settings.level), settings);
}
