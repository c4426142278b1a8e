#pragma once

#include "host/graphics/ColorConverter.h"
#include "host/print/JobState.h"

/// How the colours of one space are written: in a composite job as device colours or as their own inks, on a plate as
/// the gray of that ink's share.
class PrintColors {
public:
    /// Notes the inks among the job's resources.
    PrintColors(JobState& job, const Ref<ColorSpace>& source, FamilySet ignoredProfiles);

    /// The PostScript colour space. A device that lacks its inks shows `exactColor` truly, and others closely.
    std::string Space(const std::vector<float>& exactColor = {}) const;
    int32_t ComponentCount() const { return fChannel ? 1 : fTarget->ComponentCount(); }
    /// The array of 0 and 1 for each component.
    std::string UnitRanges() const;
    /// Whether written colours have the numbers of the source space.
    bool KeepsNumbers() const { return !fChannel && fSource == fTarget; }

    std::vector<float> Convert(const float* color) const;
    /// Converts pixels of 8-bit samples.
    std::vector<uint8_t> ConvertPixels(const std::vector<uint8_t>& samples) const;

    /// Whether overprinting in the space, or in just that colour, changes what the job shows.
    bool Marks(const float* color = nullptr) const;

private:
    bool SeparatesPlainRGB() const { return fChannel && fSource == ColorSpace::RGB(); }
    std::string TintTransform(const Ref<ColorSpace>& alternate, const std::vector<float>& exactColor) const;

    Ref<ColorSpace> fSource;
    Ref<ColorSpace> fTarget;
    /// The plate's component of the target.
    std::optional<size_t> fChannel;
    ColorConverter fConverter;
};
