/*
 * Turns a swatch's stored colour, tint and ink traits into a colour that the engine can paint.
 * EngineColorOf chooses by the kind of ink: a mixed ink becomes a DeviceN space with a calculator
 * program, a spot or all-plates ink becomes a Separation, and the rest become plain process
 * colours. With inks the percentage travels in the colour's values, while process colours are
 * mixed with white beforehand. SwatchColorUtils offers the same helpers as an interface, and its
 * ToRGB passes through EngineColorOf before converting.
 */
#include "host/core/BossTable.h"
#include "host/document/swatches/Swatches.h"
#include "host/graphics/ColorConverter.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/session/ISession.h"

#include <algorithm>

namespace {

constexpr XoReal kSolid = 100;
constexpr XoReal kFullCircle = 360;
constexpr int32_t kProcessPlates = 4;

// A stored tint of zero or less counts as no tint at all, so such a swatch paints solid.
XoReal TintOf(const UIDRef& swatch)
{
    const XoReal tint = GetData<IInkTraits>(swatch).tint;
    return tint > 0 ? tint : kSolid;
}

// Hue is in degrees, the other two run from 0 to 1. The phases 5, 3 and 1 give red, green and
// blue: at hue 120 and full strength the sectors are 1, 5 and 3, which clamp to 1, 0 and 1 and
// leave 0, 1, 0.
ColorValue FromHSB(XoReal hue, XoReal saturation, XoReal brightness)
{
    ColorValue color{kRGBSpace, {}};
    for (const XoReal phase : {5, 3, 1}) {
        const XoReal sector = std::fmod(phase + hue / 60, 6);
        color.values.push_back(brightness * (1 - saturation * std::clamp(std::min(sector, 4 - sector), 0.0, 1.0)));
    }
    return color;
}

/// The colour in a space that the engine has, with as many values as that takes.
ColorValue InProcessSpace(ColorValue color)
{
    // Missing values become 0 and surplus ones go, so the indexing on the next line finds three
    // values even when none were stored.
    color.values.resize(color.space == kCMYKSpace ? kProcessPlates : 3);
    // Hue is stored as a fraction of the circle: 0.5 is 180 degrees.
    return color.space == kHSBSpace ? FromHSB(color.values[0] * kFullCircle, color.values[1], color.values[2]) : color;
}

// Moves each value towards the white of its space. At 50 percent an RGB value of 0.2 becomes 1 +
// (0.2 - 1) * 0.5 = 0.6, and a CMYK value of 0.8 becomes 0.4. HSB comes back unchanged.
ColorValue Tinted(ColorValue color, XoReal percent)
{
    if (color.space == kHSBSpace)
        return color;
    for (size_t i = 0; i < color.values.size(); ++i) {
        const XoReal white = color.space == kRGBSpace ? 1 : color.space == kLabSpace && i == 0 ? 100 : 0;
        color.values[i] = white + (color.values[i] - white) * percent / kSolid;
    }
    return color;
}

Color ProcessColor(const ColorValue& stored, XoReal percent = kSolid)
{
    // The conversion has to come first, because Tinted leaves HSB values alone.
    const ColorValue color = Tinted(InProcessSpace(stored), percent);
    return {color.space == kCMYKSpace  ? ColorSpace::CMYK()
            : color.space == kLabSpace ? ColorSpace::Lab()
                                       : ColorSpace::RGB(),
            {color.values.begin(), color.values.end()}};
}

/// An ink of a mixed ink, under the name that PostScript knows it by.
struct MixedPart {
    std::string name;
    std::vector<float> cmyk = std::vector<float>(kProcessPlates);
};

MixedPart PartFor(const UIDRef& inkRef)
{
    const XoString name = GetData<IInk>(inkRef).name;
    MixedPart part{name.GetPlatformString()};
    const auto* process = std::find(std::begin(kProcessInkNames), std::end(kProcessInkNames), name);
    if (process != std::end(kProcessInkNames)) {
        // Drops the first word, so "Process Cyan" becomes "Cyan". Without a space, find gives
        // npos, which plus one wraps to 0 and erases nothing.
        part.name.erase(0, part.name.find(' ') + 1);
        part.cmyk[process - kProcessInkNames] = 1;
    } else {
        // A spot ink takes its look from the swatch of the same name.
        const UID spot = UtilsBoss::QueryUtils<ISwatchUtils>()->FindSwatch(inkRef.GetDataBase(), name);
        part.cmyk = ConvertColor(ProcessColor(GetData<IColorData>(inkRef.Sibling(spot))), ColorSpace::CMYK());
    }
    return part;
}

/// Each plate is the sum of the inks' shares of it. The sums pile up above the inks' tints, which go at the end.
TDXCalculatorProcedure MixingProgram(const std::vector<MixedPart>& parts)
{
    const auto count = static_cast<int32_t>(parts.size());
    TDXCalculatorProcedure program;
    const auto append = [&program](auto... items) { (program.push_back({items}), ...); };
    for (int32_t plate = 0; plate < kProcessPlates; ++plate) {
        append(0.0f);
        // The running sum is on top, above the finished plates and the tints. With two inks on
        // plate 0 the stack is t0 t1 sum, so t0 lies at depth 2 - 0 + 0 = 2.
        for (int32_t ink = 0; ink < count; ++ink)
            append(count - ink + plate, TDXOperator::kIndex, parts[ink].cmyk[plate], TDXOperator::kMul,
                   TDXOperator::kAdd);
    }
    // With two inks, t0 t1 C M Y K rolls to C M Y K t0 t1, and two pops leave the plates.
    append(count + kProcessPlates, kProcessPlates, TDXOperator::kRoll);
    for (int32_t ink = 0; ink < count; ++ink)
        append(TDXOperator::kPop);
    return program;
}

std::optional<Color> MixedInkColor(const UIDRef& swatch, const std::vector<UID>& inks, XoReal percent)
{
    if (inks.empty() || inks.size() > kMaxComponents)
        return std::nullopt;
    std::vector<MixedPart> parts;
    std::vector<std::string> names;
    for (const UID ink : inks)
        names.push_back(parts.emplace_back(PartFor(swatch.Sibling(ink))).name);
    const auto mix = MakeRef<Function>(std::vector<TDXRange>(inks.size(), {0, 1}),
                                       std::vector<TDXRange>(kProcessPlates, {0, 1}), MixingProgram(parts));
    // Without a colour space the white is 0, so Tinted merely scales: a share of 0.6 at 50 percent
    // is 0.3.
    std::vector<XoReal> shares = Tinted({kNoColorSpace, GetData<IColorData>(swatch).values}, percent).values;
    shares.resize(inks.size());
    return Color{ColorSpace::DeviceN(names, ColorSpace::CMYK(), mix), {shares.begin(), shares.end()}};
}

class SwatchColorUtils final : public CXoUnknown<ISwatchColorUtils> {
public:
    using CXoUnknown::CXoUnknown;

    ColorValue GetColor(const UIDRef& swatch) const override { return GetData<IColorData>(swatch); }
    XoReal GetTint(const UIDRef& swatch) const override { return TintOf(swatch); }
    ColorValue ApplyTint(const ColorValue& color, XoReal percent) const override { return Tinted(color, percent); }
    ColorValue HSBToRGB(XoReal hue, XoReal saturation, XoReal brightness) const override
    {
        return FromHSB(hue, saturation, brightness);
    }

    ColorValue ToRGB(const UIDRef& swatch, XoReal percent) const override
    {
        const std::optional<Color> color = EngineColorOf(swatch, percent);
        const std::vector<float> rgb = color ? ConvertColor(*color, ColorSpace::RGB()) : ColorSpace::RGB()->White();
        return {kRGBSpace, {rgb.begin(), rgb.end()}};
    }

    // The percentage affects a colour's values and not its space, so the swatch's own tint will do
    // here.
    NEXContainerHandle NewEngineColorSpace(const UIDRef& swatch) const override
    {
        return EngineColorOf(swatch).value_or(Color()).space.Detach();
    }
};

HOST_IMPLEMENTATION(SwatchColorUtils);

const BossTable kBosses{AddTo(kUtilsBoss, {{IID_ISWATCHCOLORUTILS, Host("SwatchColorUtils")}})};

} // namespace

std::optional<Color> EngineColorOf(const UIDRef& swatch, XoReal percent)
{
    const InterfacePtr<IColorData> data(swatch);
    // The swatch None is made without colour data and ends here.
    if (!data)
        return std::nullopt;
    // Zero is a real percentage; only a negative one asks for the swatch's tint.
    percent = percent >= 0 ? percent : TintOf(swatch);
    const InkTraits traits = GetData<IInkTraits>(swatch);
    if (traits.kind == InkTraits::kMixedInk)
        return MixedInkColor(swatch, traits.inks, percent);
    if (traits.kind != InkTraits::kSpot && traits.kind != InkTraits::kAllPlates)
        return ProcessColor(data->Get(), percent);
    // The ink's colour is taken at full strength because the percentage becomes the Separation's
    // value, 40 percent being 0.4. Tinting both would lighten twice.
    const Color solid = ProcessColor(data->Get());
    const XoString ink = traits.kind == InkTraits::kSpot ? GetData<ISwatchInfo>(swatch).name : "All";
    return Color{ColorSpace::Separation(ink.GetPlatformString(), solid.space, solid.values),
                 {static_cast<float>(percent / kSolid)}};
}
