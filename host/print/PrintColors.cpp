/*
 * Turns colours of a source space into the numbers, and the PostScript colour space, that a job
 * writes. The constructor settles on a target space, plus one channel of it when the job prints a
 * plate, and the other methods follow that choice. A plate gets a single gray per colour; a
 * composite job gets device colours, or inks with a tint transform to stand in for them.
 */
#include "host/print/PrintColors.h"

namespace {

using enum TDXColorFamily;

// Process colours go out in a device space, Lab as RGB. A space of inks alone stays itself. A
// mixed one gets CMYK in place of its first part, which must therefore be the process part.
Ref<ColorSpace> CompositeTarget(const Ref<ColorSpace>& space)
{
    if (space->IsProcess())
        return space->Family() == kLab ? ColorSpace::RGB() : ColorSpace::Device(space->Family());
    if (!space->ProcessPart())
        return space;
    std::vector<Ref<ColorSpace>> parts = space->Parts();
    parts.front() = ColorSpace::CMYK();
    return ColorSpace::NChannel(std::move(parts));
}

Ref<ColorSpace> TargetFor(const JobState& job, const Ref<ColorSpace>& space)
{
    if (space->Family() == kIndexed)
        return TargetFor(job, space->Base());
    return job.plate ? job.plate->SpaceWith(space->Inks()) : CompositeTarget(space);
}

const char* DeviceSpaceName(const ColorSpace& space)
{
    return space.Family() == kGray ? "/DeviceGray" : space.Family() == kRGB ? "/DeviceRGB" : "/DeviceCMYK";
}

std::string ColorantNames(const ColorSpace& space)
{
    std::string names = space.ProcessPart() ? fmt::format("/{} ", fmt::join(kProcessColorants, " /")) : "";
    for (const std::string& ink : space.Inks())
        names += PSString(ColorantOf(ink)) + " cvn ";
    return names;
}

/// Plain RGB separates as it does in an included EPS: what red, green and blue lack alike prints in black alone.
template <class Component>
Component GrayOfRGB(const Component* rgb, size_t channel, Component white)
{
    constexpr size_t kBlackChannel = 3;
    // With 1 as white, (0.2, 0.5, 0.4) has 0.5 as its brightest: the red channel gives 1 - 0.5 +
    // 0.2 = 0.7, the green one 1, and black 0.5. Channels past black stay white.
    const Component brightest = std::max({rgb[0], rgb[1], rgb[2]});
    if (channel >= kBlackChannel)
        return channel == kBlackChannel ? brightest : white;
    return Component(white - brightest + rgb[channel]);
}

} // namespace

PrintColors::PrintColors(JobState& job, const Ref<ColorSpace>& source, FamilySet ignoredProfiles)
    : fSource(source), fTarget(TargetFor(job, source)), fConverter(source, fTarget, ignoredProfiles)
{
    if (job.plate)
        fChannel = job.plate->Channel();
    else
        job.resources.AddInksOf(*fTarget);
}

std::string PrintColors::Space(const std::vector<float>& exactColor) const
{
    if (fChannel || fTarget->IsProcess())
        return DeviceSpaceName(fChannel ? *ColorSpace::Gray() : *fTarget);
    const bool isMixedLight = fTarget->Base() && fTarget->Base()->Family() != kCMYK;
    const Ref<ColorSpace> alternate = isMixedLight ? ColorSpace::RGB() : ColorSpace::CMYK();
    const std::string names = ColorantNames(*fTarget);
    return fmt::format("[{} {}\n{{{}}}]", ComponentCount() == 1 ? "/Separation " + names : "/DeviceN [" + names + ']',
                       DeviceSpaceName(*alternate), TintTransform(alternate, exactColor));
}

// Each ink takes its share of the light that the others leave, in proportion to its tint.
std::string PrintColors::TintTransform(const Ref<ColorSpace>& alternate, const std::vector<float>& exactColor) const
{
    const size_t inks = ComponentCount();
    const std::vector<float> paper = alternate->White();
    std::vector<std::string> products(paper.size(), "1");
    // The tints lie on the stack, the last on top, and above them i finished products and the
    // running one. So a tint is at index inks - ink + i: with two inks and i = 0, the first is at
    // 2 and the second at 1.
    for (size_t ink = 0; ink < inks; ++ink) {
        std::vector<float> alone(inks);
        // Measuring at the tint of `exactColor` makes the ink exact there: a look of 0.3 on a
        // paper of 0 at tint 0.5 gives density 0.6. A tint of 0 would divide by zero, so full tint
        // is measured instead.
        alone[ink] = !exactColor.empty() && exactColor[ink] > 0 ? exactColor[ink] : 1;
        const std::vector<float> look = ConvertColor({fTarget, alone}, alternate);
        for (size_t i = 0; i < paper.size(); ++i) {
            const float density = std::abs(look[i] - paper[i]) / alone[ink];
            products[i] += fmt::format(" {} index {} mul 1 add mul", inks - ink + i, PSNumbers({-density}));
        }
    }
    std::string code;
    // Where the paper is 0, as in CMYK, the product is the light left, so the ink is 1 minus it.
    for (size_t i = 0; i < paper.size(); ++i)
        code += products[i] + (paper[i] == 0 ? " neg 1 add\n" : "\n");
    // Rolls the results beneath the tints, which can then be popped from the top.
    code += fmt::format("{} {} roll", inks + paper.size(), paper.size());
    for (size_t ink = 0; ink < inks; ++ink)
        code += " pop";
    return code;
}

std::string PrintColors::UnitRanges() const
{
    return fmt::format("[{}]", fmt::join(std::vector<std::string_view>(ComponentCount(), "0 1"), " "));
}

std::vector<float> PrintColors::Convert(const float* color) const
{
    if (SeparatesPlainRGB())
        return {GrayOfRGB(color, *fChannel, 1.0f)};
    std::vector<float> converted(fTarget->ComponentCount());
    fConverter.Convert(color, converted.data());
    return fChannel ? std::vector{1 - converted[*fChannel]} : converted;
}

std::vector<uint8_t> PrintColors::ConvertPixels(const std::vector<uint8_t>& samples) const
{
    const size_t count = samples.size() / fSource->ComponentCount();
    if (SeparatesPlainRGB()) {
        std::vector<uint8_t> grays(count);
        for (size_t i = 0; i < count; ++i)
            grays[i] = GrayOfRGB<uint8_t>(&samples[i * 3], *fChannel, UINT8_MAX);
        return grays;
    }
    const size_t components = fTarget->ComponentCount();
    std::vector<uint8_t> converted(count * components);
    fConverter.ConvertPixels(samples.data(), converted.data(), count);
    // The grays are packed in place. Gray i lands at or before the sample it is read from, so no
    // unread sample is overwritten. The complement turns x into 255 - x.
    if (fChannel) {
        for (size_t i = 0; i < count; ++i)
            converted[i] = uint8_t(~converted[i * components + *fChannel]);
        converted.resize(count);
    }
    return converted;
}

bool PrintColors::Marks(const float* color) const
{
    return !fChannel || ((color ? fConverter.MarkedChannels(color) : fConverter.MarkedChannels()) >> *fChannel & 1);
}
