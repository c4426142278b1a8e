/*
 * Reads one OPI 2.0 block into a record and decides whether the block can be used. OpiParseOpi20
 * cuts the text at the block's end, then takes the head and the included image's comments, and
 * last checks that the values fit together. The steps share one view of the text and move its
 * start forward, so each begins where the one before it stopped and their order is fixed.
 */
#include "opiengine/Opi20Record.h"

#include "opiengine/OpiCommentText.h"

namespace {

using Text = std::string_view;

constexpr Text kBeginIncludedImage = "%%BeginIncludedImage";
// A higher count rejects the block, whereas a count above the size of the record's array only
// loses the inks that do not fit.
constexpr int64_t kMaxListedInks = 4095;

void ParseFileName(Opi20Record& record, Text value)
{
    record.fileName.emplace(value.starts_with('(') ? OpiDecodePSString(value, OpiPath::kMaxLength) : OpiLine(value));
}

void ParseDimensions(Opi20Record& record, Text value)
{
    OpiSize& size = record.dimensions.emplace();
    OpiTakeReals(value, size.width, size.height);
}

void ParseCropRect(Opi20Record& record, Text value)
{
    OpiRect& rect = record.cropRect.emplace();
    OpiTakeReals(value, rect.left, rect.top, rect.right, rect.bottom);
}

// "%%TIFFASCIITag:" stores nothing, but its entry makes it a known comment, which TakeHead can
// leave out of the kept ones together with its continuation lines.
constexpr std::pair<Text, void (*)(Opi20Record&, Text)> kKeywords[] = {
    {"%%Distilled", [](Opi20Record& record, Text) { record.distilled = true; }},
    {"%%ImageFileName:", ParseFileName},
    {"%%MainImage:", [](Opi20Record& record, Text value) { record.mainImage.emplace(OpiLine(value)); }},
    {"%%TIFFASCIITag:", [](Opi20Record&, Text) {}},
    {"%%ImageDimensions:", ParseDimensions},
    {"%%ImageCropRect:", ParseCropRect},
    {"%%ImageOverprint:", [](Opi20Record& record, Text value) { record.overprint = OpiParseBool(value); }},
};

/// Takes a comment of the table with its continuation lines, and answers whether it was one.
bool TakeKeywordComment(Opi20Record& record, Text& text)
{
    for (const auto& [keyword, parse] : kKeywords) {
        if (OpiTakePrefix(text, keyword)) {
            // The parser gets a copy of the view, so `text` still stands in the comment's first
            // line when the loop below steps over it.
            parse(record, OpiSkipBlanks(text));
            do
                text = OpiNextLineStart(text);
            while (text.starts_with("%%+"));
            return true;
        }
    }
    return false;
}

Text TakeToken(Text& text)
{
    text = OpiSkipContinuations(text);
    const Text token = OpiToken(text);
    text.remove_prefix(token.size());
    return token;
}

Opi20Record::Ink TakeInk(Text& text)
{
    text = OpiSkipContinuations(text);
    // Parentheses let a name contain blanks: "(Warm Red) 0.5" gives the name Warm Red and the
    // value 0.5.
    const OpiName name(text.starts_with('(') ? OpiDecodePSString(text, OpiName::kMaxLength) : TakeToken(text));
    return {name, OpiParseReal(TakeToken(text))};
}

bool TakeInks(Opi20Record& record, Text& text)
{
    // "monochrome 2 (Cyan) 1 (Rose) 0.5" stores two inks, while the other two kinds have no list.
    // An unknown kind, or a count outside 1 to 4095, makes the whole block fail.
    const Text kind = TakeToken(text);
    if (kind == "full_color" || kind == "registration") {
        record.inksKind = kind == "full_color" ? OpiInksKind::kFullColor : OpiInksKind::kRegistration;
        return true;
    }
    const int64_t count = OpiParseLong(TakeToken(text)).value_or(0);
    if (kind != "monochrome" || count < 1 || count > kMaxListedInks)
        return false;
    record.inksKind = OpiInksKind::kMonochrome;
    record.inkCount = 0;
    // The text may end before the announced count is reached; `inkCount` tells how many inks were
    // stored. Those beyond the array are still read, so that `text` moves past them.
    for (int64_t i = 0; i < count && !OpiSkipContinuations(text).empty(); ++i) {
        const Opi20Record::Ink ink = TakeInk(text);
        if (record.inkCount < record.inks.size())
            record.inks[record.inkCount++] = ink;
    }
    return true;
}

/// Takes the comments up to the included image or the block's end.
bool TakeHead(Opi20Record& record, Text& text)
{
    text = OpiNextLineStart(text);
    // `kept` marks where the comments to be kept begin: after the last "%%ImageInks:", or without
    // one after the last known comment. With the lines inks, A, overprint, B, the kept ones are A,
    // overprint and B; without the inks line only B is kept.
    Text kept = text;
    while (!text.empty() && !text.starts_with(kBeginIncludedImage)) {
        if (OpiTakePrefix(text, "%%ImageInks:")) {
            if (!TakeInks(record, text))
                return false;
            kept = text = OpiNextLineStart(text);
        } else if (!TakeKeywordComment(record, text)) {
            text = OpiNextLineStart(text);
        } else if (!record.inksKind) {
            kept = text;
        }
    }
    // `text` is the tail of `kept`, so the difference of their sizes is the length of what lies
    // between.
    if (text.starts_with(kBeginIncludedImage))
        record.keptComments = kept.substr(0, kept.size() - text.size());
    return true;
}

/// Takes the included image's lines up to the last that says something about it.
void TakeIncludedImageComments(Opi20Record& record, Text& text)
{
    const auto pixels = [](Text value) { return static_cast<uint32_t>(OpiParseLong(value).value_or(0)); };
    for (; !text.empty() && !text.starts_with("%%EndIncludedImage"); text = OpiNextLineStart(text)) {
        // A copy, so that `text` stays on the quality line when the walk ends there. OpiParseOpi20
        // takes an empty `text` as a sign that the block was cut short.
        Text value = text;
        if (OpiTakePrefix(value, "%%IncludedImageDimensions:")) {
            record.includedDimensions = {pixels(value), pixels(OpiNextToken(OpiSkipBlanks(value)))};
        } else if (OpiTakePrefix(value, "%%IncludedImageQuality:")) {
            record.includedQuality = OpiParseReal(value);
            return;
        }
    }
}

/// Drops the block's "%%EndOPI" and what follows, so that no value is taken from there; answers whether there was one.
bool CutAtBlockEnd(Text& text)
{
    for (Text line = text; !line.empty(); line = OpiNextLine(line)) {
        if (line.starts_with("%%EndOPI")) {
            // `line` reaches to the end of `text`, so its size is just what has to go.
            text.remove_suffix(line.size());
            return true;
        }
    }
    return false;
}

bool LiesInside(const OpiRect& rect, OpiSize size)
{
    // Edges may touch: in an image of 100 x 50 a crop of 0 0 100 50 passes, and one with a right
    // edge of 101 fails.
    return rect.ShowsPartOf(size) && rect.left >= 0 && rect.top >= 0 && rect.right <= size.width &&
           rect.bottom <= size.height;
}

bool OpiCheckOpi20(const Opi20Record& record)
{
    // Dimensions and crop come together or not at all, since a crop means nothing without the size
    // it refers to. In the same way the included image's dimensions need its quality.
    const bool cropIsSound =
        record.dimensions ? record.cropRect && LiesInside(*record.cropRect, *record.dimensions) : !record.cropRect;
    return record.fileName && cropIsSound && (!record.includedDimensions || record.includedQuality);
}

} // namespace

bool OpiParseOpi20(Opi20Record& record, std::string_view text, bool endsInput)
{
    const bool isClosed = CutAtBlockEnd(text);
    if (!TakeHead(record, text))
        return false;
    TakeIncludedImageComments(record, text);
    // Without an "%%EndOPI" the block still passes if the walk stopped at a quality or
    // "%%EndIncludedImage" line, or if more input follows `text`.
    const bool isCutShort = !isClosed && text.empty() && endsInput;
    return !isCutShort && OpiCheckOpi20(record);
}
