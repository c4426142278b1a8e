/*
 * Answers the engine's numbered questions about the fonts, procsets, inks and colours of an EPS,
 * and tells which process plates it uses. Fonts and procsets come from lists filled beforehand,
 * other names from the tag table, and spot colours from the dependent swatches. The table and the
 * swatches must therefore be set before the engine asks. An index past the last entry answers
 * false. The plate answer combines all sources: the table, the plates marked by hand and the
 * custom colours that have no plate of their own.
 */
#include "components/pageitems/eps/print/XoPSPassThroughResServer.h"

#include "sdk/session/ISession.h"
#include "sdk/swatches/ISwatchUtils.h"
#include "sdk/values/StringUIEmbedding.h"

#include <algorithm>
#include <span>

namespace {

using ProcSet = XoPSPassThroughResServer::ProcSet;

// Bounds the loading loops, so that a table which keeps answering kTagFound cannot make them run
// on.
constexpr int32_t kMostEntriesOfAKind = 32768;

// Lets the caller pass null for an answer it does not want.
template <class Value>
void Store(Value* answer, Value value)
{
    if (answer)
        *answer = value;
}

/// Writes the components into the last bytes of the colour.
void StoreColor(TDXResourceColor& color, std::span<const double> components)
{
    // Components are aligned to the end, and the bytes before them are left as they were: in a
    // colour of four bytes, three RGB components fill the last three. Components beyond the size
    // of the colour are cut off.
    const std::span kept = components.first(std::min(components.size(), color.size()));
    // Clamps to the range 0 to 1 and rounds to a byte: 0.5 gives 127.5 + 0.5 = 128, and 1.2 gives
    // 255.
    std::transform(kept.begin(), kept.end(), color.end() - kept.size(),
                   [](double value) { return uint8_t(value > 0 ? std::min(value, 1.0) * 255 + 0.5 : 0); });
}

/// Empties the buffer, and then writes the name that `find` gives, if it answers true.
template <class Find>
bool AnswerName(TDXResourceName* buffer, Find find)
{
    // A null buffer fails before `find` runs, so no other answer is written either.
    if (!buffer)
        return false;
    XoString name;
    const bool isFound = find(name);
    buffer->Set(isFound ? name.GetPlatformString() : "");
    return isFound;
}

// A negative index from the engine becomes a huge size_t on the way in and fails the same bounds
// test as one past the end.
bool AnswerFont(const VqVector<XoString>& fonts, size_t index, TDXResourceName* buffer)
{
    return AnswerName(buffer, [&](XoString& name) {
        if (index < fonts.size())
            name = fonts[index];
        return index < fonts.size();
    });
}

bool AnswerProcSet(const VqVector<ProcSet>& procSets, size_t index, TDXResourceName* buffer, float* version,
                   uint16_t* revision)
{
    return AnswerName(buffer, [&](XoString& name) {
        if (index >= procSets.size())
            return false;
        name = procSets[index].name;
        // Version and revision are written only for an entry that exists; otherwise the caller's
        // values stay.
        Store(version, float(procSets[index].version.version));
        Store(revision, uint16_t(procSets[index].version.revision));
        return true;
    });
}

// Tells spots that print on a plate of their own from swatches that end up on the process plates.
bool HasOwnPlate(const UIDRef& swatch)
{
    const auto utils = UtilsBoss::QueryUtils<ISwatchUtils>();
    return utils->IsSpot(swatch) && !utils->IsConvertedToProcess(swatch);
}

} // namespace

// Entries are appended, so those added by hand stay in front, and loading a table twice would list
// its entries twice.
void XoPSPassThroughResServer::LoadFromTagTable(IEPSTagTable* tagTable)
{
    fTagTable = tagTable;
    if (!tagTable)
        return;
    // The table is asked before the limit is tested; an entry found at index 32768 is read but not
    // added.
    const auto isTaken = [](int32_t index, TagResult result) {
        return index < kMostEntriesOfAKind && result == kTagFound;
    };
    XoString font;
    for (int32_t index = 0; isTaken(index, tagTable->GetNeededFont(index, font)); ++index)
        AddNeededFont(font);
    for (int32_t index = 0; isTaken(index, tagTable->GetSuppliedFont(index, font)); ++index)
        AddSuppliedFont(font);
    ProcSet set;
    for (int32_t index = 0; isTaken(index, tagTable->GetNeededProcSet(index, set.name, set.version)); ++index)
        AddNeededProcSet(set);
    for (int32_t index = 0; isTaken(index, tagTable->GetSuppliedProcSet(index, set.name, set.version)); ++index)
        AddSuppliedProcSet(set);
}

bool XoPSPassThroughResServer::FontNeeded(int32_t index, TDXResourceName* name)
{
    return AnswerFont(fNeededFonts, index, name);
}

bool XoPSPassThroughResServer::FontSupplied(int32_t index, TDXResourceName* name)
{
    return AnswerFont(fSuppliedFonts, index, name);
}

bool XoPSPassThroughResServer::ProcNeeded(int32_t index, TDXResourceName* name, float* version, uint16_t* revision)
{
    return AnswerProcSet(fNeededProcSets, index, name, version, revision);
}

bool XoPSPassThroughResServer::ProcSupplied(int32_t index, TDXResourceName* name, float* version, uint16_t* revision)
{
    return AnswerProcSet(fSuppliedProcSets, index, name, version, revision);
}

bool XoPSPassThroughResServer::Ink(int32_t index, TDXResourceName* name, float* value)
{
    uint16_t stored = 0;
    const auto find = [&](XoString& found) { return fTagTable->GetDocumentInk(index, found, stored) == kTagFound; };
    // The table must be tested first, because `find` uses it without a check.
    if (!fTagTable || !AnswerName(name, find))
        return false;
    Store(value, float(stored));
    return true;
}

bool XoPSPassThroughResServer::NInk(int32_t index, TDXResourceName* name)
{
    // The lookup needs somewhere to put the colour, but only the name is passed on.
    MultiInkColor color;
    const auto find = [&](XoString& found) { return fTagTable->GetMultiInkColor(index, found, color) == kTagFound; };
    return fTagTable && AnswerName(name, find);
}

bool XoPSPassThroughResServer::CMYKProcessColor(int32_t index, TDXResourceName* name, TDXResourceColor* color)
{
    std::array<double, 4> cmyk{};
    const auto find = [&](XoString& found) { return fTagTable->GetCMYKProcessColor(index, found, cmyk) == kTagFound; };
    // A null colour fails before the name is touched, whereas an entry that is not found empties
    // the name and leaves the colour alone.
    if (!fTagTable || !color || !AnswerName(name, find))
        return false;
    StoreColor(*color, cmyk);
    return true;
}

bool XoPSPassThroughResServer::RGBColor(int32_t index, TDXResourceName* name, TDXResourceColor* color)
{
    return SpotColor(kRGBSpace, index, name, color);
}

bool XoPSPassThroughResServer::CMYKCustomColor(int32_t index, TDXResourceName* name, TDXResourceColor* color)
{
    return SpotColor(kCMYKSpace, index, name, color);
}

// Numbers the spots of one colour space in the order of the dependents. The names are those of the
// swatches, not those written in the EPS.
bool XoPSPassThroughResServer::SpotColor(ColorSpaceID space, int32_t index, TDXResourceName* name,
                                         TDXResourceColor* color) const
{
    if (!name || !color)
        return false;
    int32_t earlier = 0;
    for (const UIDRef& swatch : fDependents) {
        const ColorValue value = GetData<IColorData>(swatch);
        // The count goes up only for swatches that pass both tests before it. With dependents CMYK
        // spot, RGB spot, CMYK spot, index 1 in CMYK finds the third.
        if (value.space == space && HasOwnPlate(swatch) && earlier++ == index) {
            StoreColor(*color, value.values);
            name->Set(GetData<ISwatchInfo>(swatch).name.GetPlatformString());
            return true;
        }
    }
    return false;
}

void XoPSPassThroughResServer::ProcessColorsUsed(bool& cyan, bool& magenta, bool& yellow, bool& black)
{
    constexpr Plates kAllPlates{true, true, true, true};
    // Every scan leaves a flags word, so an EPS that names no process colour has one without plate bits: it may
    // paint on any plate.
    Plates plates{};
    if (!fTagTable || fTagTable->GetProcessColors(plates[0], plates[1], plates[2], plates[3]) != kTagFound ||
        plates == Plates{})
        plates = kAllPlates;
    // Plates marked through the setters are added to those of the comments and never take any
    // away.
    std::transform(plates.begin(), plates.end(), fKnownPlates.begin(), plates.begin(), std::logical_or());
    for (const UIDRef& swatch : fDependents) {
        // Spots with their own plate add nothing to the process plates. If the table gives black,
        // cyan was marked by hand and a converted spot is 0, 0.5, 0, 0, the answer is cyan,
        // magenta and black.
        if (plates != kAllPlates && !HasOwnPlate(swatch))
            AddPlatesOfCustomColor(GetData<ISwatchInfo>(swatch).name, plates);
    }
    std::tie(cyan, magenta, yellow, black) = std::tuple_cat(plates);
}

// Needs a tag table. ProcessColorsUsed ensures this, since without one it starts with all plates
// set and does not call here.
void XoPSPassThroughResServer::AddPlatesOfCustomColor(const XoString& swatchName, Plates& plates) const
{
    XoString name;
    std::array<double, 4> cmyk{};
    for (int32_t index = 0; fTagTable->GetCMYKCustomColor(index, name, cmyk) == kTagFound; ++index) {
        // The table's names are converted before the comparison, as the swatch's name is not in
        // the written form.
        if (StringUIEmbedding::ConvertEmbeddedCharacters(name) != swatchName)
            continue;
        // Any amount above 0 marks the plate, and plates already set stay set.
        for (size_t plate = 0; plate < plates.size(); ++plate)
            plates[plate] |= cmyk[plate] > 0;
        // The first entry of that name decides; a name that is not in the table leaves the plates
        // unchanged.
        return;
    }
}
