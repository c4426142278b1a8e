/*
 * Turns handler calls into records of up to three parts, with texts stored as their characters and
 * numbers as their raw bytes. Simple values go straight through `Add`, while numbers that share a
 * part are first joined by `Record` or narrowed by `Shorts`. Document fonts, announced colour
 * names, flags and the resource block wait in members, because their records depend on later
 * calls. The recorder must therefore be destroyed before the table is read for its final contents.
 */
#pragma once

#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "components/pageitems/eps/dsc/scanner/DSCHandler.h"
#include "components/pageitems/eps/dsc/scanner/DSCValue.h"
#include "sdk/objects/InterfacePtr.h"

#include <algorithm>
#include <optional>
#include <set>

/// Writes what a scan finds into a tag table. What depends on the whole scan is written by the destructor.
class TagRecorder final : public DSCHandler {
public:
    // The table must stay usable until the destructor has run, since that still reads and extends
    // it.
    explicit TagRecorder(IEPSTagTable* table) : fTable(InterfacePtr<IEPSTagTable>::Share(table)) {}
    ~TagRecorder() override;

    void OnBoundingBox(const DSCNumbers<4>& box) override { Add(kEPSTagBoundingBox, box); }
    void OnCreator(Text creator) override { Add(kEPSTagCreator, creator); }
    void OnDocumentData(Text value) override { Add(kEPSTagDocumentData, value); }
    // The count is spelled out because it cannot be deduced from a braced list.
    void OnLanguageLevel(double level) override { Add(kEPSTagLanguageLevel, Shorts<1>({level})); }
    void OnContainsXMP(Text value) override { Add(kEPSTagXMP, value); }

    void OnNeededFont(Text name) override { Add(kEPSTagNeededFont, name); }
    void OnSuppliedFont(Text name) override { Add(kEPSTagSuppliedFont, name); }
    // Held back because only the complete needed and supplied lists show whether the name adds
    // anything.
    void AddDocumentFont(Text name) override { fDocumentFonts.push_back(XoString::Plain(name)); }
    void OnNeededProcSet(Text name, double version, double revision) override;
    void OnSuppliedProcSet(Text name, double version, double revision) override;

    // Flags are merged, so naming a colour twice changes nothing, and a single record carries them
    // all.
    void OnProcessColor(uint16_t plateFlag) override { fFlags |= plateFlag; }
    // Copies the name, as the text lasts only for this call. It has to arrive before the colour's
    // CMYK definition.
    void AddCustomColorName(Text name) override { fUndefinedCustomColors.emplace(name); }
    void OnCMYKCustomColor(const DSCNumbers<4>& cmyk, Text name) override;
    void OnRGBCustomColor(const DSCNumbers<3>& rgb, Text name) override { Add(kEPSTagRGBCustomColor, name, rgb); }
    void OnCMYKProcessColor(const DSCNumbers<4>& cmyk, Text name) override { Add(kEPSTagCMYKProcessColor, name, cmyk); }
    void OnDocumentInk(Text name, double value) override { Add(kEPSTagDocumentInk, name, value); }
    void OnMultiInkColor(const DSCNumbers<7>& values, Text name, const XoHIFICOLOR& inks) override;

    void OnPlateFile(Text plate, Text file) override { Add(kEPSTagPlateFile, plate, file); }
    void OnPlateSection(Text plate, double offset, double length) override;
    void EndOfPlateComments(uint16_t count, uint16_t plateFlags) override;

    void OnOPI13FileName(Text name) override { Add(kEPSTagOPI13FileName, name); }
    void OnOPI13ImageID(Text identifier) override { Add(kEPSTagOPI13ID, identifier); }
    // Sizes, crop rectangles and types of OPI 1.3 are stored as 16-bit numbers, whereas OPI 2.0
    // sizes and rectangles below stay doubles. A reader must use the matching width.
    void OnOPI13Dimensions(const DSCNumbers<2>& size) override { Add(kEPSTagOPI13Dimensions, Shorts(size)); }
    void OnOPI13CropRect(const DSCNumbers<4>& rectangle) override { Add(kEPSTagOPI13CropRect, Shorts(rectangle)); }
    void OnOPI13Resolution(const DSCNumbers<2>& resolution) override;
    void OnOPI13Color(const DSCNumbers<4>& cmyk, Text name) override { Add(kEPSTagOPI13Color, name, cmyk); }
    void OnOPI13ImageType(const DSCNumbers<2>& type) override { Add(kEPSTagOPI13Type, Shorts(type)); }

    void OnOPI20FileName(Text name) override { Add(kEPSTagOPI20FileName, name); }
    void OnOPI20Dimensions(const DSCNumbers<2>& size) override { Add(kEPSTagOPI20Dimensions, size); }
    void OnOPI20CropRect(const DSCNumbers<4>& rectangle) override { Add(kEPSTagOPI20CropRect, rectangle); }
    // Widened so that the record holds a two-byte number rather than a bool.
    void OnOPI20Overprint(bool overprints) override { Add(kEPSTagOPI20Overprint, uint16_t{overprints}); }
    void OnOPI20Inks(OPIInksKind kind, double count) override;
    void OnOPI20Ink(Text name, double level) override { Add(kEPSTagOPI20Ink, name, level); }

    // The text becomes the first part and the seven numbers the second, 14 bytes in all, although
    // they arrive the other way round.
    void OnImageData(const DSCNumbers<7>& values, Text text) override { Add(kEPSTagImageData, text, Shorts(values)); }
    void OnArchImageData(const DSCNumbers<7>& values, Text text) override;
    void BeginRastronixData(uint32_t size) override;
    void AddRastronixData(Text hexDigits) override;

private:
    /// Keeps the low 16 bits of each number.
    template <size_t Count>
    static std::array<uint16_t, Count> Shorts(const DSCNumbers<Count>& numbers)
    {
        std::array<uint16_t, Count> shorts{};
        // A number beyond the range wraps instead of stopping at the limit: 70000 becomes 4464.
        std::transform(numbers.begin(), numbers.end(), shorts.begin(), Low16Bits);
        return shorts;
    }

    /// A text as it stands; anything else as its bytes in memory.
    template <class Value>
    static Text Bytes(const Value& value)
    {
        // The result only views the value, so it must not outlive it. A `uint16_t` gives 2 bytes
        // and a `double` 8, in this machine's order.
        if constexpr (std::is_convertible_v<Value, Text>)
            return value;
        else
            return {reinterpret_cast<const char*>(&value), sizeof value};
    }

    template <class... Parts>
    void Add(EPSTagKind kind, const Parts&... parts)
    {
        // Temporaries that callers pass, such as the result of `Record`, live until this call
        // returns, which is long enough because the table copies the parts.
        fTable->AddTag(kind, Bytes(parts)...);
    }

    /// The fields' bytes, one after the other.
    template <class... Fields>
    static std::string Record(const Fields&... fields)
    {
        // Nothing is inserted between or after the fields, so a double and a 16-bit number give 10
        // bytes, and any padding that a reader expects must be passed as a field of its own. At
        // least one field is required.
        return (std::string(Bytes(fields)) + ...);
    }

    // Belongs after the last font call, as a font listed later would be missed in the comparison.
    void FlushDocumentFonts();
    void AddDocumentFontsExcept(const VqVector<XoString>& listed, EPSTagKind kind);

    const InterfacePtr<IEPSTagTable> fTable;
    // Written even when it is still 0.
    uint16_t fFlags = 0;
    // Keeps the order found and any repeated names, which then give repeated records.
    VqVector<XoString> fDocumentFonts;
    // Names announced but not yet defined in CMYK; an RGB definition leaves them here.
    std::set<std::string> fUndefinedCustomColors;
    /// Absent also once the block has outgrown its announced size.
    std::optional<std::string> fRastronixData;
    // Counts decoded bytes, not hexadecimal digits, and matters only while a block is present.
    uint32_t fRastronixLimit = 0;
};
