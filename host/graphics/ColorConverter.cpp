/*
 * Converts colours and rows of 8-bit pixels from one space to another. The constructor makes a
 * plan: a process source may get a profile transform, while other sources get the destination
 * channels that their inks go to directly and, where needed, a second converter for the remainder.
 * Convert follows that plan for one colour, first laying down the remainder or the process colour
 * and then placing the inks on top. The pixel methods look for ways to call it less often, by
 * copying, a table of 256 entries, a memo or runs of equal pixels, and hand big batches to Little
 * CMS. Converting doesn't change the plan; what is remembered between calls is in the caller's
 * memo.
 */
#include "host/graphics/ColorConverter.h"

#include "host/graphics/GraphicsError.h"
#include "host/graphics/ProfileTransform.h"

#include <bit>
#include <numeric>

namespace {

using enum TDXColorFamily;

constexpr int32_t kProcessInkCount = 4;
constexpr int32_t kBlackPlate = 3;
constexpr size_t kSampleValues = 256;
/// Up to this many pixels are done sooner than Little CMS makes its table.
constexpr size_t kFewPixels = 8192;

// One bit for each channel, the first in the lowest: a count of 4 gives 15. The count must stay
// below 64.
ChannelSet FirstChannels(int32_t count)
{
    return ChannelSet((uint64_t(1) << count) - 1);
}

// The components that are not named inks. They come first, so this is also the index of the first
// ink.
int32_t ProcessCount(const ColorSpace& space)
{
    return space.ComponentCount() - int32_t(space.Inks().size());
}

bool HasProcessPlates(const ColorSpace& space)
{
    return space.ProcessPart() && space.ProcessPart()->Family() == kCMYK;
}

Ref<ColorProfile> ProfileOf(const ColorSpace& space)
{
    return space.Profile() ? space.Profile() : ColorProfile::Default(space.Family());
}

/// Device colours keep their numbers within their family, and gray stays neutral and on the black plate.
bool NeedsProfiles(const ColorSpace& source, const ColorSpace& destination)
{
    // Within a family only a source with a profile of its own, different from the destination's,
    // is transformed. A device source keeps its numbers even when the destination has a profile.
    if (source.Family() == destination.Family())
        return source.Profile() && source.Profile()->ID() != ProfileOf(destination)->ID();
    if (source.Family() != kGray)
        return true;
    // Gray always needs a transform to Lab, needs one to RGB only if it has a profile, and never
    // needs one to CMYK.
    return destination.Family() == kLab || (destination.Family() == kRGB && source.Profile());
}

// The sample of an indexed space is the index itself. Any other sample is a fraction of the
// component's range, 255 being its upper end.
void FromSamples(const uint8_t* samples, const ColorSpace& space, float* values)
{
    const bool isIndex = space.Family() == kIndexed;
    for (const TDXRange& range : space.Ranges())
        *values++ = isIndex ? float(*samples++) : range.At(float(*samples++) / 255);
}

void ToSamples(const float* values, const ColorSpace& space, uint8_t* samples)
{
    for (const TDXRange& range : space.Ranges())
        *samples++ = ToSample(*values++, range);
}

} // namespace

// "Process Cyan" and "Cyan" find the same plate. Upper and lower case matter here, unlike in
// IsSameInk.
std::optional<size_t> FindProcessPlate(std::string_view ink)
{
    if (constexpr std::string_view kPrefix = "Process "; ink.starts_with(kPrefix))
        ink.remove_prefix(kPrefix.size());
    const auto found = std::find(kProcessColorants.begin(), kProcessColorants.end(), ink);
    return found == kProcessColorants.end() ? std::nullopt : std::optional(size_t(found - kProcessColorants.begin()));
}

// Folds the letters A to Z alone and leaves other bytes as they are, so the result doesn't depend
// on the locale and keeps its length.
std::string FoldedInk(std::string_view ink)
{
    std::string folded(ink);
    for (char& c : folded)
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return folded;
}

bool IsSameInk(std::string_view first, std::string_view second)
{
    return first.size() == second.size() && FoldedInk(first) == FoldedInk(second);
}

ColorConverter::ColorConverter(Ref<ColorSpace> source, Ref<ColorSpace> destination, FamilySet ignoredProfiles)
    : fSource(std::move(source)), fDestination(std::move(destination)), fIgnoredProfiles(ignoredProfiles)
{
    if (!fSource || !fDestination || fDestination->Family() == kIndexed)
        throw GraphicsError("colours cannot be converted between these spaces");
    // Convert starts from this white when there is no remainder, so channels that nothing is
    // placed on stay bare.
    fPaper = fDestination->White();
    if (fSource->IsProcess())
        PlanProcess();
    else if (fSource->Family() == kIndexed)
        fRemainder = std::make_unique<ColorConverter>(fSource->Base(), fDestination, fIgnoredProfiles);
    else
        PlanInks();
}

void ColorConverter::PlanProcess()
{
    // Has to come before the question about profiles, or the ignored profile would still lead to a
    // transform.
    if (fIgnoredProfiles & FamilyBit(fSource->Family()))
        fSource = ColorSpace::Device(fSource->Family());
    // A destination made of inks alone has no process part. A process colour then leaves only
    // paper.
    const ColorSpace* process = fDestination->ProcessPart();
    if (process && NeedsProfiles(*fSource, *process))
        fTransform = ProfileTransform::Between(ProfileOf(*fSource), ProfileOf(*process));
}

void ColorConverter::PlanInks()
{
    bool allHaveChannels = true;
    // Process components get empty entries, so that an index in fDirect is also the index of a
    // source component.
    fDirect.resize(ProcessCount(*fSource));
    for (const std::string& ink : fSource->Inks()) {
        fDirect.push_back(ChannelsOfInk(ink));
        // "None" has no channel but leaves no mark either, so it doesn't count as an ink that the
        // destination lacks.
        allHaveChannels &= fDirect.back() != 0 || ink == "None";
    }

    // When each ink has its channel, only a process part is left to convert, and the inks keep
    // their own plates.
    if (allHaveChannels) {
        if (fSource->ProcessPart())
            fRemainder = std::make_unique<ColorConverter>(fSource->Parts().front(), fDestination, fIgnoredProfiles);
    } else if (fSource->Family() == kNChannel) {
        PlanMix();
    } else {
        // A single missing ink sends the whole colour through the alternate space. The direct
        // channels are cleared because the tint transform already accounts for all the inks, and
        // keeping them would print some twice.
        fDirect.clear();
        fRemainder = std::make_unique<ColorConverter>(fSource->Base(), fDestination, fIgnoredProfiles);
    }
}

// Here the inks that the destination has still go straight to their channels. The other parts are
// each converted to a common CMYK space, mixed there by MixParts and converted onwards as one
// colour.
void ColorConverter::PlanMix()
{
    const Ref<ColorSpace> mix = HasProcessPlates(*fSource) ? fSource->Parts().front() : ColorSpace::CMYK();
    size_t component = 0;
    for (const Ref<ColorSpace>& part : fSource->Parts()) {
        // A null entry marks a part that PlaceInks takes care of. It keeps its place, so that the
        // entries stay in step with the source's parts.
        fPartsToCMYK.push_back(fDirect[component] ? nullptr : std::make_unique<ColorConverter>(part, mix));
        component += part->ComponentCount();
    }
    fRemainder = std::make_unique<ColorConverter>(mix, fDestination, fIgnoredProfiles);
}

// Returns a bit for each destination channel, or 0 if the ink has none. The destination's own inks
// are tried first: its second ink after four process plates is channel 4 + 1 = 5.
ChannelSet ColorConverter::ChannelsOfInk(const std::string& ink) const
{
    const std::vector<std::string>& inks = fDestination->Inks();
    const auto found =
        std::find_if(inks.begin(), inks.end(), [&](const std::string& own) { return IsSameInk(own, ink); });
    if (found != inks.end())
        return ChannelSet(1) << (ProcessCount(*fDestination) + (found - inks.begin()));
    if (!HasProcessPlates(*fDestination))
        return 0;
    // Covers the destination's spot channels as well as its process plates.
    if (ink == "All")
        return FirstChannels(fDestination->ComponentCount());
    const std::optional<size_t> plate = FindProcessPlate(ink);
    return plate ? ChannelSet(1) << *plate : 0;
}

void ColorConverter::Convert(const float* source, float* destination) const
{
    if (fRemainder) {
        float remainder[kMaxComponents];
        Remainder(source, remainder);
        // The remainder writes all the destination's channels, which is why the inks are placed
        // after it.
        fRemainder->Convert(remainder, destination);
    } else {
        std::copy(fPaper.begin(), fPaper.end(), destination);
        if (fSource->IsProcess() && fDestination->ProcessPart())
            ConvertProcess(source, destination);
    }
    PlaceInks(source, destination);
}

// Works on fractions of each component's range, so that spaces with different ranges can meet.
// Writes the process components only; any ink channels behind them keep the paper's value.
void ColorConverter::ConvertProcess(const float* source, float* destination) const
{
    const ColorSpace& process = *fDestination->ProcessPart();
    float fractions[kProcessInkCount] = {};
    for (int32_t i = 0; i < fSource->ComponentCount(); ++i)
        fractions[i] = fSource->Ranges()[i].FractionOf(source[i]);

    if (fTransform) {
        uint16_t in[kProcessInkCount], out[kProcessInkCount] = {};
        // Rounds to the nearest 16-bit step: 0.5 becomes 32768.
        std::transform(fractions, std::end(fractions), in, [](float value) { return uint16_t(value * 65535 + 0.5f); });
        fTransform->Convert(in, out);
        std::transform(out, std::end(out), fractions, [](uint16_t sample) { return float(sample) / 65535; });
    } else if (fSource->Family() == kGray && process.Family() == kCMYK) {
        // Gray 0.3 becomes black 0.7. The first fraction is emptied in the same step because it
        // now stands for cyan.
        fractions[kBlackPlate] = 1 - std::exchange(fractions[0], 0);
    } else if (fSource->Family() == kGray) {
        fractions[1] = fractions[2] = fractions[0];
    }
    for (int32_t i = 0; i < process.ComponentCount(); ++i)
        destination[i] = process.Ranges()[i].At(fractions[i]);
}

// Works out the colour that fRemainder is to convert, in that converter's source space. The buffer
// needs room for as many components as that space has.
void ColorConverter::Remainder(const float* source, float* remainder) const
{
    const ColorSpace& space = *fRemainder->fSource;
    if (fSource->Family() == kIndexed) {
        const TDXRange& indices = fSource->Ranges()[0];
        // Goes through the range's fraction and back, then rounds to a whole entry. Entries lie
        // end to end in the table: with three components, entry 3 starts at byte 9.
        const size_t index = std::lround(indices.At(indices.FractionOf(source[0])));
        FromSamples(&fSource->Table()[index * space.ComponentCount()], space, remainder);
    } else if (fSource->TintTransform()) {
        fSource->TintTransform()->Evaluate(source, remainder);
    } else if (fPartsToCMYK.empty()) {
        // The process components come first in the source, so copying the leading ones leaves out
        // the inks.
        std::copy_n(source, space.ComponentCount(), remainder);
    } else {
        MixParts(source, remainder);
    }
}

// Each ink covers its share of the paper that the others have left bare.
void ColorConverter::MixParts(const float* source, float* cmyk) const
{
    std::fill_n(cmyk, kProcessInkCount, 0);
    // The step moves the source past each part, including those with a null converter, which add
    // nothing.
    for (size_t i = 0; i < fPartsToCMYK.size(); source += fSource->Parts()[i++]->ComponentCount()) {
        float part[kProcessInkCount] = {};
        if (fPartsToCMYK[i])
            fPartsToCMYK[i]->Convert(source, part);
        // Coverage of 0.5 followed by 0.4 gives 0.5 + 0.4 * 0.5 = 0.7. A plate can approach 1 this
        // way but not pass it, and the order of the parts makes no difference.
        for (int32_t plate = 0; plate < kProcessInkCount; ++plate)
            cmyk[plate] += part[plate] * (1 - cmyk[plate]);
    }
}

// Serves both single colours and bytes. Where several inks share a channel, or the remainder has
// already marked it, the strongest value stays.
template <class Sample>
void ColorConverter::PlaceInks(const Sample* source, Sample* destination) const
{
    for (size_t i = 0; i < fDirect.size(); ++i) {
        // Each step clears the lowest bit that is set, so 1010 in binary visits channels 1 and 3.
        for (ChannelSet channels = fDirect[i]; channels; channels &= channels - 1) {
            Sample& ink = destination[std::countr_zero(channels)];
            ink = std::max(ink, source[i]);
        }
    }
}

void ColorConverter::ConvertPixels(const uint8_t* source, uint8_t* destination, size_t count) const
{
    const bool isPlainProcess = fSource->IsProcess() && fDestination->IsProcess();
    // Equal families without a transform have equal numbers, so the bytes are simply copied.
    if (isPlainProcess && !fTransform && fSource->Family() == fDestination->Family())
        std::copy_n(source, count * fSource->ComponentCount(), destination);
    else if (fSource->ComponentCount() == 1 && count > kSampleValues)
        ConvertThroughTable(source, destination, count);
    else
        ConvertEachRunOnce(source, destination, count);
}

// Returns the slot of the colour or the free slot where it belongs, which the caller must then
// fill in. The key is the colour plus one, held in 64 bits, so that 0 can mean free even though
// every 32-bit word is a possible colour. The mask needs a number of slots that is a power of two,
// and the search ends only because some slot is free.
ColorMemo::Slot& ColorMemo::Find(uint32_t color)
{
    constexpr uint64_t kScramble = 0x9E3779B97F4A7C15;
    const size_t mask = fSlots.size() - 1;
    for (size_t i = size_t((color * kScramble) >> 32) & mask;; i = (i + 1) & mask) {
        if (fSlots[i].key == uint64_t(color) + 1 || fSlots[i].key == 0)
            return fSlots[i];
    }
}

void ColorMemo::Clear()
{
    std::fill(fSlots.begin(), fSlots.end(), Slot{});
    fUsed = 0;
}

// The place of a colour depends on the number of slots, so each is entered anew. References that
// Find returned earlier no longer hold.
void ColorMemo::Grow()
{
    std::vector<Slot> old = std::exchange(fSlots, std::vector<Slot>(fSlots.size() * 2));
    for (const Slot& slot : old) {
        if (slot.key)
            Find(uint32_t(slot.key - 1)) = slot;
    }
}

namespace {

/// The samples of a pixel in a word, the first in the lowest byte.
template <size_t kSamples>
uint32_t PackedColor(const uint8_t* samples)
{
    uint32_t word = 0;
    for (size_t i = 0; i < kSamples; ++i)
        word |= uint32_t(samples[i]) << (8 * i);
    return word;
}

} // namespace

// A colour comes out the same wherever it stands only among few pixels: many go through Little CMS's table.
void ColorConverter::ConvertPixels(const uint8_t* source, uint8_t* destination, size_t count, ColorMemo& memo) const
{
    const size_t in = fSource->ComponentCount(), out = fDestination->ComponentCount();
    constexpr size_t kWordSamples = sizeof(uint32_t);
    // A colour of more than four samples doesn't fit the word that serves as key. The memo's keys
    // know nothing of the spaces, so a memo must stay with one converter.
    if (count > kFewPixels || in > kWordSamples || out > kWordSamples || in == 0 || out == 0)
        return ConvertPixels(source, destination, count);
    // Each pair of sizes has a loop of its own, whose samples the compiler packs and unpacks as words.
    using Loop = void (ColorConverter::*)(const uint8_t*, uint8_t*, size_t, ColorMemo&) const;
    static constexpr Loop kLoops[kWordSamples][kWordSamples] = {
        {&ColorConverter::ConvertThroughMemo<1, 1>, &ColorConverter::ConvertThroughMemo<1, 2>,
         &ColorConverter::ConvertThroughMemo<1, 3>, &ColorConverter::ConvertThroughMemo<1, 4>},
        {&ColorConverter::ConvertThroughMemo<2, 1>, &ColorConverter::ConvertThroughMemo<2, 2>,
         &ColorConverter::ConvertThroughMemo<2, 3>, &ColorConverter::ConvertThroughMemo<2, 4>},
        {&ColorConverter::ConvertThroughMemo<3, 1>, &ColorConverter::ConvertThroughMemo<3, 2>,
         &ColorConverter::ConvertThroughMemo<3, 3>, &ColorConverter::ConvertThroughMemo<3, 4>},
        {&ColorConverter::ConvertThroughMemo<4, 1>, &ColorConverter::ConvertThroughMemo<4, 2>,
         &ColorConverter::ConvertThroughMemo<4, 3>, &ColorConverter::ConvertThroughMemo<4, 4>},
    };
    (this->*kLoops[in - 1][out - 1])(source, destination, count, memo);
}

// Pixels of colours met before are written as they are found; those of new colours wait for one batch of conversion.
template <size_t kIn, size_t kOut>
void ColorConverter::ConvertThroughMemo(const uint8_t* source, uint8_t* destination, size_t count,
                                        ColorMemo& memo) const
{
    // The reverse of PackedColor: the lowest byte is the first sample.
    const auto put = [](uint8_t* pixel, uint32_t converted) {
        for (size_t sample = 0; sample < kOut; ++sample)
            pixel[sample] = uint8_t(converted >> (8 * sample));
    };
    // A photograph meets new colours on every row: the memo then starts afresh, so that it stays a few megabytes.
    if (memo.fUsed + count > ColorMemo::kMostColors)
        memo.Clear();
    // What the previous call left behind; the vectors keep their memory.
    memo.fNew.clear();
    memo.fWaiting.clear();
    uint32_t previous = 0, converted = 0, waiting = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t color = PackedColor<kIn>(source + i * kIn);
        // Neighbours of the same colour reuse the last answer without a search. The first pixel is
        // tested by its index, since its colour may be 0 just like the initial value of previous.
        if (i == 0 || color != previous) {
            previous = color;
            ColorMemo::Slot& slot = memo.Find(color);
            if (slot.key == 0) {
                memo.fNew.insert(memo.fNew.end(), source + i * kIn, source + (i + 1) * kIn);
                // The place in the batch counted from one, as 0 means that the converted colour is
                // known.
                waiting = uint32_t(memo.fNew.size() / kIn);
                // Entered before it is converted, so that the same colour further on joins the
                // wait instead of the batch.
                slot = {uint64_t(color) + 1, 0, waiting};
                // Keeps at least half the slots free, which Find relies on. This comes after the
                // slot is written, because Grow makes the reference stale.
                if (++memo.fUsed * 2 > memo.fSlots.size())
                    memo.Grow();
            } else {
                waiting = slot.waiting;
                converted = slot.converted;
            }
        }
        if (waiting)
            memo.fWaiting.push_back({uint32_t(i), waiting - 1});
        else
            put(destination + i * kOut, converted);
    }
    if (memo.fNew.empty())
        return;
    const size_t added = memo.fNew.size() / kIn;
    memo.fNewConverted.resize(added * kOut);
    ConvertPixels(memo.fNew.data(), memo.fNewConverted.data(), added);
    for (size_t i = 0; i < added; ++i) {
        // Searched for again, since Grow may have moved it after it was entered.
        ColorMemo::Slot& slot = memo.Find(PackedColor<kIn>(&memo.fNew[i * kIn]));
        slot.converted = PackedColor<kOut>(&memo.fNewConverted[i * kOut]);
        slot.waiting = 0;
    }
    for (const auto& [pixel, place] : memo.fWaiting)
        std::copy_n(&memo.fNewConverted[size_t(place) * kOut], kOut, destination + size_t(pixel) * kOut);
}

// Artwork and the proxies of artwork hold runs of one colour, and many fewer runs than pixels.
void ColorConverter::ConvertEachRunOnce(const uint8_t* source, uint8_t* destination, size_t count) const
{
    const size_t in = fSource->ComponentCount(), out = fDestination->ComponentCount();
    // Asked again in the second loop, while the destination is being written, so the two buffers
    // must not overlap.
    const auto startsRun = [&](size_t i) {
        return i == 0 || !std::equal(source + i * in, source + (i + 1) * in, source + (i - 1) * in);
    };
    std::vector<uint8_t> firsts;
    for (size_t i = 0; i < count; ++i) {
        if (startsRun(i))
            firsts.insert(firsts.end(), source + i * in, source + (i + 1) * in);
    }
    const size_t runs = firsts.size() / in;
    // Without repeats the collected pixels equal the source, and the copying can be left out.
    if (runs == count)
        return ConvertDistinct(source, destination, count);
    std::vector<uint8_t> converted(runs * out);
    // For pixels A A B this converts two colours, and the loop below writes the first twice.
    ConvertDistinct(firsts.data(), converted.data(), runs);
    const uint8_t* run = converted.data();
    for (size_t i = 0; i < count; ++i, destination += out) {
        if (i > 0 && startsRun(i))
            run += out;
        std::copy_n(run, out, destination);
    }
}

// Big batches go on as a whole, either to the remainder's converter or to Little CMS. Small ones,
// and those that fit neither case, are converted pixel by pixel.
void ColorConverter::ConvertDistinct(const uint8_t* source, uint8_t* destination, size_t count) const
{
    const bool isPlainProcess = fSource->IsProcess() && fDestination->IsProcess();
    if (count > kFewPixels && fRemainder)
        ConvertThroughRemainder(source, destination, count);
    else if (count > kFewPixels && isPlainProcess && fTransform)
        fTransform->ConvertPixels(source, destination, count);
    else
        ConvertOneByOne(source, destination, count);
}

void ColorConverter::ConvertOneByOne(const uint8_t* source, uint8_t* destination, size_t count) const
{
    for (; count > 0; --count, source += fSource->ComponentCount(), destination += fDestination->ComponentCount()) {
        float in[kMaxComponents], out[kMaxComponents];
        FromSamples(source, *fSource, in);
        Convert(in, out);
        ToSamples(out, *fDestination, destination);
    }
}

// For sources of one component, whose samples have just 256 values. With four destination
// components, sample 10 finds its answer at entry 40 of the table.
void ColorConverter::ConvertThroughTable(const uint8_t* source, uint8_t* destination, size_t count) const
{
    const size_t size = fDestination->ComponentCount();
    uint8_t samples[kSampleValues], table[kSampleValues * kMaxComponents];
    std::iota(samples, std::end(samples), 0);
    ConvertOneByOne(samples, table, kSampleValues);
    for (size_t i = 0; i < count; ++i) {
        for (size_t component = 0; component < size; ++component)
            *destination++ = table[source[i] * size + component];
    }
}

// Takes the same steps as Convert, each for the whole batch. The colours between the steps are
// rounded to 8 bits, which lets the next converter use its own shortcuts for pixels.
void ColorConverter::ConvertThroughRemainder(const uint8_t* source, uint8_t* destination, size_t count) const
{
    const ColorSpace& space = *fRemainder->fSource;
    std::vector<uint8_t> remainders(count * space.ComponentCount());
    for (size_t i = 0; i < count; ++i) {
        float in[kMaxComponents], remainder[kMaxComponents];
        FromSamples(source + i * fSource->ComponentCount(), *fSource, in);
        Remainder(in, remainder);
        ToSamples(remainder, space, &remainders[i * space.ComponentCount()]);
    }
    fRemainder->ConvertPixels(remainders.data(), destination, count);
    // Comes last because the conversion above has just written each channel of the destination.
    for (size_t i = 0; i < count; ++i)
        PlaceInks(source + i * fSource->ComponentCount(), destination + i * fDestination->ComponentCount());
}

// The channels that some colour of the source space could mark. A process source counts for all
// process channels, and other sources add their direct channels to those of the remainder.
ChannelSet ColorConverter::MarkedChannels() const
{
    if (fSource->IsProcess())
        return FirstChannels(ProcessCount(*fDestination));
    return std::accumulate(fDirect.begin(), fDirect.end(), fRemainder ? fRemainder->MarkedChannels() : 0,
                           std::bit_or());
}

ChannelSet ColorConverter::MarkedChannels(const float* source) const
{
    // An indexed colour or one with an alternate space is judged by the colour it stands for, so
    // the question goes on to the remainder.
    if (fRemainder && fSource->Base()) {
        float remainder[kMaxComponents];
        Remainder(source, remainder);
        return fRemainder->MarkedChannels(remainder);
    }
    ChannelSet marked = MarkedChannels();
    if (fSource->Family() == kCMYK && HasProcessPlates(*fDestination)) {
        for (int32_t plate = 0; plate < kProcessInkCount; ++plate)
            marked &= ~(ChannelSet(source[plate] <= 0) << plate);
    }
    return marked;
}

std::vector<float> ConvertColor(const Color& color, const Ref<ColorSpace>& destination)
{
    // Made before the values are counted, as its constructor throws when either space is null and
    // the lines below use both.
    const ColorConverter converter(color.space, destination);
    if (int32_t(color.values.size()) != color.space->ComponentCount())
        throw GraphicsError("a colour does not fit its space");
    std::vector<float> values(destination->ComponentCount());
    converter.Convert(color.values.data(), values.data());
    return values;
}
