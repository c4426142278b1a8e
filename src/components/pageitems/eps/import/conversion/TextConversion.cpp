/*
 * Builds the data and the matrix of a text item from a text record. `MakeTextRecord` places and
 * sizes the run in document coordinates, scales the spacings to match, and takes characters, font
 * and pen through the helpers. `TextItemMatrix` gives the turn and stretch separately, so the
 * run's own matrix leaves them out.
 */
#include "components/pageitems/eps/import/conversion/TextConversion.h"

#include "components/pageitems/eps/import/conversion/RecordGeometry.h"
#include "enginebinding/Glyphane.h"
#include "sdk/document/PageItemData.h"
#include "sdk/postscript/IvrnFont.h"
#include "sdk/support/CheckedMath.h"

#include <cstring>

namespace {

constexpr float kFixedOne = 65536;
/// The parser gives spacing in thousandths of the size.
constexpr int32_t kSpacingUnits = 1000;

/// The bytes themselves when the font engine cannot translate them.
XoString ToUnicode(const VRNTextRun& run)
{
    const auto translator = CGYTranslator::NewTranslator(CGYFontDict(run.font ? run.font->GetEngineFont() : nullptr),
                                                         CGYEncoding::NewFromPreDefEncoding(kGYUnicodeEncoding));
    const std::optional<std::string> bytes =
        translator && run.encoding
            ? translator.TranslateEncoding(CGYEncoding(run.encoding->GetEngineEncoding()), run.bytes)
            : std::nullopt;
    if (!bytes || bytes->empty())
        return XoString::Plain(run.bytes);
    // Two bytes make one unit and are copied without swapping. An odd last byte is dropped, so 5
    // bytes give 2 units.
    WideString units(bytes->size() / sizeof(char16_t), u'\0');
    std::memcpy(units.data(), bytes->data(), units.size() * sizeof(char16_t));
    return XoString::FromWide(units);
}

bool HasVerticalName(const VRNTextRun& run)
{
    // The encoding's name goes before the font's, which is asked only when there is no encoding.
    // The suffix alone is not enough: "-V" has 2 characters and fails, "A-V" passes.
    const std::string name = run.encoding ? run.encoding->GetCMapName() : run.font ? run.font->GetName() : "";
    return name.size() > 2 && (name.ends_with("-V") || name.ends_with("-v"));
}

void TakeFont(const VRNTextRun& run, EPSTextRecord& text)
{
    text.fontName = XoString::Plain(run.font ? run.font->GetName() : std::string(run.fontName));
    text.fontKindFlag = run.font && run.font->GetKind() == IvrnFont::Kind::kVerticalComposite;
    text.verticalFlag = text.fontKindFlag || HasVerticalName(run);
    if (!run.font)
        return;
    std::array<float, EPSTextRecord::kMaxFontValues> design{};
    run.font->GetDesignVector(design);
    text.fontValueCount = EPSTextRecord::kMaxFontValues;
    std::transform(design.begin(), design.end(), text.fontValues.begin(), [](float value) {
        // The value is multiplied by 65536 twice, rounded, and held within 32 bits: 0.25 becomes
        // 1073741824.
        return SaturatingCast<int32_t>(std::floor(double(value * kFixedOne) * kFixedOne + 0.5));
    });
}

void TakePen(const VRNStrokeStyle& pen, EPSTextRecord& text)
{
    text.strokeFlag = pen.adjust;
    text.lineWidth = pen.width;
    text.lineCap = static_cast<int32_t>(pen.cap);
    text.lineJoin = static_cast<int32_t>(pen.join);
    text.miterLimit = pen.miterLimit;
    text.dashCount = static_cast<int32_t>(std::min<uint32_t>(pen.dashCount, EPSTextRecord::kMaxDashes));
    text.dashPhase = pen.dashPhase;
    std::copy(pen.dashes.begin(), pen.dashes.end(), text.dashes.begin());
}

} // namespace

XoMatrix TextItemMatrix(const VRNDisplayRecord& record, const XoMatrix& toDocument)
{
    // The turn is made about the run's origin in document coordinates: the origin moves to zero,
    // the turn acts, and the origin moves back. With y running the other way there, b and c change
    // sign: the quarter turn {0, 1, -1, 0} becomes {0, -1, 1, 0}.
    const XoPoint pivot = toDocument.Transform(FromVRN(record.text.origin));
    const VRNMatrix& turn = record.text.matrix;
    return FromVRN(record.matrix)
        .Translate(-pivot.x, -pivot.y)
        .PostConcat({turn.a, -turn.b, -turn.c, turn.d, 0, 0})
        .Translate(pivot.x, pivot.y);
}

EPSTextRecord MakeTextRecord(const VRNDisplayRecord& record, const XoMatrix& toDocument, const GraphicStyle& style)
{
    const VRNTextRun& run = record.text;
    const XoReal size = run.size;
    EPSTextRecord text;
    text.recordFlags = record.flags;
    text.textMatrix = XoMatrix{size, 0, 0, -size, run.origin.x, run.origin.y} * toDocument;
    // Both spacings need `textMatrix` from above: a spacing of 50 at a horizontal scale of 12
    // gives 50 / 1000 * 12 = 0.6.
    text.charSpacing = float(run.charSpacing) / kSpacingUnits * text.textMatrix.a;
    text.wordSpacing = XoReal(run.wordSpacing) / kSpacingUnits * text.textMatrix.a;
    text.text = ToUnicode(run);
    text.fillSwatch = style.fillSwatch;
    text.fillOverprint = record.fillOverprint;
    text.strokeSwatch = style.strokeSwatch;
    text.strokeOverprint = record.strokeOverprint;
    TakeFont(run, text);
    TakePen(record.strokeStyle, text);
    return text;
}
