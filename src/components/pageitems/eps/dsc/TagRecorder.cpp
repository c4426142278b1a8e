/*
 * Holds the recording steps that need more than one plain call to add a tag. Font names, flags and
 * the resource block gather in members during the scan, and the destructor turns them into
 * records. The font step also reads the table back, so it relies on the needed and supplied fonts
 * having been added by then.
 */
#include "components/pageitems/eps/dsc/TagRecorder.h"

#include "components/pageitems/eps/dsc/EPSTag.h"
#include "sdk/support/CheckedMath.h"

#include <charconv>

TagRecorder::~TagRecorder()
{
    FlushDocumentFonts();
    Add(kEPSTagFlags, fFlags);
    if (fRastronixData)
        Add(kEPSTagRastronixResources, *fRastronixData);
}

/// "%%DocumentFonts:" names all fonts, so it gives whichever of the two other lists the file leaves out.
void TagRecorder::FlushDocumentFonts()
{
    const VqVector<XoString> needed = fTable->GetAll(&IEPSTagTable::GetNeededFont);
    const VqVector<XoString> supplied = fTable->GetAll(&IEPSTagTable::GetSuppliedFont);
    // With both lists empty, every document font becomes a needed one. With A supplied and A and B
    // in the document, only B is added as needed.
    if (needed.empty())
        AddDocumentFontsExcept(supplied, kEPSTagNeededFont);
    else if (supplied.empty())
        AddDocumentFontsExcept(needed, kEPSTagSuppliedFont);
}

void TagRecorder::AddDocumentFontsExcept(const VqVector<XoString>& listed, EPSTagKind kind)
{
    const std::set<XoString> excepted(listed.begin(), listed.end());
    for (const XoString& font : fDocumentFonts) {
        if (!excepted.contains(font))
            Add(kind, font.GetPlatformString());
    }
}

void TagRecorder::OnNeededProcSet(Text name, double version, double revision)
{
    Add(kEPSTagNeededProcSet, name, Record(version, Low16Bits(revision), EPSTag::Padding{}));
}

void TagRecorder::OnSuppliedProcSet(Text name, double version, double revision)
{
    Add(kEPSTagSuppliedProcSet, name, Record(version, Low16Bits(revision), EPSTag::Padding{}));
}

void TagRecorder::OnCMYKCustomColor(const DSCNumbers<4>& cmyk, Text name)
{
    // A definition counts only if its name was announced before it, and erasing the name makes a
    // second definition of it add nothing.
    if (fUndefinedCustomColors.erase(std::string(name)) != 0)
        Add(kEPSTagCMYKCustomColor, name, cmyk);
}

void TagRecorder::OnMultiInkColor(const DSCNumbers<7>& values, Text name, const XoHIFICOLOR& inks)
{
    Add(kEPSTagMultiInkColor, name, Record(values, inks, EPSTag::Padding{}));
}

void TagRecorder::OnPlateSection(Text plate, double offset, double length)
{
    // Shares its kind with `OnPlateFile` but has three parts, the last two being the bytes of
    // doubles.
    Add(kEPSTagPlateFile, plate, offset, length);
}

void TagRecorder::EndOfPlateComments(uint16_t count, uint16_t plateFlags)
{
    fFlags |= plateFlags;
    Add(kEPSTagDCSSummary, Record(count, plateFlags));
}

void TagRecorder::OnOPI13Resolution(const DSCNumbers<2>& resolution)
{
    // Rounds down before the cast, which alone would cut towards zero: -0.5 gives -1, not 0.
    const auto floor = [](double value) { return SaturatingCast<int32_t>(std::floor(value)); };
    Add(kEPSTagOPI13Resolution, Record(floor(resolution[0]), floor(resolution[1])));
}

void TagRecorder::OnOPI20Inks(OPIInksKind kind, double count)
{
    Add(kEPSTagOPI20Inks, Record(kind, Low16Bits(count)));
}

void TagRecorder::OnArchImageData(const DSCNumbers<7>& values, Text text)
{
    Add(kEPSTagArchImageData, text, Shorts(values));
}

void TagRecorder::BeginRastronixData(uint32_t size)
{
    // A new announcement drops what an earlier block had gathered.
    fRastronixData.emplace();
    fRastronixLimit = size;
}

void TagRecorder::AddRastronixData(Text hexDigits)
{
    // One line too many discards the whole block, and later lines are then ignored until another
    // announcement. With a limit of 4 and 3 bytes held, a line of four digits brings 2 more and so
    // ends the block.
    if (fRastronixData && !RangeFits(fRastronixData->size(), hexDigits.size() / 2, fRastronixLimit))
        fRastronixData.reset();
    // Two digits make a byte; an odd one at the end of a line is left out, as in the size check
    // above.
    for (; fRastronixData && hexDigits.size() >= 2; hexDigits.remove_prefix(2)) {
        uint8_t byte = 0;
        std::from_chars(hexDigits.data(), hexDigits.data() + 2, byte, 16);
        fRastronixData->push_back(static_cast<char>(byte));
    }
}
