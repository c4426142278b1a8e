/*
 * Reads the OPI 1.3 comments of one image into a record and makes its geometry usable.
 * OpiParseOpi13 walks the lines and passes each to the parser that a table holds for its keyword;
 * what no comment sets keeps the record's default. OpiCompleteOpi13 has to follow before
 * OpiScaleOpi13 or the record's Crop, which dereference the crops, and the scaling also divides by
 * the dimensions.
 */
#include "opiengine/Opi13Record.h"

#include "opiengine/OpiCommentText.h"

namespace {

using Text = std::string_view;

Text LineValue(Text value)
{
    return OpiLine(OpiSkipBlanks(value));
}

OpiRect ParseRect(Text value)
{
    OpiRect rect;
    OpiTakeReals(value, rect.left, rect.top, rect.right, rect.bottom);
    return rect;
}

void ParsePosition(Opi13Record& record, Text value)
{
    // Each call goes on where the last one stopped, so the order of the corners is that of the
    // comment: "0 0 0 10 20 10 20 0" puts the lower left at 0,0, the upper left at 0,10, the upper
    // right at 20,10 and the lower right at 20,0.
    OpiPosition& position = record.position;
    for (OpiPoint* corner : {&position.lowerLeft, &position.upperLeft, &position.upperRight, &position.lowerRight})
        OpiTakeReals(value, corner->x, corner->y);
}

void ParseResolution(Opi13Record& record, Text value)
{
    // Replaces the values of an earlier comment, and makes the resolution present even if no
    // number can be read.
    OpiPoint& resolution = record.resolution.emplace();
    OpiTakeReals(value, resolution.x, resolution.y);
}

void ParseColor(Opi13Record& record, Text value)
{
    Opi13Record::Color& color = record.color;
    OpiTakeReals(value, color.cyan, color.magenta, color.yellow, color.black);
    // What follows the four inks is the name, either a PostScript string in parentheses or the
    // plain rest of the line.
    color.name.Assign(value.starts_with('(') ? OpiDecodePSString(value, OpiName::kMaxLength) : OpiLine(value));
}

void ParseType(Opi13Record& record, Text value)
{
    double samples = 0;
    double bits = 0;
    OpiTakeReals(value, samples, bits);
    record.type = {SaturatingCast<int32_t>(samples), SaturatingCast<int32_t>(bits)};
}

void ParseGrayMap(Opi13Record& record, Text value)
{
    // Collected apart from the record, so that a list with more than 256 values leaves no map at
    // all, not even that of an earlier comment. The list may run over continuation lines and ends
    // at the first token that does not start with a digit; an empty list gives a map with a count
    // of 0.
    Opi13Record::GrayMap map;
    record.grayMap.reset();
    for (value = OpiSkipContinuations(value); OpiStartsWithDigit(value);
         value = OpiSkipContinuations(OpiNextToken(value))) {
        if (map.count == map.values.size())
            return;
        map.values[map.count++] = SaturatingCast<int32_t>(OpiParseReal(value));
    }
    record.grayMap = map;
}

void ParseColorType(Opi13Record& record, Text value)
{
    const Text name = LineValue(value);
    record.colorType.Assign(name);
    // An unknown name counts as a spot colour, while `colorType` keeps its text.
    record.colorKind = OpiEqualNoCase(name, "Process")      ? OpiColorKind::kProcess
                       : OpiEqualNoCase(name, "Separation") ? OpiColorKind::kSeparation
                                                            : OpiColorKind::kSpot;
}

constexpr Text kPositionKeyword = "%QDZImagePosition:";

// The colon belongs to each keyword. It keeps "%QDZImageColor:" from matching a
// "%QDZImageColorType:" line, so at most one entry fits a line.
constexpr std::pair<Text, void (*)(Opi13Record&, Text)> kKeywords[] = {
    {"%QDZImageFileName:", [](Opi13Record& record, Text value) { record.fileName.Assign(LineValue(value)); }},
    {"%QDZImageID:", [](Opi13Record& record, Text value) { record.imageId.emplace(LineValue(value)); }},
    {"%QDZImageDimensions:",
     [](Opi13Record& record, Text value) { OpiTakeReals(value, record.dimensions.width, record.dimensions.height); }},
    {"%QDZImageCropRect:", [](Opi13Record& record, Text value) { record.cropRect = ParseRect(value); }},
    {"%QDZImageCropFixed:", [](Opi13Record& record, Text value) { record.fixedCrop = ParseRect(value); }},
    {kPositionKeyword, ParsePosition},
    {"%QDZImageResolution:", ParseResolution},
    {"%QDZImageTint:", [](Opi13Record& record, Text value) { record.tint = OpiParseReal(value); }},
    {"%QDZImageColor:", ParseColor},
    {"%QDZImageOverprint:", [](Opi13Record& record, Text value) { record.overprint = OpiParseBool(value); }},
    {"%QDZImageTransparency:", [](Opi13Record& record, Text value) { record.transparent = OpiParseBool(value); }},
    {"%QDZImageType:", ParseType},
    {"%QDZImageGrayMap:", ParseGrayMap},
    {"%QDZImageColorType:", ParseColorType},
};

/// An "%%EndObject" ends the block even before it has begun; what follows belongs to another image.
bool EndsComments(Text text)
{
    return text.empty() || text.starts_with("%%BeginObject") || text.starts_with("%%EndObject");
}

} // namespace

bool OpiParseOpi13(Opi13Record& record, std::string_view text)
{
    bool hasPosition = false;
    for (; !EndsComments(text); text = OpiNextLine(text)) {
        // The keyword alone counts; its numbers are not checked.
        hasPosition = hasPosition || text.starts_with(kPositionKeyword);
        for (const auto& [keyword, parse] : kKeywords) {
            if (text.starts_with(keyword))
                parse(record, text.substr(keyword.size()));
        }
    }
    return hasPosition;
}

void OpiCompleteOpi13(Opi13Record& record, OpiSize fileSize)
{
    // Comes first because the crops fall back on the dimensions. One missing side replaces both,
    // as a mixture of the two sizes would distort the image.
    if (record.dimensions.width <= 0 || record.dimensions.height <= 0)
        record.dimensions = fileSize;
    if (!record.cropRect)
        record.cropRect = OpiRect::Whole(record.dimensions);
    if (!record.fixedCrop)
        record.fixedCrop = record.cropRect;
    // Only the fixed crop, which Crop hands out, is tested; `cropRect` stays as the comments gave
    // it.
    if (!record.fixedCrop->ShowsPartOf(record.dimensions))
        record.fixedCrop = OpiRect::Whole(record.dimensions);
}

void OpiScaleOpi13(Opi13Record& record, OpiSize size)
{
    // Both factors are taken before the dimensions are overwritten. From 200 x 100 to 100 x 50
    // they are 0.5, and a crop of 20 10 120 60 becomes 10 5 60 30.
    const double x = size.width / record.dimensions.width;
    const double y = size.height / record.dimensions.height;
    record.dimensions = size;
    record.cropRect = record.cropRect->Scaled(x, y);
    record.fixedCrop = record.fixedCrop->Scaled(x, y);
    // Rounding can leave nothing of a sliver.
    OpiCompleteOpi13(record, size);
}
