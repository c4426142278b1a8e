/*
 * Reads the start of a PostScript file into memory and answers questions about its size and its
 * separations from the comments found there. Read must come first: it fills fBytes and sets
 * fSearchLimit, and the queries then scan those bytes without touching the file. FindPlateComment,
 * which serves IsDcs and ListPlates, stops where the header comments end, whereas FindBounds,
 * FindPlate and FirstPlateOffset search on to the limit. Plates are named in two forms, by the
 * general kOpiPlateFileKeyword or by a keyword for one process plate, and continuation lines are
 * joined before a value is read.
 */
#include "opiengine/OpiPlateHeader.h"

#include "opiengine/OpiErrors.h"

namespace {

constexpr size_t kHeaderSize = 32768;
/// Comments are sought only this far before the end of what is read, so that they have some of their text behind them.
constexpr size_t kRoom = 512;
/// Header comments that go on past the first read are read again up to this size, so that a plate named far down is
/// found as the item found it when it was placed.
constexpr size_t kLongestHeader = size_t(1) << 20;

/// Takes the keyword of a DCS 1.0 comment, such as "%%CyanPlate:" or "%LINOCyanPlate:", and answers its plate.
const OpiProcessPlate* TakeProcessPlateKeyword(std::string_view& text)
{
    if (!OpiTakePrefix(text, "%%") && !OpiTakePrefix(text, "%LINO"))
        return nullptr;
    for (const OpiProcessPlate& plate : kOpiProcessPlates) {
        // The first matching colour settles the answer, as no plate name begins another:
        // "%%CyanPlate:" leaves `text` just behind the colon, while "%%CyanInk:" gives null with
        // part of `text` already taken.
        if (OpiTakePrefix(text, plate.name))
            return OpiTakePrefix(text, "Plate:") ? &plate : nullptr;
    }
    return nullptr;
}

bool IsPlateComment(std::string_view text)
{
    return text.starts_with(kOpiPlateFileKeyword) || TakeProcessPlateKeyword(text);
}

bool ContinuesHeaderComments(std::string_view line)
{
    // A line end in first place is either the second half of a CR LF pair or a blank line, and
    // neither ends the header by itself. With fewer than two characters left the answer is no.
    return line.size() >= 2 && (OpiIsLineEnd(line[0]) || (line[0] == '%' && !OpiIsWhitespace(line[1])));
}

bool EndsHeaderComments(std::string_view text)
{
    // Needs at least one character, which the callers ensure by keeping `place` below the size.
    // The end is the line end before the first line that is no comment: in "%%Title: a\nsave" it
    // is the "\n".
    return text.starts_with("%%EndComments") || (OpiIsLineEnd(text[0]) && !ContinuesHeaderComments(text.substr(1)));
}

std::optional<OpiName> PlateNameIn(std::string_view text)
{
    const std::string comment = OpiJoinContinuations(text);
    if (const auto location = OpiParsePlateFileValue(comment))
        return location->name;
    std::string_view keyword = comment;
    const OpiProcessPlate* plate = TakeProcessPlateKeyword(keyword);
    return plate ? std::optional(OpiName(plate->name)) : std::nullopt;
}

bool OpiAddPlateName(const OpiReaderFileProcs& procs, OpiArray<OpiName>& names, const OpiName& name)
{
    if (OpiHasName(names.Span(), name.View()))
        return true;
    OpiArray<OpiName> grown;
    // The names are copied into a larger array, and `names` stays as it was until the move, so
    // running out of memory loses nothing already listed.
    if (!grown.Allocate(procs, names.size() + 1))
        return false;
    *std::copy(names.begin(), names.end(), grown.begin()) = name;
    names = std::move(grown);
    return true;
}

} // namespace

bool OpiHasName(std::span<const OpiName> names, std::string_view name)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const OpiName& listed) { return OpiEqualNoCase(listed.View(), name); });
}

OpiCode OpiPlateHeader::Read(const OpiEngineContext& context, OpiFileObject& object, const char* path)
{
    for (const size_t size : {kHeaderSize, kLongestHeader}) {
        // The second read takes no more than the file holds, which the first, as always, may claim.
        const uint64_t held = size > kHeaderSize ? object.fileSize - std::min(object.offset, object.fileSize) : size;
        if (size > kHeaderSize)
            OpiRewindFileObject(context, object);
        if (!fBytes.Allocate(context.fileProcs, std::min<uint64_t>({object.length, size, held})))
            return OpiReportNoMemory(context);
        uint32_t got = 0;
        if (const OpiCode code = OpiReadFileObject(context, object, fBytes.Span(), got))
            return OpiReportReadError(context, path, code);
        // For the first read this is 32768 - 512 = 32256.
        fSearchLimit = size - kRoom;
        const size_t end = HeaderCommentsEnd();
        // Reading again helps only if the comments run past the limit and the object is longer
        // than this read.
        if (end != kNowhere || object.length <= size) {
            // A long header is searched only as far as its comments go.
            if (size > kHeaderSize && end != kNowhere)
                fSearchLimit = std::max(kHeaderSize - kRoom, end + 1);
            return kOpiNoError;
        }
    }
    return kOpiNoError;
}

std::optional<OpiBox> OpiPlateHeader::FindBounds() const
{
    constexpr std::string_view kKeyword = "%%BoundingBox:";
    const size_t place = Find(kKeyword, 0);
    if (place == kNowhere)
        return std::nullopt;
    std::string_view nextLine = OpiNextLineStart(From(place));
    // Once the next line has the high-resolution keyword there is no falling back: if its four
    // numbers cannot be read, no box is given.
    std::string_view values =
        OpiLine(OpiTakePrefix(nextLine, "%%HiResBoundingBox:") ? nextLine : From(place + kKeyword.size()));
    OpiBox box;
    return OpiTakeReals(values, box.llx, box.lly, box.urx, box.ury) ? std::optional(box) : std::nullopt;
}

bool OpiPlateHeader::ListPlates(const OpiReaderFileProcs& procs, OpiArray<OpiName>& names) const
{
    for (size_t place = FindPlateComment(0); place != kNowhere; place = FindPlateComment(place + 1)) {
        const std::optional<OpiName> name = PlateNameIn(From(place));
        if (name && !OpiAddPlateName(procs, names, *name))
            return false;
    }
    return true;
}

std::optional<OpiPlateLocation> OpiPlateHeader::FindPlate(OpiPlate plate, std::string_view plateName) const
{
    for (size_t place = Find("%", 0); place != kNowhere; place = Find("%", place + 1)) {
        if (!IsPlateComment(From(place)))
            continue;
        const std::string joined = OpiJoinContinuations(From(place));
        std::string_view comment = joined;
        if (comment.starts_with(kOpiPlateFileKeyword)) {
            const auto location = OpiParsePlateFileValue(comment);
            if (location && OpiEqualNoCase(location->name.View(), plateName))
                return location;
        } else if (const OpiProcessPlate* named = TakeProcessPlateKeyword(comment); named && named->plate == plate) {
            OpiPlateLocation location{.name = OpiName(named->name)};
            // A keyword without a path is passed over, so that a later comment can still place the
            // plate.
            if (location.path.Assign(OpiLine(OpiSkipBlanks(comment))) && !location.path.Empty())
                return location;
        }
    }
    return std::nullopt;
}

std::optional<uint64_t> OpiPlateHeader::FirstPlateOffset() const
{
    std::optional<uint64_t> first;
    for (size_t place = Find(kOpiPlateFileKeyword, 0); place != kNowhere;
         place = Find(kOpiPlateFileKeyword, place + 1)) {
        OpiName name;
        const std::string comment = OpiJoinContinuations(From(place));
        // "#2048" gives 2048; a location without the "#", a missing one or a negative number is
        // passed over.
        std::string_view location = OpiNextToken(OpiParsePlateFileName(comment, name).value_or(""));
        const int64_t offset = OpiTakePrefix(location, "#") ? OpiParseLong(location).value_or(-1) : -1;
        if (offset >= 0)
            first = std::min<uint64_t>(first.value_or(offset), offset);
    }
    return first;
}

size_t OpiPlateHeader::Find(std::string_view text, size_t from) const
{
    // The added length lets a match begin at the last place before the limit: for the 14
    // characters of "%%BoundingBox:" and a limit of 32256, the view has 32269 characters and the
    // last start is 32255.
    return From(0).substr(0, fSearchLimit + text.size() - 1).find(text, from);
}

size_t OpiPlateHeader::FindPlateComment(size_t from) const
{
    for (size_t place = from; place < std::min(fBytes.size(), fSearchLimit); ++place) {
        const std::string_view text = From(place);
        if (EndsHeaderComments(text))
            break;
        if (text[0] == '%' && IsPlateComment(text))
            return place;
    }
    return kNowhere;
}

size_t OpiPlateHeader::HeaderCommentsEnd() const
{
    for (size_t place = 0; place < std::min(fBytes.size(), fSearchLimit); ++place) {
        if (EndsHeaderComments(From(place)))
            return place;
    }
    return kNowhere;
}
