#pragma once

#include "host/graphics/ColorSpace.h"

#include <memory>

class ProfileTransform;

/// The colours that the pixels of one image were converted to, so that a colour met again, on any of its rows, is
/// not converted again. For one converter, on one thread.
class ColorMemo {
private:
    friend class ColorConverter;
    /// Samples packed into a word, the first in the lowest byte; a key is that word plus one, and 0 an empty slot.
    struct Slot {
        uint64_t key = 0;
        uint32_t converted = 0;
        /// While a colour waits to be converted, one more than its place among the new colours.
        uint32_t waiting = 0;
    };

    /// The most colours that it holds.
    static constexpr size_t kMostColors = size_t(1) << 16;

    /// The slot of a colour, or the empty one where it belongs.
    Slot& Find(uint32_t color);
    void Clear();
    void Grow();

    std::vector<Slot> fSlots = std::vector<Slot>(1024);
    size_t fUsed = 0;
    std::vector<uint8_t> fNew;
    std::vector<uint8_t> fNewConverted;
    /// The pixels of a row whose colours are new, each with its place among them.
    std::vector<std::pair<uint32_t, uint32_t>> fWaiting;
};

/// A set of components or plates, the first in the lowest bit. The process plates run cyan, magenta, yellow, black.
using ChannelSet = uint32_t;
inline constexpr ChannelSet kAllChannels = ~ChannelSet(0);

/// The names that PostScript has for the process inks.
inline constexpr std::array<std::string_view, 4> kProcessColorants{"Cyan", "Magenta", "Yellow", "Black"};

/// The plate of a process ink, by PostScript's name for it or by a document's, such as "Process Cyan".
std::optional<size_t> FindProcessPlate(std::string_view ink);

/// Whether two names are of one ink, which they are when they differ only in the case of ASCII letters, as the plates
/// of placed files are matched.
bool IsSameInk(std::string_view first, std::string_view second);
/// The form of an ink's name that all its spellings share.
std::string FoldedInk(std::string_view ink);

/// A set of the process families.
using FamilySet = uint32_t;
constexpr FamilySet FamilyBit(TDXColorFamily family)
{
    return FamilySet(1) << static_cast<int32_t>(family);
}

/// Converts colours from one space to another, which must not be indexed. An ink that the destination has goes to its
/// own channel, any other through its alternate space. Safe on several threads.
class ColorConverter {
public:
    /// Colours of the families in `ignoredProfiles` count as device colours.
    ColorConverter(Ref<ColorSpace> source, Ref<ColorSpace> destination, FamilySet ignoredProfiles = 0);

    void Convert(const float* source, float* destination) const;
    /// Converts `count` pixels of 8-bit samples.
    void ConvertPixels(const uint8_t* source, uint8_t* destination, size_t count) const;
    /// The same, converting only the colours that `memo` has not yet met. The pixels come out as they would without.
    void ConvertPixels(const uint8_t* source, uint8_t* destination, size_t count, ColorMemo& memo) const;

    /// The destination's channels that the source space marks; overprinting leaves the others alone.
    ChannelSet MarkedChannels() const;
    /// The same for one colour: a CMYK colour does not mark the plates for which it has no ink.
    ChannelSet MarkedChannels(const float* source) const;

private:
    void PlanProcess();
    void PlanInks();
    void PlanMix();
    ChannelSet ChannelsOfInk(const std::string& ink) const;

    void ConvertProcess(const float* source, float* destination) const;
    void Remainder(const float* source, float* remainder) const;
    void MixParts(const float* source, float* cmyk) const;
    template <class Sample>
    void PlaceInks(const Sample* source, Sample* destination) const;

    template <size_t kIn, size_t kOut>
    void ConvertThroughMemo(const uint8_t* source, uint8_t* destination, size_t count, ColorMemo& memo) const;
    void ConvertEachRunOnce(const uint8_t* source, uint8_t* destination, size_t count) const;
    /// Converts pixels, choosing the way by how many there are.
    void ConvertDistinct(const uint8_t* source, uint8_t* destination, size_t count) const;
    void ConvertOneByOne(const uint8_t* source, uint8_t* destination, size_t count) const;
    void ConvertThroughTable(const uint8_t* source, uint8_t* destination, size_t count) const;
    void ConvertThroughRemainder(const uint8_t* source, uint8_t* destination, size_t count) const;

    Ref<ColorSpace> fSource;
    Ref<ColorSpace> fDestination;
    FamilySet fIgnoredProfiles;
    std::vector<float> fPaper;
    /// Between two process spaces whose numbers differ.
    std::shared_ptr<const ProfileTransform> fTransform;
    /// For each source component, the destination's channels that take it as it is.
    std::vector<ChannelSet> fDirect;
    /// Converts what has no channel of its own: from the base, the alternate, or the CMYK mix of N-channel parts.
    std::unique_ptr<ColorConverter> fRemainder;
    /// For each part of an N-channel source, its way into that mix; null for an ink that has a channel.
    std::vector<std::unique_ptr<ColorConverter>> fPartsToCMYK;
};

/// The colour's components in another space.
std::vector<float> ConvertColor(const Color& color, const Ref<ColorSpace>& destination);

/// The 8-bit sample that stands for a component's value.
inline uint8_t ToSample(float value, const TDXRange& range = {})
{
    return uint8_t(range.FractionOf(value) * 255 + 0.5f);
}
