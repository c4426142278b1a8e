/*
 * Finds out which inks and effects a drawing uses by having it drawn into a port that paints
 * nothing. The collector receives the drawing calls, follows patterns and nested clients by
 * playing them into itself, and adds up flags, process plates and spot inks. ResourcePort owns one
 * collector, hands it out as the port to draw into and answers from what has gathered there. The
 * answers therefore mean something only after the drawing is done, and nothing resets them, so
 * another page needs another port.
 */
#include "host/graphics/ColorConverter.h"
#include "host/graphics/DisplayList.h"
#include "host/graphics/Port.h"
#include "sdk/sources/PlacedContent.h"

#include <algorithm>
#include <set>

namespace {

// One bit for each process plate, in the order of kProcessInkNames. Black is bit 3, whose value is
// 8.
constexpr ChannelSet kProcessPlates = 0xF;

/// The inks of an indexed space are those of its base.
const Ref<ColorSpace>& WithoutTable(const Ref<ColorSpace>& space)
{
    return space->Family() == TDXColorFamily::kIndexed ? space->Base() : space;
}

/// The CMYK of one solid ink of a space, without the noise that an interpreter's colours carry.
ColorValue SolidInk(const Ref<ColorSpace>& space, size_t ink)
{
    constexpr XoReal kSteps = 1000;
    std::vector<float> values = space->White();
    // The inks come after the process components of a space, so with five components and one ink,
    // ink 0 is at 5 - 1 + 0 = 4.
    values[values.size() - space->Inks().size() + ink] = 1;
    ColorValue color{kCMYKSpace, {}};
    // Three decimals stay, so 0.60009 becomes 0.6.
    for (const float value : ConvertColor({space, values}, ColorSpace::CMYK()))
        color.values.push_back(std::round(value * kSteps) / kSteps);
    return color;
}

/// Notes what is drawn into it.
class ResourceCollector final : public Port {
public:
    PlacedContent content;
    std::vector<SpotColor> spots;

private:
    void PaintShape(const Shape& shape, const Brush& brush) override
    {
        NoteCompositing(brush.compositing);
        PaintThroughClip(shape, brush,
                         [&] { std::visit([this](const auto& paint) { Note(paint); }, brush.paint->GetContent()); });
    }

    void PaintImage(const Ref<Image>& image, const TDXMatrix& matrix, const Compositing& compositing) override
    {
        NoteCompositing(compositing);
        Note(ImagePattern{image, matrix});
    }

    void PushGroup(const Group& group) override
    {
        content.hasTransparency |= group.opacity < 1 || group.mask || group.blendMode != BlendMode::kNormal;
        // This relies on the order of BlendMode: kDifference and whatever follows it count as not
        // preserving inks.
        content.hasNonInkPreservingBlendModes |= group.blendMode >= BlendMode::kDifference;
    }

    // Notes are only added, so the end of a group has nothing to undo. Clips are ignored, so what
    // is painted under one counts even where the clip hides it.
    void PopGroup() override {}
    void PushClip(const Shape&) override {}
    void PopClip() override {}

    void NoteCompositing(const Compositing& compositing)
    {
        content.hasOverprint |= compositing.overprint;
        content.hasTransparency |= compositing.opacity < 1;
    }

    void Note(const Color& color) { NoteColors(color.space, &color.values); }
    void Note(const Ref<PaintClient>& client) { client->Play(*this); }

    void Note(const TilingPattern& pattern)
    {
        // A cell is noted once, however often it is used. It is entered before it is played, which
        // also ends the descent if a cell should reach itself again.
        if (fSeenCells.insert(pattern.cell.get()).second)
            pattern.cell->Play(*this);
    }

    void Note(const ImagePattern& pattern)
    {
        content.hasTransparency |= pattern.image->Format().alphaFirst;
        NoteColors(pattern.image->Space(), nullptr);
    }

    void Note(const Shading& shading)
    {
        (std::holds_alternative<MeshGeometry>(shading.geometry) ? content.hasGradientMesh : content.hasGradient) = true;
        NoteColors(shading.space, nullptr);
    }

    /// Without values, any colour of the space may occur.
    void NoteColors(const Ref<ColorSpace>& given, const std::vector<float>* values)
    {
        const Ref<ColorSpace>& space = WithoutTable(given);
        // An indexed colour's value is a place in the table and not an amount of ink. It is
        // dropped with the table, and any colour of the base may then occur.
        if (const ColorSpace* process = space->ProcessPart())
            NoteProcessColor(process->Family(), space == given ? values : nullptr);
        // Inks are noted whatever their values are, so a spot with a tint of 0 is listed too.
        for (size_t ink = 0; ink < space->Inks().size(); ++ink)
            NoteInk(space, ink);
    }

    void NoteProcessColor(TDXColorFamily family, const std::vector<float>* values)
    {
        constexpr int32_t kBlackPlate = 8;
        // Gray 1 is white and marks nothing; anything darker needs the black plate alone.
        if (family == TDXColorFamily::kGray) {
            content.processPlates |= !values || values->front() < 1 ? kBlackPlate : 0;
        } else if (family == TDXColorFamily::kCMYK && values) {
            // The values 0, 0.5, 0, 1 set bits 1 and 3, which makes 10.
            for (size_t plate = 0; plate < std::size(kProcessInkNames); ++plate)
                content.processPlates |= ((*values)[plate] > 0) << plate;
        } else {
            // Other spaces, and CMYK without values, may mark any plate once they are converted.
            content.processPlates |= kProcessPlates;
        }
    }

    void NoteInk(const Ref<ColorSpace>& space, size_t ink)
    {
        const std::string& name = space->Inks()[ink];
        // A name counts once, so a spot keeps the colour it has in the first space that brings it.
        if (name == "None" || !fSeenInks.insert(name).second)
            return;
        const ChannelSet plates = ProcessPlatesOfInk(name);
        content.processPlates |= plates;
        if (plates == 0)
            spots.push_back({XoString::Plain(name), SolidInk(space, ink)});
    }

    /// None for a spot ink.
    static ChannelSet ProcessPlatesOfInk(const std::string& name)
    {
        for (size_t plate = 0; plate < std::size(kProcessInkNames); ++plate) {
            // A process ink is matched with or without the word Process before it, so that the
            // short name does not end up among the spots.
            if (name == kProcessInkNames[plate] || "Process " + name == kProcessInkNames[plate])
                return 1 << plate;
        }
        return name == "All" ? kProcessPlates : 0;
    }

    std::set<std::string> fSeenInks;
    std::set<const DisplayList*> fSeenCells;
};

class ResourcePort final : public CTDXPagewellResourcePort {
public:
    // The handle is only lent: the collector belongs to this object, which has to outlive the
    // drawing.
    NEXContainerHandle GetPort() const override { return fPort.get(); }
    bool HasOverPrint() const override { return fPort->content.hasOverprint; }
    bool HasGradient() const override { return fPort->content.hasGradient; }
    bool HasGradientMesh() const override { return fPort->content.hasGradientMesh; }
    bool HasTransparency() const override { return fPort->content.hasTransparency; }
    bool HasNonInkPreservingBlendModes() const override { return fPort->content.hasNonInkPreservingBlendModes; }

    std::optional<SpotColor> GetNthSpotColor(size_t index) const override
    {
        // An index past the last spot gives nothing, so a caller can count up from 0 until that
        // happens.
        return index < fPort->spots.size() ? std::optional(fPort->spots[index]) : std::nullopt;
    }

    std::optional<std::array<bool, 4>> MarksCMYKPlates() const override
    {
        const auto marks = [this](int plate) { return (fPort->content.processPlates >> plate & 1) != 0; };
        // A drawing in spot inks alone gives no array, not four times false. Plates of 10 give
        // false, true, false, true.
        if (fPort->content.processPlates == 0)
            return std::nullopt;
        return std::array{marks(0), marks(1), marks(2), marks(3)};
    }

private:
    const Ref<ResourceCollector> fPort = MakeRef<ResourceCollector>();
};

} // namespace

std::unique_ptr<CTDXPagewellResourcePort> PWResourcePortManipulator::CreateResourcePort()
{
    return std::make_unique<ResourcePort>();
}
