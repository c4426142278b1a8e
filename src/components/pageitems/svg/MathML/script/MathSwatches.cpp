/*
 * Decides which swatches can colour math and turns a swatch with its tint into the colour text of
 * the MathML. Any accepted colour space is brought to RGB first, then tinted, then scaled to
 * levels.
 */
#include "components/pageitems/svg/MathML/script/MathSwatches.h"

#include "components/pageitems/svg/MathML/IMathMLAppliedColorData.h"
#include "components/pageitems/svg/MathML/markup/CSSColor.h"
#include "sdk/document/IDocument.h"
#include "sdk/session/ISession.h"
#include "sdk/swatches/ISwatchUtils.h"

namespace {

constexpr XoReal kFullTint = IMathMLAppliedColorData::kFullTint;
constexpr XoReal kFullCircle = 360;

ColorValue ToRGB(const ISwatchColorUtils& colors, const UIDRef& swatch)
{
    ColorValue color = colors.GetColor(swatch);
    color.values.resize(3);
    // Hue is stored as a fraction of the circle: 0.5 becomes 180 degrees.
    if (color.space == kHSBSpace)
        return colors.HSBToRGB(color.values[0] * kFullCircle, color.values[1], color.values[2]);
    return color.space == kRGBSpace ? color : colors.ToRGB(swatch, kFullTint);
}

} // namespace

bool IsSwatchForMath(const UIDRef& swatch)
{
    const auto list = QueryPreferences<ISwatchList>(swatch.GetDataBase());
    // Tested before the colour is looked at: the none swatch and hidden ones are ruled out
    // whatever their space.
    if (!list || swatch.GetUID() == list->GetNoneSwatchUID() || !GetData<ISwatchInfo>(swatch).settings.visible)
        return false;
    const ColorSpaceID space = UtilsBoss::QueryUtils<ISwatchColorUtils>()->GetColor(swatch).space;
    const bool isPlainColor = space == kRGBSpace || space == kCMYKSpace || space == kLabSpace || space == kHSBSpace;
    return isPlainColor && GetData<IInkTraits>(swatch).kind == InkTraits::kProcess;
}

std::string FormatTintedSwatch(const UIDRef& swatch, XoReal tint)
{
    using MathMarkup::kColorLevels;
    const auto colors = UtilsBoss::QueryUtils<ISwatchColorUtils>();
    // A swatch based on another one already carries its tint, so full tint is applied to keep it
    // from being lightened twice.
    const bool isTint = static_cast<bool>(UtilsBoss::QueryUtils<ISwatchUtils>()->GetBaseSwatch(swatch));
    const VqVector<XoReal> rgb = colors->ApplyTint(ToRGB(*colors.get(), swatch), isTint ? kFullTint : tint).values;
    return MathMarkup::FormatColorLevels({rgb[0] * kColorLevels, rgb[1] * kColorLevels, rgb[2] * kColorLevels});
}
