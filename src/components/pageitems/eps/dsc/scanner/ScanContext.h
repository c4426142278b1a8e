#pragma once

#include "components/pageitems/eps/dsc/scanner/DSCHandler.h"
#include "components/pageitems/eps/dsc/scanner/DSCOptions.h"
#include "components/pageitems/eps/dsc/scanner/InputWindow.h"

#include <bitset>
#include <string>

namespace dsc {

/// What the scanner expects next. Each state has rules of its own.
enum class State : uint8_t {
    kFirstLine,
    kSkipLine,
    kLineStart,
    kKeyword,

    kBoundingBox,
    kCreator,
    kLanguageLevel,
    kDocumentData,
    kXMP,

    kDocumentFonts,
    kFonts,
    kProcSets,
    kResources,
    kResourceFonts,
    kResourceProcSets,
    kProcSetVersion,
    kProcSetRevision,

    kProcessColors,
    kCustomColorNames,
    kCMYKCustomValues,
    kCMYKCustomName,
    kRGBCustomValues,
    kRGBCustomName,
    kCMYKProcessValues,
    kCMYKProcessName,
    kInkName,
    kInkValue,
    kMultiInkValues,
    kMultiInkName,
    kMultiInkCount,
    kMultiInkIndex,
    kMultiInkAmount,

    kPlateName,
    kPlateLocation,
    kPlateFile,
    kPlateSection,

    kOPI13File,
    kOPI13ID,
    kOPI13Dimensions,
    kOPI13CropRect,
    kOPI13Resolution,
    kOPI13ColorValues,
    kOPI13ColorName,
    kOPI13Type,

    kOPI20File,
    kOPI20Dimensions,
    kOPI20CropRect,
    kOPI20InksKind,
    kOPI20InkCount,
    kOPI20InkName,
    kOPI20InkLevel,

    kDataCount,
    kDataUnit,
    kDataLines,
    kAfterData,

    kImageDataValues,
    kImageDataText,
    kArchImageDataValues,
    kArchImageDataText,
    kRastronixSize,
    kRastronixData,

    /// As a rule's next state: stay, or go where the rule's action says.
    kSame,
};

/// What must hold for a comment to count; one that does not count is skipped with the rest of its line.
enum Condition : uint8_t {
    kAlways = 0,
    kTopLevel = 1 << 0,
    kDetails = 1 << 1,
    kInkColors = 1 << 2,
    kOPI = 1 << 3,
    kOutsideOPI13 = 1 << 4,
    kOutsideOPI20 = 1 << 5,
    /// No document around this one has plates.
    kOutermostPlates = 1 << 6,
    /// Not between a "%%Page:" and the trailer, where a box is a page's and not the document's.
    kOutsidePages = 1 << 7,
};

/// All that a scan remembers between two matches. The rules' actions work on it.
struct ScanContext {
    /// Documents nested deeper than this are not told apart.
    static constexpr uint32_t kTrackedLevels = 100;

    DSCHandler& handler;
    const DSCOptions options;
    InputWindow input{};

    State state = State::kFirstLine;
    /// The state that a "%%+" line returns to.
    State continuedState = State::kSkipLine;
    bool stopped = false;
    bool notPostScript = false;

    /// The parts of the entry being read.
    std::string name{};
    DSCNumbers<7> numbers{};
    size_t numberCount = 0;
    XoHIFICOLOR multiInk{};
    /// How many inks, lines or bytes are still to come.
    int64_t remaining = 0;
    /// Whether the list being read names what is supplied rather than needed, and whether it mixes kinds of resource.
    bool supplied = false;
    bool inResourceList = false;

    bool valuesDeferred = false;
    bool trailerSearched = false;
    bool creatorMatched = false;
    bool inOPI13Image = false;
    bool inOPI20Image = false;
    bool inPages = false;

    uint32_t documentLevel = 0;
    std::bitset<kTrackedLevels> levelHasPlates{};
    uint16_t plateCount = 0;
    uint16_t plateFlags = 0;

    /// Whether all the given `Condition` bits hold.
    bool Allows(uint8_t conditions) const;

    /// The first of the numbers collected.
    template <size_t Count>
    DSCNumbers<Count> Numbers() const
    {
        DSCNumbers<Count> first{};
        std::copy_n(numbers.begin(), Count, first.begin());
        return first;
    }
    /// Keeps a name, cut to a bounded length, until the rest of its entry has been read.
    void KeepName(std::string_view text);

    /// Leaves the line, for a continuation line to resume in `continued`.
    void EndLine(State continued);
    /// Reports the plates, then stops, jumps to the trailer or reads on, as the options and the header ask.
    void EndHeader(bool readOnForCreator);

    void BeginDocument();
    void EndDocument();
    /// Notes that the current document has plates, among them those of the `PlateFlag` bits.
    void NotePlates(uint16_t flags);

private:
    bool HasPlates() const { return documentLevel < kTrackedLevels && levelHasPlates[documentLevel]; }
    bool OuterDocumentHasPlates() const;
};

} // namespace dsc
