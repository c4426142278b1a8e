/*
 * Turns the engine's paints into swatches of a document, and swatches back into paints for a port.
 * An RGB or CMYK colour becomes a process swatch named after its values, a single spot ink becomes
 * a spot swatch with a tint, and other colours and shadings are kept as encoded bytes in an
 * unlisted swatch. An equal swatch is used again, which is why process colours are first brought
 * back to the numbers that were probably written. The stored bytes later tell SetPortPaint what to
 * paint and PaintInkResources which inks the swatch needs.
 */
#include "host/core/DataImplementations.h"
#include "host/document/swatches/StoredPaint.h"
#include "host/document/swatches/Swatches.h"
#include "host/graphics/ColorConverter.h"
#include "sdk/document/IDocument.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/drawing/IGraphicsPort.h"
#include "sdk/session/ISession.h"
#include "sdk/swatches/IInkResources.h"
#include "sdk/swatches/IPaintUtils.h"

#include <fmt/core.h>

namespace {

/// An unlisted swatch for what no colour swatch can say: a gray, a colour of several inks or a shading.
constexpr ClassID kPaintSwatchBoss{kSwatchPrefix + 0x40};
constexpr XoIID IID_ISTOREDPAINT{kSwatchPrefix + 0x40};
using IStoredPaint = IData<std::string, IID_ISTOREDPAINT.value>;

/// The plate of a process colorant, or the number of plates for any other.
size_t PlateOf(std::string_view colorant)
{
    return FindProcessPlate(colorant).value_or(kProcessColorants.size());
}

bool IsSpot(std::string_view colorant)
{
    // All and None are reserved names, for every colorant and for no mark, and must not become
    // spot swatches.
    return PlateOf(colorant) == std::size(kProcessColorants) && colorant != "All" && colorant != "None";
}

const Ref<ColorSpace>& SpaceOf(const Paint& paint)
{
    // The paint has to be a colour or a shading: whatever is not a colour is read as a shading.
    return paint.As<Color>() ? paint.As<Color>()->space : paint.As<Shading>()->space;
}

/// A converted colour, without the noise of single precision.
XoReal Rounded(float value)
{
    // In single precision 0.8 is about 0.800000012, which would not equal a stored 0.8. Six
    // decimals bring it back.
    constexpr XoReal kSteps = 1e6;
    return std::round(value * kSteps) / kSteps;
}

/// How far the interpreter may put a colour component from the number that was written: 2^-10 from 1/4 up, and
/// three binary places finer for each step further down (measured: 0.8 comes back as 0.800781, 0.1 as 0.100098).
double QuantisationError(double component)
{
    constexpr double kCoarsest = 1.0 / 1024;
    constexpr double kBands[] = {0.25, 1.0 / 32, 1.0 / 256, 1.0 / 2048};
    double error = kCoarsest;
    // For 0.1 the first band fails and the second holds, so the error is 1/1024 / 8 = 1/8192,
    // about 0.000122. Below the last band four steps have been taken, which leaves 2^-22.
    for (const double band : kBands) {
        if (std::abs(component) >= band)
            return error;
        error /= 8;
    }
    return error;
}

/// The component as it was most likely written: of the numbers that come back as it does, the one with the fewest
/// decimals, and of those the nearest.
float Written(float component)
{
    constexpr int32_t kMostDecimals = 6;
    // The interpreter's own rounding, and a little for the float it arrives in.
    const double reach = QuantisationError(component) * 1.01;
    double scale = 1;
    // 0.800781 may be off by about 0.00099. Without decimals it gives 1, which is too far away;
    // one decimal gives 0.8, which is 0.00078 away and is taken. The same reach turns 0.9995 into
    // 1.
    for (int32_t decimals = 0; decimals <= kMostDecimals; ++decimals, scale *= 10) {
        const double nearest = std::round(component * scale) / scale;
        if (std::abs(nearest - component) <= reach)
            return float(nearest);
    }
    // Tiny numbers such as 0.0000004 get here: even six decimals make them 0, which is out of
    // their reach.
    return component;
}

Color Written(const Color& color)
{
    Color written = color;
    std::transform(color.values.begin(), color.values.end(), written.values.begin(),
                   [](float component) { return Written(component); });
    return written;
}

/// The colour in CMYK when its space is that or gray, else in RGB.
ColorValue ToColorValue(const Color& color)
{
    const TDXColorFamily family = color.space->Family();
    const bool isCMYK = family == TDXColorFamily::kCMYK || family == TDXColorFamily::kGray;
    ColorValue value{isCMYK ? kCMYKSpace : kRGBSpace, {}};
    for (const float component : ConvertColor(color, isCMYK ? ColorSpace::CMYK() : ColorSpace::RGB()))
        value.values.push_back(Rounded(component));
    return value;
}

/// The swatch of one of a space's inks, which looks as that ink does alone.
UID FindOrAddSpot(IDataBase* database, const ColorSpace& space, size_t ink)
{
    std::vector<float> tints(space.ComponentCount());
    // This ink at 1 and the others at 0 go through the tint transform, which writes the look of
    // the solid ink into the components of the base. Both lists need their full size beforehand,
    // and the space needs a base and a transform.
    tints[ink] = 1;
    Color solid{space.Base(), std::vector<float>(space.Base()->ComponentCount())};
    space.TintTransform()->Evaluate(tints.data(), solid.values.data());
    return UtilsBoss::QueryUtils<ISwatchUtils>()->FindOrAddSpot(database, XoString::Plain(space.Inks()[ink]),
                                                                ToColorValue(Written(solid)));
}

UID FindOrAddProcessColor(IDataBase* database, const ColorValue& color)
{
    const std::string_view letters = color.space == kCMYKSpace ? "CMYK" : "RGB";
    const XoReal full = color.space == kCMYKSpace ? 100 : 255;
    std::string name;
    // The CMYK values 0, 0.5, 0, 1 give C=0 M=50 Y=0 K=100, and the RGB values 1, 0.5, 0 give
    // R=255 G=127.5 B=0. Four significant digits are kept, so two close colours can get the same
    // name.
    for (size_t i = 0; i < letters.size(); ++i)
        name += fmt::format("{}{}={:.4g}", i == 0 ? "" : " ", letters[i], color.values[i] * full);

    // The user may have changed the swatch of that name.
    const auto utils = UtilsBoss::QueryUtils<ISwatchUtils>();
    // The search ends at a name that is free, or whose swatch has exactly these values and is no
    // spot. Until then each round adds another copy to the name.
    for (; const UID found = utils->FindSwatch(database, XoString::Plain(name)); name += " copy") {
        const UIDRef swatch(database, found);
        if (GetData<IColorData>(swatch).values == color.values && !utils->IsSpot(swatch))
            return found;
    }
    return utils->AddSwatch(database, {{XoString::Plain(name)}, color, {}});
}

UID FindOrAddPaintSwatch(IDataBase* database, const Paint& paint)
{
    // The bytes stand for the identity of a paint, so the encoding has to come out the same for
    // the same paint each time.
    const std::string bytes = EncodePaint(paint);
    const InterfacePtr<ISwatchList> list = QueryPreferences<ISwatchList>(database);
    // Swatches of other kinds lack the interface and are passed over.
    for (const UID uid : list->GetSwatches())
        if (const InterfacePtr<IStoredPaint> stored(database, uid); stored && stored->Get() == bytes)
            return uid;

    const ColorSpace& space = *SpaceOf(paint);
    // Spot inks in a mixture or a shading also get swatches of their own; process inks, All and
    // None do not.
    for (size_t ink = 0; ink < space.Inks().size(); ++ink)
        if (IsSpot(space.Inks()[ink]))
            FindOrAddSpot(database, space, ink);
    const UIDRef swatch(database, database->NewUID(kPaintSwatchBoss));
    SetData<ISwatchInfo>(swatch, {{}, {.visible = false}});
    SetData<IStoredPaint>(swatch, bytes);
    // Appended last, so the list does not show a swatch that still lacks its data.
    list->Append(swatch.GetUID());
    return swatch.GetUID();
}

GraphicAttributes::Paint FindOrAddColor(IDataBase* database, const Color& color)
{
    const TDXColorFamily family = color.space->Family();
    if (family == TDXColorFamily::kRGB || family == TDXColorFamily::kCMYK)
        return {FindOrAddProcessColor(database, ToColorValue(Written(color)))};
    // A tint of 0.5 becomes 50, in percent. A separation of All, None or a process ink fails this
    // test and is stored whole below, as are gray, Lab and mixtures of inks.
    if (family == TDXColorFamily::kSeparation && IsSpot(color.space->Inks().front()))
        return {FindOrAddSpot(database, *color.space, 0), Rounded(Written(color.values.front())) * 100};
    // The values are stored as they came, without the guess that Written makes.
    return {FindOrAddPaintSwatch(database, Paint(color))};
}

class PaintUtils final : public CXoUnknown<IPaintUtils> {
public:
    using CXoUnknown::CXoUnknown;

    bool SwatchKeepsMatrix(NEXContainerHandle handle) const override
    {
        const Paint* paint = FromHandle<Paint>(handle);
        const Shading* shading = paint ? paint->As<Shading>() : nullptr;
        // False only for an axial or a radial shading. Their matrix goes with the painted object
        // and not with the swatch, so one gradient that is placed in several ways needs only one
        // swatch.
        return !shading || !(std::holds_alternative<TDXAxialGeometry>(shading->geometry) ||
                             std::holds_alternative<TDXRadialGeometry>(shading->geometry));
    }

    GraphicAttributes::Paint FindOrAddSwatch(IDataBase* database, NEXContainerHandle handle,
                                             const XoMatrix& placement) override
    {
        const Paint* paint = FromHandle<Paint>(handle);
        if (paint && paint->As<Color>())
            return FindOrAddColor(database, *paint->As<Color>());
        if (!paint || !paint->As<Shading>())
            return {};
        Shading shading = *paint->As<Shading>();
        // SetPortPaint applies the stored matrix and then the placement. Where the matrix is
        // cleared, the placement that is passed in has to contain it already.
        if (!SwatchKeepsMatrix(handle))
            shading.matrix = {};
        return {.swatch = FindOrAddPaintSwatch(database, Paint(std::move(shading))), .placement = placement};
    }

    bool SetPortPaint(IGraphicsPort* port, const UIDRef& swatch, XoReal tint, const XoMatrix& placement) const override
    {
        // The tint acts on plain colours only; a stored paint is used as it is.
        const std::optional<Color> color = EngineColorOf(swatch, tint);
        Ref<Paint> paint = color ? MakeRef<Paint>(*color) : StoredPaintOf(swatch);
        // With neither a colour nor readable bytes the port keeps the paint it had.
        if (!paint)
            return false;
        if (paint->As<Shading>()) {
            Shading placed = *paint->As<Shading>();
            placed.matrix = placed.matrix.Then(ToEngine(placement));
            paint = MakeRef<Paint>(std::move(placed));
        }
        port->SetPaint(paint.get());
        return true;
    }

private:
    static Ref<Paint> StoredPaintOf(const UIDRef& swatch)
    {
        const InterfacePtr<IStoredPaint> stored(swatch);
        return stored ? DecodePaint(stored->Get()) : Ref<Paint>();
    }
};

class PaintInkResources final : public CXoUnknown<IInkResources> {
public:
    using CXoUnknown::CXoUnknown;

    void CollectInkResources(InkCollector& collector) override
    {
        const Ref<Paint> paint = DecodePaint(GetData<IStoredPaint>(this));
        if (!paint)
            return;
        const ColorSpace& space = *SpaceOf(*paint);
        // Gray needs the black plate alone, while other process spaces count as using all plates.
        const bool usesAllPlates = space.IsProcess() && space.Family() != TDXColorFamily::kGray;
        for (size_t plate = 0; plate < std::size(kProcessColorants); ++plate)
            if (usesAllPlates || (space.IsProcess() && plate == InkCollector::kBlack))
                collector.AddProcessInk(InkCollector::ProcessInk(plate));
        // A separation of a process ink adds that one plate, and All or None adds nothing.
        for (const std::string& ink : space.Inks()) {
            if (IsSpot(ink))
                collector.AddSpotInk(XoString::Plain(ink));
            else if (PlateOf(ink) < std::size(kProcessColorants))
                collector.AddProcessInk(InkCollector::ProcessInk(PlateOf(ink)));
        }
    }
};

using StoredPaintData = PersistentData<IStoredPaint>;

HOST_IMPLEMENTATION(PaintUtils);
HOST_IMPLEMENTATION(PaintInkResources);
HOST_IMPLEMENTATION(StoredPaintData);

const BossTable kBosses{
    Boss(kPaintSwatchBoss, kSwatchBoss,
         {{IID_ISTOREDPAINT, Host("StoredPaintData")}, {IID_IINKRESOURCES, Host("PaintInkResources")}}),
    AddTo(kUtilsBoss, {{IID_IPAINTUTILS, Host("PaintUtils")}}),
};

} // namespace
