/*
 * Builds colour spaces and checks that their parts agree before handing them out. The constructor
 * sets the family and ranges, and the factories then fill in what else the family needs; nothing
 * here changes a space afterwards. Separation and DeviceN spaces are both made by OfInks, and
 * White finds the process components through ProcessPart.
 */
#include "host/graphics/ColorSpace.h"

#include "host/graphics/GraphicsError.h"

namespace {

constexpr size_t kMaxTableEntries = 256;

void Require(bool condition)
{
    if (!condition)
        throw GraphicsError("the parts of a colour space do not fit together");
}

} // namespace

ColorSpace::ColorSpace(TDXColorFamily family, std::vector<TDXRange> ranges)
    : fFamily(family), fRanges(std::move(ranges))
{
}

Ref<ColorSpace> ColorSpace::Device(TDXColorFamily family)
{
    // Made once and shared. The family is the index, so the order must match TDXColorFamily; a
    // negative value becomes a huge size_t, which the check refuses.
    static const Ref<ColorSpace> spaces[] = {
        new ColorSpace(TDXColorFamily::kGray, std::vector<TDXRange>(1)),
        new ColorSpace(TDXColorFamily::kRGB, std::vector<TDXRange>(3)),
        new ColorSpace(TDXColorFamily::kCMYK, std::vector<TDXRange>(4)),
        new ColorSpace(TDXColorFamily::kLab, {{0, 100}, {-128, 127}, {-128, 127}}),
    };
    Require(size_t(family) < std::size(spaces));
    return spaces[size_t(family)];
}

Ref<ColorSpace> ColorSpace::Calibrated(Ref<ColorProfile> profile)
{
    Require(bool(profile));
    Ref<ColorSpace> space = new ColorSpace(profile->Family(), Device(profile->Family())->Ranges());
    space->fProfile = std::move(profile);
    return space;
}

Ref<ColorSpace> ColorSpace::Indexed(Ref<ColorSpace> base, std::vector<uint8_t> table)
{
    Require(base && base->Family() != TDXColorFamily::kIndexed);
    // With an RGB base, 768 bytes make 256 entries, and the index runs from 0 to 255.
    const size_t entries = table.size() / base->ComponentCount();
    Require(entries > 0 && entries <= kMaxTableEntries);
    Ref<ColorSpace> space = new ColorSpace(TDXColorFamily::kIndexed, {{0, float(entries - 1)}});
    space->fBase = std::move(base);
    space->fTable = std::move(table);
    return space;
}

Ref<ColorSpace> ColorSpace::OfInks(TDXColorFamily family, std::vector<std::string> inks, Ref<ColorSpace> alternate,
                                   Ref<Function> tintTransform)
{
    Require(alternate && alternate->IsProcess() && tintTransform);
    // Two inks over a CMYK alternate need a function of two inputs and four outputs. The inks are
    // counted before they are moved away.
    Require(tintTransform->InputCount() == int32_t(inks.size()) &&
            tintTransform->OutputCount() == alternate->ComponentCount());
    Ref<ColorSpace> space = new ColorSpace(family, std::vector<TDXRange>(inks.size()));
    space->fInks = std::move(inks);
    space->fBase = std::move(alternate);
    space->fTintTransform = std::move(tintTransform);
    return space;
}

Ref<ColorSpace> ColorSpace::Separation(std::string ink, Ref<ColorSpace> alternate, Ref<Function> tintTransform)
{
    return OfInks(TDXColorFamily::kSeparation, {std::move(ink)}, std::move(alternate), std::move(tintTransform));
}

Ref<ColorSpace> ColorSpace::Separation(std::string ink, Ref<ColorSpace> alternate, std::vector<float> solid)
{
    Require(bool(alternate));
    // The alternate is copied, not moved: arguments are evaluated in no fixed order, and a move
    // could empty it before White is called.
    return Separation(std::move(ink), alternate, Function::Linear(alternate->White(), std::move(solid)));
}

Ref<ColorSpace> ColorSpace::DeviceN(std::vector<std::string> inks, Ref<ColorSpace> alternate,
                                    Ref<Function> tintTransform)
{
    return OfInks(TDXColorFamily::kDeviceN, std::move(inks), std::move(alternate), std::move(tintTransform));
}

Ref<ColorSpace> ColorSpace::NChannel(std::vector<Ref<ColorSpace>> parts)
{
    Ref<ColorSpace> space = new ColorSpace(TDXColorFamily::kNChannel, {});
    for (const Ref<ColorSpace>& part : parts) {
        Require(bool(part));
        const bool isProcessInks = part->Family() == TDXColorFamily::kGray || part->Family() == TDXColorFamily::kCMYK;
        // Gray or CMYK is accepted only while there are no ranges yet, which keeps it first. CMYK
        // and two separations give six ranges but two inks, so component 4 belongs to ink 0.
        Require(part->Family() == TDXColorFamily::kSeparation || (isProcessInks && space->fRanges.empty()));
        space->fRanges.insert(space->fRanges.end(), part->fRanges.begin(), part->fRanges.end());
        space->fInks.insert(space->fInks.end(), part->fInks.begin(), part->fInks.end());
    }
    Require(!parts.empty() && space->ComponentCount() <= kMaxComponents);
    space->fParts = std::move(parts);
    return space;
}

// The pointer does not own the space that it points to, which lives as long as this one.
const ColorSpace* ColorSpace::ProcessPart() const
{
    const ColorSpace* first = fParts.empty() ? this : fParts.front().get();
    return first->IsProcess() ? first : nullptr;
}

std::vector<float> ColorSpace::White() const
{
    std::vector<float> white(fRanges.size());
    const ColorSpace* process = ProcessPart();
    // Zero already suits inks, CMYK and the a* and b* of Lab. Gray and RGB need 1, in their own
    // components only: gray with two separations gives 1, 0, 0.
    if (process && process->Family() == TDXColorFamily::kLab)
        white[0] = fRanges[0].high;
    else if (process && process->Family() != TDXColorFamily::kCMYK)
        std::fill_n(white.begin(), process->ComponentCount(), 1);
    return white;
}
