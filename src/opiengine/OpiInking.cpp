/*
 * Chooses the PostScript operator, procedure set and outcome with which an image prints on the
 * context's plate. `OpiChooseInking` sends monochrome images through `Monochrome`, which applies
 * the record's colour and tint, and settles colour images from the channels they hold. For a CMYK
 * image on a plate, `OpiChooseSelector` turns the plate into a channel and `OpiImageHasPlate` then
 * looks for it in the image. No state is kept between calls.
 */
#include "opiengine/OpiInking.h"

#include "opiengine/OpiCommentText.h"

namespace {

using Outcome = OpiInking::Outcome;
using ProcSet = OpiInking::ProcSet;

// Paints the mask's black bits white, which clears them on the plate. White paint clears nothing
// while overprint is on, so the operator saves the current setting beneath the five operands of
// `imagemask` (`6 1 roll`), turns overprint off and restores it after painting. Both steps ask
// first whether the interpreter has the overprint operators, so that it also runs where they are
// undefined.
constexpr std::string_view kWhiteMask =
    "{\r3 -1 roll pop false 3 1 roll\r"
    "/currentoverprint where dup {exch pop}if /setoverprint where dup {exch pop}if and "
    "{currentoverprint 6 1 roll false setoverprint} if\r"
    "1 systemdict /setgray get exec systemdict /imagemask get exec"
    "/currentoverprint where dup {exch pop}if /setoverprint where dup {exch pop}if and {setoverprint} if\r}";

std::string TintedSeparationImage(double tint)
{
    return fmt::format("{{{:.8f} tintedseparationimage}}", tint);
}

std::string ColorAndTint(const Opi13Record& record)
{
    constexpr size_t kLiteralSize = 256;
    const Opi13Record::Color& color = record.color;
    return fmt::format("[{:.8f} {:.8f} {:.8f} {:.8f} {}] {:.8f}", color.cyan, color.magenta, color.yellow, color.black,
                       OpiEncodePSString(color.name.View(), kLiteralSize), record.tint);
}

bool IsPureBlack(const OpiEngineContext& context, const Opi13Record& record)
{
    // On a plate, a process black goes by its components in `ShareOfPlate` instead of by its name.
    // The tint must be exactly 1, as a lighter black needs a tinting operator.
    const bool goesByName = record.colorKind == OpiColorKind::kSpot ||
                            (record.colorKind == OpiColorKind::kProcess && !context.IsSeparating());
    return goesByName && OpiEqualNoCase(record.color.name.View(), "Black") && record.tint == 1;
}

/// How much of the image's colour prints on the context's plate; nothing when the colour is not for that plate.
std::optional<double> ShareOfPlate(const OpiEngineContext& context, const Opi13Record& record)
{
    // A separation colour takes its tint on whichever plate is being printed, a spot colour only
    // on the plate of its name, and a process colour its component times the tint: cyan 0.5 at
    // tint 0.4 gives 0.2 on the cyan plate.
    if (record.colorKind == OpiColorKind::kSeparation)
        return record.tint;
    if (record.colorKind == OpiColorKind::kSpot) {
        const bool isPlate = OpiEqualNoCase(context.plateName.View(), record.color.name.View());
        return isPlate ? std::optional(record.tint) : std::nullopt;
    }
    switch (context.plate) {
    case OpiPlate::kBlack:
        return record.color.black * record.tint;
    case OpiPlate::kCyan:
        return record.color.cyan * record.tint;
    case OpiPlate::kMagenta:
        return record.color.magenta * record.tint;
    case OpiPlate::kYellow:
        return record.color.yellow * record.tint;
    default:
        return std::nullopt;
    }
}

OpiInking OffItsPlate(const Opi13Record& record, bool isMask)
{
    // An overprinting image leaves what lies below it alone. Otherwise its area must be cleared: a
    // mask clears just its black bits, while an opaque image knocks out its whole area.
    if (record.overprint)
        return {.outcome = Outcome::kNothing};
    return isMask ? OpiInking{std::string(kWhiteMask)} : OpiInking{.outcome = Outcome::kKnockout};
}

OpiInking OnPlate(double share, bool isMask)
{
    if (!isMask)
        return {TintedSeparationImage(share), ProcSet::kPlate};
    // Gray runs the other way from ink, so a share of 0.2 is painted with gray 0.8. Fetching the
    // operators from `systemdict` passes by any redefinition of them in the job.
    return {OpiMaskOperator(fmt::format("{:.8f} systemdict /setgray get exec ", 1 - share),
                            "systemdict /imagemask get exec")};
}

std::string CompositeOperator(const Opi13Record& record, bool isMask)
{
    if (record.colorKind == OpiColorKind::kSeparation) {
        return isMask ? OpiMaskOperator(fmt::format("{:.8f} setseparationgray ", 1 - record.tint))
                      : TintedSeparationImage(record.tint);
    }
    return isMask ? OpiMaskOperator(ColorAndTint(record) + "  setcustomcolor ")
                  : fmt::format("{{{} tintedcolorimage}}", ColorAndTint(record));
}

OpiInking Monochrome(const OpiEngineContext& context, const Opi13Record& record, bool isMask)
{
    // Pure black comes first because it needs no procedure set: the plain operators already print
    // it in full.
    if (IsPureBlack(context, record)) {
        if (context.IsSeparating() && context.plate != OpiPlate::kBlack)
            return OffItsPlate(record, isMask);
        return isMask ? OpiInking{OpiMaskOperator("0 setgray ")} : OpiInking{};
    }
    if (!context.IsSeparating())
        return {CompositeOperator(record, isMask), ProcSet::kComposite};
    const std::optional<double> share = ShareOfPlate(context, record);
    return share ? OnPlate(*share, isMask) : OffItsPlate(record, isMask);
}

} // namespace

ChannelSelector OpiChooseSelector(const OpiEngineContext& context, const ImageInfo& info)
{
    // An image that is not CMYK gets the same selector on every plate.
    if (info.colorType != ImageColorType::kCMYK)
        return info.IsMonochrome() ? ChannelSelector::kBlack : ChannelSelector::kRGB;
    switch (context.plate) {
    case OpiPlate::kComposite:
        return ChannelSelector::kCMYK;
    case OpiPlate::kBlack:
        return ChannelSelector::kBlack;
    case OpiPlate::kCyan:
        return ChannelSelector::kCyan;
    case OpiPlate::kMagenta:
        return ChannelSelector::kMagenta;
    case OpiPlate::kYellow:
        return ChannelSelector::kYellow;
    default:
        return SelectExtraChannel(context.plateName.CStr());
    }
}

bool OpiImageHasPlate(const ImageInfo& info, ChannelSelector selector)
{
    switch (selector) {
    case ChannelSelector::kBlack:
        return info.IsMonochrome() || (info.processInks & kBlackInk);
    case ChannelSelector::kCyan:
        return info.processInks & kCyanInk;
    case ChannelSelector::kMagenta:
        return info.processInks & kMagentaInk;
    case ChannelSelector::kYellow:
        return info.processInks & kYellowInk;
    case ChannelSelector::kRGB:
        return info.colorType == ImageColorType::kRGB;
    case ChannelSelector::kCMYK:
        return info.colorType == ImageColorType::kCMYK;
    default:
        const char* name = ExtraChannelName(selector);
        const auto isNamed = [&](const ImageExtraChannel& extra) { return OpiEqualNoCase(extra.name.View(), name); };
        const std::span<const ImageExtraChannel> extras = info.ExtraChannels();
        // `name` is tested first so that the comparison never meets a null name.
        return name && std::any_of(extras.begin(), extras.end(), isNamed);
    }
}

OpiInking OpiChooseInking(const OpiEngineContext& context, const ImageInfo& info, const Opi13Record& record)
{
    // Only monochrome images take anything from `record`, and only a transparent bitmap is painted
    // as a mask.
    if (info.IsMonochrome())
        return Monochrome(context, record, info.colorType == ImageColorType::kBitmap && record.transparent);
    if (!context.IsSeparating())
        return {};
    if (info.colorType == ImageColorType::kRGB)
        return {.procSet = ProcSet::kPlate};
    const bool hasPlate = OpiImageHasPlate(info, OpiChooseSelector(context, info));
    return {"systemdict /image get", ProcSet::kNone, hasPlate ? Outcome::kImage : Outcome::kKnockout};
}

std::string OpiMaskOperator(std::string_view setColor, std::string_view imageMask)
{
    // The operands arrive as width, height, bits, matrix and data source. The rolls replace the
    // bits with `false`, the polarity with which `imagemask` paints the 0 bits, which are black in
    // an image. `setColor` runs above these operands and must leave them as they are.
    return fmt::format("{{3 -1 roll pop false 3 1 roll {}{}}}", setColor, imageMask);
}
