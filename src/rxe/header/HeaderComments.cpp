/*
 * Walks the DSC comments line by line, sends each known keyword to its handler, and fills the
 * header's bounding box and ink table. The handlers share one cursor, which stands behind the
 * keyword when they start; they may stop anywhere on the line, because Scan moves to the next one
 * itself. Several comments can name the same ink, and each adds its part to the one entry in the
 * table. The first error ends the scan and leaves in the header what was read before it.
 */
#include "rxe/header/HeaderComments.h"

#include "rxe/header/TextCursor.h"

namespace RXE {
namespace {

constexpr size_t kMaxFileNameLength = 1023;

/// Each `Read` function is called behind its keyword. What it reads for an ink that has no room is dropped.
class HeaderScanner {
public:
    HeaderScanner(FileHeader& header, std::string_view text) : fHeader(header), fCursor(text) {}

    RXEResult Scan()
    {
        // An empty text passes, whereas one that runs out before EndComments is refused below.
        if (fCursor.AtEnd())
            return kRXENoError;
        for (; !fCursor.AtEnd(); fCursor.NextLine()) {
            const std::string_view keyword = fCursor.ReadKeyword("%%");
            if (keyword == "EndComments")
                return kRXENoError;
            if (const RXEResult error = ReadComment(keyword))
                return error;
        }
        return kRXEBadFormatError;
    }

private:
    enum class PlateStyle { kNone, kNamedComments, kPlateFileComments };

    RXEResult ReadComment(std::string_view keyword)
    {
        static constexpr std::pair<std::string_view, RXEResult (HeaderScanner::*)()> kHandlers[] = {
            {"Creator", &HeaderScanner::ReadCreator},
            {"CMYKCustomColor", &HeaderScanner::ReadCustomColor},
            {"PlateFile", &HeaderScanner::ReadPlateFileComment},
            {"DocumentProcessColors", &HeaderScanner::ReadDocumentProcessColors},
            {"HiResBoundingBox", &HeaderScanner::ReadHiResBoundingBox},
        };
        for (const auto& [name, handler] : kHandlers)
            if (name == keyword)
                return (this->*handler)();

        // Cuts off the suffix: "CyanPlate" gives "Cyan", which is a process ink. When the
        // remainder names no process ink, the comment is ignored.
        constexpr std::string_view kPlate = "Plate";
        if (keyword.ends_with(kPlate))
            if (const ProcessInk* ink = FindProcessInk(keyword.substr(0, keyword.size() - kPlate.size())))
                return ReadNamedPlateComment(ink->name);
        return kRXENoError;
    }

    RXEResult ReadCreator() { return fCursor.TakeAfterBlanks("Kelvo Rastronix") ? kRXENoError : kRXEWrongCreatorError; }

    RXEResult ReadHiResBoundingBox()
    {
        fHeader.hiResBoundingBox = ReadFourNumbers<BoundingBox>();
        return kRXENoError;
    }

    RXEResult ReadCustomColor()
    {
        // The colour stands before the name, so it is held until the ink is known. An ink that
        // already exists gets the new colour but keeps its isSpot flag.
        const auto cmyk = ReadFourNumbers<CMYK>();
        if (!fCursor.TakeAfterBlanks("("))
            return kRXEBadFormatError;
        if (Ink* ink = fHeader.inks.FindOrAdd(fCursor.ReadPSString(), true))
            ink->cmyk = cmyk;
        return kRXENoError;
    }

    RXEResult ReadDocumentProcessColors()
    {
        for (std::string_view name = fCursor.ReadWord(); !name.empty(); name = fCursor.ReadWord()) {
            Ink* ink = fHeader.inks.FindOrAdd(name);
            const ProcessInk* process = FindProcessInk(name);
            if (!process)
                return kRXEBadFormatError;
            // An ink first named as a custom colour stays a spot ink but takes the process values
            // here.
            if (ink)
                ink->cmyk = process->cmyk;
        }
        return kRXENoError;
    }

    RXEResult ReadNamedPlateComment(std::string_view inkName)
    {
        if (!UsePlateStyle(PlateStyle::kNamedComments))
            return kRXEBadFormatError;
        return ReadPlateFileName(fHeader.inks.FindOrAdd(inkName));
    }

    RXEResult ReadPlateFileComment()
    {
        if (!UsePlateStyle(PlateStyle::kPlateFileComments) || !fCursor.TakeAfterBlanks("("))
            return kRXEBadFormatError;
        Ink* ink = fHeader.inks.FindOrAdd(fCursor.ReadPSString());
        if (fCursor.ReadWord() != "EPS")
            return kRXEBadFormatError;
        if (fCursor.TakeAfterBlanks("#"))
            return ReadPlateLocation(ink);
        return fCursor.ReadWord() == "Local" ? ReadPlateFileName(ink) : kRXEBadFormatError;
    }

    RXEResult ReadPlateLocation(Ink* ink)
    {
        const auto offset = fCursor.ParseUnsigned();
        const auto length = fCursor.ParseUnsigned();
        // A missing number parses as 0; only a negative or oversized one is refused here.
        if (!offset || !length)
            return kRXEBadFormatError;
        if (ink)
            ink->location = {*offset, *length};
        return kRXENoError;
    }

    RXEResult ReadPlateFileName(Ink* ink)
    {
        if (ink)
            ink->plateFileName = fCursor.ReadRestOfLine(kMaxFileNameLength);
        return kRXENoError;
    }

    template <class Record>
    Record ReadFourNumbers()
    {
        // Braces fix the evaluation order from left to right, so the numbers reach the fields in
        // text order; the arguments of a call in parentheses would have no such guarantee.
        return {fCursor.ParseNumber(), fCursor.ParseNumber(), fCursor.ParseNumber(), fCursor.ParseNumber()};
    }

    /// The two styles of naming plates do not mix.
    bool UsePlateStyle(PlateStyle style)
    {
        // The new style is stored even when it is refused; the caller's error then ends the scan.
        const PlateStyle former = std::exchange(fPlateStyle, style);
        return former == PlateStyle::kNone || former == style;
    }

    FileHeader& fHeader;
    TextCursor fCursor;
    PlateStyle fPlateStyle = PlateStyle::kNone;
};

} // namespace

RXEResult ScanHeaderComments(FileHeader& header, std::string_view text)
{
    return HeaderScanner(header, text).Scan();
}

} // namespace RXE
