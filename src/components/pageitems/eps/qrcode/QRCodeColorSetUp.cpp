/*
 * Translates a swatch into PostScript that selects its colour, together with the ink lists for the
 * EPS file. `WriteQRCodeColor` chooses a route by the swatch's kind of ink: plain device or Lab
 * values for process colours, a Separation for spot inks and for all plates, a DeviceN space for
 * mixed inks. Each route starts from a default `QRCodeColor` and replaces its set-up only when the
 * colour can be expressed; inks are listed only after that, so an unusable swatch leaves the
 * default untouched.
 */
#include "components/pageitems/eps/qrcode/QRCodeColorSetUp.h"

#include "components/pageitems/eps/qrcode/PostScriptText.h"
#include "enginebinding/COKTProfile.h"
#include "enginebinding/CTDXColorSpace.h"
#include "sdk/session/ISession.h"
#include "sdk/swatches/ISwatchUtils.h"

#include <fmt/format.h>

namespace {

/// As the trailer lists them, in the order of `kProcessInkNames`.
constexpr const char* kProcessColorEntries[] = {"Cyan ", "Magenta ", "Yellow ", "Black "};

/// What follows a Separation's name. `{0}` is the Lab colour space, `{1}` the solid colour's values.
constexpr std::pair<ColorSpaceID, const char*> kSeparationForms[] = {
    {kLabSpace, "\n{0}{{\n/TINT exch store \n[{1}] aload pop\n2 {{\nTINT mul 3 1 roll}} repeat\n"
                "100 sub TINT mul 100 add  3 1 roll}}\n"},
    {kCMYKSpace, " /DeviceCMYK {{\n/TINT exch store \n[{1}] aload pop \n4{{\nTINT mul 4 1 roll}}repeat \n}}\n"},
    {kRGBSpace,
     " /DeviceRGB {{\n/TINT exch store\n[{1}] aload pop \n3 {{\n 1 sub TINT mul 1 add 3 1 roll\n}} repeat\n}}\n"},
};

InterfacePtr<ISwatchColorUtils> ColorUtils()
{
    return UtilsBoss::QueryUtils<ISwatchColorUtils>();
}

std::string Numbers(const VqVector<XoReal>& values)
{
    // Each value gets six decimals: 0.5 and 1 give "0.500000 1.000000".
    return fmt::format("{:f}", fmt::join(std::vector<float>(values.begin(), values.end()), " "));
}

std::string InParentheses(const XoString& name)
{
    // The escaping keeps a parenthesis or backslash in an ink's name from ending or altering the
    // PostScript string.
    return "(" + EscapePSString(name.GetPlatformString()) + ")";
}

/// Empty without the colour engine.
std::string WriteLabD50ColorSpace()
{
    const COKTProfile profile = COKTProfile::ProfileFromCode(kOKTLabD50Profile);
    return profile ? profile.ExtractCSA() : std::string();
}

/// The swatch's untinted colour with as many values as its space takes; HSB becomes RGB.
ColorValue SolidColorOf(const UIDRef& swatch)
{
    // HSB hue is kept as a fraction of the circle, while `HSBToRGB` is given degrees: 0.5 becomes
    // 180.
    constexpr XoReal kFullCircle = 360;
    ColorValue color = ColorUtils()->GetColor(swatch);
    // The Separation procedures roll exactly three or four operands, so a longer or shorter list
    // would upset their stack. It also makes the three reads for HSB valid.
    color.values.resize(color.space == kCMYKSpace ? 4 : 3);
    if (color.space == kHSBSpace)
        return ColorUtils()->HSBToRGB(color.values[0] * kFullCircle, color.values[1], color.values[2]);
    return color;
}

/// Lists how a spot ink looks, when that is given in CMYK or RGB.
void ListInkValues(QRCodeColor& result, const ColorValue& color, const std::string& name)
{
    // A Lab ink adds nothing to either list.
    if (color.space == kCMYKSpace || color.space == kRGBSpace)
        (color.space == kCMYKSpace ? result.cmykCustomColors : result.rgbCustomColors) +=
            Numbers(color.values) + " " + name;
}

QRCodeColor ProcessColor(const UIDRef& swatch)
{
    // The device operators take no tint operand, so the tint is worked into the values first.
    const ColorValue color = ColorUtils()->ApplyTint(SolidColorOf(swatch), ColorUtils()->GetTint(swatch));
    QRCodeColor result;
    if (color.space == kCMYKSpace) {
        result.setUp = Numbers(color.values) + " setcmykcolor\n";
        // Only plates that carry ink are listed: 0 1 0 0.5 gives "Magenta Black ".
        for (size_t plate = 0; plate < color.values.size(); ++plate)
            if (!NearlyEqual(color.values[plate], 0))
                result.processColors += kProcessColorEntries[plate];
    } else if (color.space == kRGBSpace) {
        result.setUp = Numbers(color.values) + " setrgbcolor\n";
    } else if (const std::string lab = color.space == kLabSpace ? WriteLabD50ColorSpace() : ""; !lab.empty()) {
        // Reached only with a Lab colour space at hand; without one the default set-up stays.
        result.setUp = lab + "setcolorspace\n" + Numbers(color.values) + " setcolor\n";
    }
    return result;
}

/// Selects the swatch's tint of a Separation; nothing when its colour is in no space that can be the alternate.
std::optional<std::string> WriteSeparationColorSpace(const UIDRef& swatch, const std::string& name)
{
    // Untinted, because the tint is passed to `setcolor` below and the form's procedure applies
    // it; a tinted colour here would be lightened twice.
    const ColorValue color = SolidColorOf(swatch);
    const std::string lab = color.space == kLabSpace ? WriteLabD50ColorSpace() : "";
    // Each form fades from paper white at tint 0 to the solid colour at 1. At tint 0.5 a CMYK
    // value of 0.8 gives 0.4, an RGB value of 0.2 gives 0.6, and a Lab lightness of 40 gives 70.
    // The rolls bring the values back into their first order. HSB has become RGB by now and uses
    // that form.
    for (const auto& [space, form] : kSeparationForms) {
        if (space == color.space && (space != kLabSpace || !lab.empty()))
            return "[ /Separation " + name + fmt::format(fmt::runtime(form), lab, Numbers(color.values)) +
                   "]setcolorspace\n" + Numbers({ColorUtils()->GetTint(swatch) / 100}) + " setcolor\n";
    }
    return std::nullopt;
}

QRCodeColor SpotColor(const UIDRef& swatch)
{
    // A tint prints with the ink of the swatch that it is a tint of.
    const auto swatches = UtilsBoss::QueryUtils<ISwatchUtils>();
    // Null when the swatch is not a tint of another; it then gives its own name.
    const UID base = swatches->GetBaseSwatch(swatch);
    const std::string name = InParentheses(swatches->GetSwatchName(base ? swatch.Sibling(base) : swatch));
    QRCodeColor result;
    // The same escaped name goes into the colour space and the lists, so that they agree on the
    // ink.
    if (const std::optional<std::string> setUp = WriteSeparationColorSpace(swatch, name)) {
        result.setUp = *setUp;
        result.customColors = name;
        ListInkValues(result, SolidColorOf(swatch), name);
    }
    return result;
}

QRCodeColor AllPlatesColor(const UIDRef& swatch)
{
    QRCodeColor result;
    // "All" is PostScript's reserved Separation name for marking every plate. No single ink is
    // listed for it.
    result.setUp = WriteSeparationColorSpace(swatch, "(All)").value_or(result.setUp);
    return result;
}

/// Empty for a family that cannot be an alternate space.
std::string AlternateSpace(TDXColorFamily family)
{
    // Lab yields an empty text too when the colour engine has no profile to give, and the caller
    // then gives up on DeviceN.
    switch (family) {
    case TDXColorFamily::kGray:
        return "/DeviceGray\n";
    case TDXColorFamily::kRGB:
        return "/DeviceRGB\n";
    case TDXColorFamily::kCMYK:
        return "/DeviceCMYK\n";
    case TDXColorFamily::kLab:
        return WriteLabD50ColorSpace();
    default:
        return {};
    }
}

/// Nothing unless the engine has an alternate space and a calculator function for the mixed ink.
std::optional<std::string> WriteDeviceNColorSpace(const UIDRef& swatch, const std::vector<Ink>& inks)
{
    // The wrapper adopts the new engine object. It may be empty, hence the tests of `space` before
    // each question to it.
    const CTDXColorSpace space(ColorUtils()->NewEngineColorSpace(swatch), kAdopt);
    const CTDXFunction transform = space ? space.GetTintTransform() : CTDXFunction();
    const std::string alternate = space ? AlternateSpace(space.GetBaseFamily()) : "";
    // Only a calculator function has a program that can be written out as a PostScript procedure.
    if (alternate.empty() || !transform || transform.GetType() != TDXFunctionType::kCalculator)
        return std::nullopt;

    std::string names;
    for (const Ink& ink : inks)
        names += InParentheses(ink.name) + "\n";
    // DeviceN needs one operand for each name. Names and shares are matched by position alone, so
    // `inks` must keep the order of the swatch's values.
    VqVector<XoReal> shares = ColorUtils()->GetColor(swatch).values;
    shares.resize(inks.size());
    return fmt::format("[ /DeviceN \n[\n{}]\n{}{}\n]setcolorspace\n{} setcolor\n", names, alternate,
                       WritePSObjectTree(transform.GetPCFunctionData()), Numbers(shares));
}

void ListMixedInkPart(QRCodeColor& result, const Ink& ink, IDataBase* database)
{
    if (ink.isProcess) {
        // The plate's index in `kProcessInkNames` selects the entry to list; the two arrays must
        // stay in step. A process ink with another name lists nothing.
        for (size_t plate = 0; plate < std::size(kProcessInkNames); ++plate)
            if (ink.name == kProcessInkNames[plate])
                result.processColors += kProcessColorEntries[plate];
        return;
    }
    // An ink holds no colour values for the list, so they are taken from the swatch of the same
    // name.
    const UIDRef spot(database, UtilsBoss::QueryUtils<ISwatchUtils>()->FindSwatch(database, ink.name));
    result.customColors += InParentheses(ink.name) + " ";
    ListInkValues(result, GetData<IColorData>(spot), InParentheses(ink.name));
}

QRCodeColor MixedInkColor(const UIDRef& swatch)
{
    std::vector<Ink> inks;
    // The traits name inks by UID within the swatch's own database. Their order is carried through
    // to the DeviceN names and shares.
    for (const UID ink : GetData<IInkTraits>(swatch).inks)
        inks.push_back(GetData<IInk>(swatch.Sibling(ink)));
    QRCodeColor result;
    if (const std::optional<std::string> setUp = WriteDeviceNColorSpace(swatch, inks)) {
        result.setUp = *setUp;
        for (const Ink& ink : inks)
            ListMixedInkPart(result, ink, swatch.GetDataBase());
    }
    return result;
}

} // namespace

QRCodeColor WriteQRCodeColor(const UIDRef& swatch)
{
    const InterfacePtr<IInkTraits> traits(swatch);
    // No swatch, or an object without ink traits, gets the default colour.
    if (!traits)
        return {};
    switch (traits->Get().kind) {
    case InkTraits::kProcess:
        return ProcessColor(swatch);
    case InkTraits::kSpot:
        return SpotColor(swatch);
    case InkTraits::kAllPlates:
        return AllPlatesColor(swatch);
    case InkTraits::kMixedInk:
        return MixedInkColor(swatch);
    }
    return {};
}
