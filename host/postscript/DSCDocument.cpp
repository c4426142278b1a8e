/*
 * Reads the structuring comments of PostScript without running the program. DSCCommentReader walks
 * the lines and tracks header, embedding and announced data. DSCDocument::Open drops what stands
 * before the signature, ReadHeader then gathers bounds, pages and creator in one walk and shortens
 * the text where separate plates begin, and NameKind derives the kind last. The texts are views
 * into the caller's bytes, and CutAtPlate subtracts their addresses, so both must come from one
 * buffer.
 */
#include "host/postscript/DSCDocument.h"

#include "sdk/support/DOSEPSBinaryHeader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kSignature = "%!";
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kDeferred = "(atend)";
constexpr std::string_view kIllustrationProduct = "Curvamentor";
constexpr size_t kMaxPreamble = 1024;

bool IsLineBreak(char character)
{
    return character == '\n' || character == '\r';
}

// Blanks alone give an empty text: the first search finds nothing and is clamped to the size, and
// the second yields npos, which plus 1 is 0.
std::string_view Trimmed(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

/// What follows the keyword, when the comment begins with it.
std::optional<std::string_view> ValueOf(std::string_view comment, std::string_view keyword)
{
    if (!comment.starts_with(keyword))
        return std::nullopt;
    return Trimmed(comment.substr(keyword.size()));
}

// Expects no leading blank, which would give an empty word. From "612 792" it returns "612" and
// leaves "792".
std::string_view TakeWord(std::string_view& text)
{
    const std::string_view word = text.substr(0, text.find_first_of(kBlanks));
    text = Trimmed(text.substr(word.size()));
    return word;
}

std::string_view WithoutParentheses(std::string_view text)
{
    return text.size() >= 2 && text.front() == '(' && text.back() == ')' ? text.substr(1, text.size() - 2) : text;
}

template <class Number>
std::optional<Number> TakeNumber(std::string_view& text)
{
    std::string_view word = TakeWord(text);
    // from_chars accepts a minus sign but no plus.
    if (word.starts_with('+'))
        word.remove_prefix(1);
    Number number{};
    const std::errc error = std::from_chars(word.data(), word.data() + word.size(), number).ec;
    // A number out of range counts as the type's largest value, so a huge data count still skips
    // to the end. Characters after the number are ignored: "3.7" read as an integer gives 3.
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<Number>::max();
    return error == std::errc{} ? std::optional(number) : std::nullopt;
}

/// A box whose corners are out of order, such as the "999999 999999 0 0" of an empty page, is no box.
std::optional<VRNBox> ParseBox(std::string_view text)
{
    VRNBox box;
    for (float* value : {&box.x0, &box.y0, &box.x1, &box.y1}) {
        const auto number = TakeNumber<float>(text);
        if (!number)
            return std::nullopt;
        *value = *number;
    }
    return box.x0 <= box.x1 && box.y0 <= box.y1 ? std::optional(box) : std::nullopt;
}

/// The text from its signature on, when only what spoolers and editors put in front precedes it.
std::optional<std::string_view> WithoutPreamble(std::string_view text)
{
    constexpr std::string_view kJobLanguage = "\x1B%-12345X";
    constexpr std::string_view kFiller = "\x04\r\n\t \xEF\xBB\xBF";
    // The whole signature has to lie within the first 1024 bytes.
    const size_t start = text.substr(0, kMaxPreamble).find(kSignature);
    if (start == std::string_view::npos)
        return std::nullopt;
    // No byte of the signature is filler, so this is at most `start`. Both are 1 when a single
    // filler byte precedes "%!"; where they differ, the text in front must open with the job
    // language's escape.
    const size_t first = text.find_first_not_of(kFiller);
    if (first != start && !text.substr(first).starts_with(kJobLanguage))
        return std::nullopt;
    return text.substr(start);
}

/// A header value. The first one counts, unless that defers to the trailer, where the last one counts.
template <class Value>
struct HeaderValue {
    // A deferral after a value changes nothing, and text that did not parse leaves the value
    // alone. "(atend)", 3, 5 ends as 5, while 3, 5 stays 3.
    void Offer(std::string_view text, std::optional<Value> parsed)
    {
        if (text == kDeferred)
            deferred = deferred || !value;
        else if (parsed && (deferred || !value))
            value = parsed;
    }

    std::optional<Value> value;
    bool deferred = false;
};

bool IsPlateComment(std::string_view comment)
{
    constexpr std::array kKeywords{"%%PlateFile:"sv, "%%CyanPlate:"sv, "%%MagentaPlate:"sv, "%%YellowPlate:"sv,
                                   "%%BlackPlate:"sv};
    return std::any_of(kKeywords.begin(), kKeywords.end(), [&](auto keyword) { return comment.starts_with(keyword); });
}

// "(Tools) 1.2 3" gives the name Tools, version 1.2 and revision 3. Missing numbers become 0, and
// a long name is cut to one character fewer than the array holds.
VRNProcSet ParseProcSet(std::string_view text)
{
    VRNProcSet procSet;
    WithoutParentheses(TakeWord(text)).copy(procSet.name.data(), procSet.name.size() - 1);
    procSet.version = TakeNumber<float>(text).value_or(0);
    procSet.revision = TakeNumber<int16_t>(text).value_or(0);
    return procSet;
}

} // namespace

// The state is updated before the comment is returned: "%%BeginDocument" itself already counts as
// embedded, the outermost "%%EndDocument" no longer does, and Position lies behind any data that
// the comment announced.
std::optional<std::string_view> DSCCommentReader::Next()
{
    while (fPosition < fText.size()) {
        const std::string_view line = NextLine();
        if (line.starts_with('%')) {
            FollowStructure(line);
            return line;
        }
        // A line of code ends the header even without "%%EndComments"; blank lines do not.
        fInHeader = fInHeader && Trimmed(line).empty();
    }
    return std::nullopt;
}

std::string_view DSCCommentReader::NextLine()
{
    const char* const start = fText.data() + fPosition;
    const std::string_view line(start, std::find_if(start, fText.data() + fText.size(), IsLineBreak));
    fPosition += line.size();
    // A last line without a break would put the position one past the end, hence the clamp.
    fPosition = std::min(fPosition + (fText.substr(fPosition).starts_with("\r\n") ? 2 : 1), fText.size());
    return line;
}

void DSCCommentReader::FollowStructure(std::string_view comment)
{
    if (comment.starts_with("%%EndComments"))
        fInHeader = false;
    else if (comment.starts_with("%%BeginDocument"))
        ++fLevel;
    else if (comment.starts_with("%%EndDocument") && fLevel > 0)
        --fLevel;

    // Announced data may hold lines that begin with "%", which would pass for comments if it were
    // not skipped whole.
    auto data = ValueOf(comment, "%%BeginBinary:");
    if (!data && !(data = ValueOf(comment, "%%BeginData:")))
        return;
    size_t count = TakeNumber<size_t>(*data).value_or(0);
    // "1200 Binary Bytes" skips 1200 bytes and "40 Hex Lines" skips 40 lines. A count that cannot
    // be read is 0 and skips nothing.
    if (!data->ends_with("Lines")) {
        fPosition += std::min(count, fText.size() - fPosition);
        return;
    }
    for (; count > 0 && fPosition < fText.size(); --count)
        NextLine();
}

std::optional<DSCDocument> DSCDocument::Open(std::string_view file)
{
    DSCDocument document;
    document.fInfo.flags = kVRNFlagPostScript;
    std::string_view section = file;
    if (const auto header = DOSEPSBinaryHeader::Parse(AsBytes(file))) {
        // substr throws when its start lies past the end, so the offset is clamped; a length that
        // runs too far is cut by substr itself.
        section = file.substr(std::min<size_t>(header->postScript.offset, file.size()), header->postScript.length);
        document.fInfo.flags |= kVRNFlagDOSHeader | kVRNFlagEncapsulated;
    }
    const auto postScript = WithoutPreamble(section);
    if (!postScript)
        return std::nullopt;
    document.fPostScript = *postScript;
    // NameKind looks at the creator that this finds, so it has to come after.
    document.ReadHeader(file);
    document.NameKind();
    return document;
}

void DSCDocument::ReadHeader(std::string_view file)
{
    HeaderValue<VRNBox> box, preciseBox;
    HeaderValue<int32_t> pages;
    // The box of the first page that gives one, for a document that defers its own and gives none.
    std::optional<VRNBox> pageBox;
    bool inPages = false;
    DSCCommentReader reader(fPostScript);
    while (const auto comment = reader.Next()) {
        // Tested before the comment is used, and true only when the loop is about to break. A
        // deferred box or page count keeps the walk going to the end; a page count that is merely
        // absent does not.
        fIsHeaderConclusive = !reader.InHeader() && box.value && !box.deferred && !pages.deferred;
        // CutAtPlate may have shortened fPostScript while the reader still walks the longer text,
        // so what lies beyond the cut belongs to a plate.
        if (fIsHeaderConclusive || reader.Position() > fPostScript.size())
            break;
        if (reader.InEmbeddedDocument())
            continue;
        // The colon keeps "%%Pages:" from matching here. The trailer ends the pages, so that
        // document-wide values are taken again after it.
        if (comment->starts_with("%%Page:") || comment->starts_with("%%Trailer")) {
            inPages = comment->starts_with("%%Page:");
        } else if (inPages) {
            const auto bounds =
                ValueOf(*comment, "%%BoundingBox:").value_or(ValueOf(*comment, "%%PageBoundingBox:").value_or(""));
            if (!pageBox)
                pageBox = ParseBox(bounds);
        } else if (const auto bounds = ValueOf(*comment, "%%BoundingBox:")) {
            box.Offer(*bounds, ParseBox(*bounds));
        } else if (const auto preciseBounds = ValueOf(*comment, "%%HiResBoundingBox:")) {
            preciseBox.Offer(*preciseBounds, ParseBox(*preciseBounds));
        } else if (const auto count = ValueOf(*comment, "%%Pages:")) {
            // TakeNumber consumes what it reads, so it gets a copy and Offer still sees the whole
            // text, "(atend)" included.
            std::string_view digits = *count;
            pages.Offer(*count, TakeNumber<int32_t>(digits));
        } else if (const auto creator = ValueOf(*comment, "%%Creator:"); creator && !fInfo.creator) {
            fInfo.creator = WithoutParentheses(*creator);
        } else if (reader.InHeader() && IsPlateComment(*comment)) {
            fInfo.flags |= kVRNFlagDCS;
            CutAtPlate(file, *comment);
        }
    }
    // The precise box serves only where no plain one was read, and a page's box only where both
    // are missing.
    fInfo.bounds = box.value.value_or(preciseBox.value.value_or(pageBox.value_or(VRNBox{})));
    fInfo.pages = pages.value;
}

// With 30 bytes in front of the PostScript, "#5030" is tried at 5000 and then at 5030, and the cut
// falls at the first of them where a signature stands. Since each cut shortens the text, a later
// plate comment can only move the end forward.
void DSCDocument::CutAtPlate(std::string_view file, std::string_view plateComment)
{
    // Without a "#", npos plus 1 is 0, so the whole comment is tried, and its "%%" is no number.
    std::string_view place = plateComment.substr(plateComment.rfind('#') + 1);
    const auto offset = TakeNumber<uint32_t>(place);
    if (!offset)
        return;
    // Producers differ on whether a DOS header counts towards the offset.
    const auto headerSize = static_cast<size_t>(fPostScript.data() - file.data());
    // An offset smaller than the header wraps around to a huge number, which the size test
    // rejects.
    for (const size_t start : {*offset - headerSize, size_t{*offset}}) {
        if (start > 0 && start < fPostScript.size() && fPostScript.substr(start).starts_with(kSignature)) {
            fPostScript = fPostScript.substr(0, start);
            return;
        }
    }
}

// Open accepts only text that begins with "%!", so the reader has a first comment to dereference.
bool DSCDocument::DeclaresEPSF() const
{
    return DSCCommentReader(fPostScript).Next()->find("EPSF") != std::string_view::npos;
}

void DSCDocument::NameKind()
{
    if (DeclaresEPSF())
        fInfo.flags |= kVRNFlagEncapsulated;
    if (fInfo.creator && fInfo.creator->starts_with(kIllustrationProduct))
        fInfo.flags |= kVRNFlagIllustration;
    // Encapsulation decides first: an illustration that is encapsulated carries both flags but is
    // called "EPS".
    if (fInfo.flags & kVRNFlagEncapsulated)
        fInfo.kind = "EPS";
    else
        fInfo.kind = fInfo.flags & kVRNFlagIllustration ? kIllustrationProduct : "PostScript";
}

std::vector<VRNProcSet> DSCDocument::NeededProcSets() const
{
    enum class List { kNone, kProcSets, kOtherResources };
    std::vector<VRNProcSet> procSets;
    // The list that a "%%+" line continues; a comment with any other keyword ends it.
    List list = List::kNone;
    DSCCommentReader reader(fPostScript);
    while (const auto comment = reader.Next()) {
        std::string_view rest = Trimmed(*comment);
        const std::string_view keyword = TakeWord(rest);
        if (keyword == "%%DocumentNeededProcSets:")
            list = List::kProcSets;
        else if (keyword == "%%DocumentNeededResources:")
            list = List::kOtherResources;
        else if (keyword != "%%+")
            list = List::kNone;
        // Tested after the list is updated, so comments of an embedded document still end or start
        // lists, but their entries are not taken.
        if (list == List::kNone || reader.InEmbeddedDocument())
            continue;

        // Among other resources only entries such as "procset Tools 1.2 3" count, and "font
        // Helvetica" is passed over. A procset list may also leave out the leading word.
        if (const auto procSet = ValueOf(rest, "procset "))
            procSets.push_back(ParseProcSet(*procSet));
        else if (list == List::kProcSets && !rest.empty() && rest != kDeferred)
            procSets.push_back(ParseProcSet(rest));
    }
    return procSets;
}

std::optional<std::string_view> CommentEndingAt(std::string_view postScript, size_t end)
{
    if (end > postScript.size())
        return std::nullopt;
    // Two steps cover "\r\n": in "%x\r\ny" an end of 4 moves back to 2 and gives "%x".
    for (int breaks = 0; breaks < 2 && end > 0 && IsLineBreak(postScript[end - 1]); ++breaks)
        --end;
    // An end in the middle of a line gives nothing.
    if (end < postScript.size() && !IsLineBreak(postScript[end]))
        return std::nullopt;
    size_t start = end;
    while (start > 0 && !IsLineBreak(postScript[start - 1]))
        --start;
    const std::string_view line = postScript.substr(start, end - start);
    return line.starts_with('%') ? std::optional(line) : std::nullopt;
}
