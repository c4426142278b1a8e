/*
 * Builds the table that drives the scan: for each state, the patterns to look for, the state that
 * follows and the action to run. A keyword found in kLineStart or kKeyword leads to a state for
 * its value, and the numbers, names and counts gathered on the way wait in the ScanContext until a
 * later action hands them to the handler. The next state is already set when an action runs, so
 * the action may read or replace it. Many rows overlap, so they count on the longest match
 * winning, and on the earlier row where two are equally long.
 */
#include "components/pageitems/eps/dsc/scanner/Rules.h"

#include "components/pageitems/eps/dsc/scanner/DSCValue.h"
#include "components/pageitems/eps/dsc/scanner/PlateFlagID.h"

#include <utility>

namespace dsc {
namespace {

using enum State;
using Text = std::string_view;

// Actions that hand a finished value to the handler.

template <auto Handle, auto... Arguments>
void Report(ScanContext& scan, Text)
{
    (scan.handler.*Handle)(Arguments...);
}

template <auto Handle>
void ReportText(ScanContext& scan, Text text)
{
    (scan.handler.*Handle)(DecodeDSCValue(text));
}

// `Count` has to agree with the count of the Reals or Integers rule that gathered the numbers.
template <auto Handle, size_t Count>
void ReportNumbers(ScanContext& scan, Text)
{
    (scan.handler.*Handle)(scan.Numbers<Count>());
}

// Serves values that end in text. For "0 1 0 0 (Rose)" the four numbers were gathered in the state
// before, and `text` is the name that has just matched.
template <auto Handle, size_t Count>
void ReportNumbersAndText(ScanContext& scan, Text text)
{
    (scan.handler.*Handle)(scan.Numbers<Count>(), DecodeDSCValue(text));
}

void KeepName(ScanContext& scan, Text text)
{
    // For names that come before their values: the name waits in the context while later states
    // read the rest.
    scan.KeepName(DecodeDSCValue(text));
}

// Lines and the structure of the document.

void RefuseFile(ScanContext& scan, Text)
{
    // Runs on the first character of a text that does not begin with "%!PS", so nothing further is
    // looked at.
    scan.stopped = scan.notPostScript = true;
}

void EndLine(ScanContext& scan, Text)
{
    // Hands over the current state as the one that a "%%+" line goes back to, by way of
    // ContinueLine.
    scan.EndLine(scan.state);
}

void ContinueLine(ScanContext& scan, Text)
{
    std::swap(scan.state, scan.continuedState);
}

void Defer(ScanContext& scan, Text)
{
    // The value is promised for the trailer, so the scan must not end with the header.
    scan.valuesDeferred = true;
}

void EndComments(ScanContext& scan, Text)
{
    // The creator has to be known by now: a "%%Creator" that comes after "%%EndComments" cannot
    // keep the scan going.
    scan.EndHeader(scan.options.continueForCreator && scan.creatorMatched);
}

void EndHeader(ScanContext& scan, Text)
{
    scan.EndHeader(false);
}

void BeginDocument(ScanContext& scan, Text)
{
    // The rules for both ends of an embedded document carry no condition, because nested ones must
    // be paired too. Comments marked kTopLevel count again only after the outermost document has
    // ended.
    scan.BeginDocument();
}

void EndDocument(ScanContext& scan, Text)
{
    scan.EndDocument();
}

template <bool Inside>
void SetInPages(ScanContext& scan, Text)
{
    // Set by "%%Page:" and cleared by "%%Trailer". In between, a "%%BoundingBox" does not count as
    // the document's; one in the trailer does again.
    scan.inPages = Inside;
}

/// A box whose corners are out of order, such as the "999999 999999 0 0" of an empty page, is no box.
void ReportBoundingBox(ScanContext& scan, Text)
{
    // Corners may coincide, so "0 0 0 0" is still reported. In the example above, 999999 <= 0
    // fails and the handler hears nothing.
    const DSCNumbers<4> box = scan.Numbers<4>();
    if (box[0] <= box[2] && box[1] <= box[3])
        scan.handler.OnBoundingBox(box);
}

void ReportCreator(ScanContext& scan, Text text)
{
    // These write image data and resources as comments after the header.
    constexpr std::array<Text, 8> kCreators{"Kelvo Rastronix",
                                            "HELIOS",
                                            "Helios",
                                            "QUAD",
                                            "Quad",
                                            "FullPress",
                                            "Xinet FullPress",
                                            "RXIMEX 'Rastronix'-compatible"};
    // Only the start is compared, so a version may follow the name. The handler gets every
    // creator, known or not, while `creatorMatched` is kept for EndComments and reflects the last
    // "%%Creator" read.
    const std::string creator = DecodeDSCValue(text);
    scan.handler.OnCreator(creator);
    scan.creatorMatched =
        std::any_of(kCreators.begin(), kCreators.end(), [&](Text known) { return creator.starts_with(known); });
}

void ReportLanguageLevel(ScanContext& scan, Text)
{
    scan.handler.OnLanguageLevel(scan.numbers[0]);
}

// Fonts and procsets. The needed and the supplied lists share their states.

template <bool Supplied>
void BeginList(ScanContext& scan, Text)
{
    // These two flags are what tells the shared states which list they are serving. `state` is
    // already the list's own: kResources after a "Resources" keyword, kFonts or kProcSets after
    // the others.
    scan.supplied = Supplied;
    scan.inResourceList = scan.state == kResources;
}

constexpr Action BeginNeeded = BeginList<false>;
constexpr Action BeginSupplied = BeginList<true>;

void EndListLine(ScanContext& scan, Text)
{
    // Names the list as the state to go back to, not the current one. A procset that its line
    // leaves without version or revision is thereby dropped, and the next word is read as a new
    // entry.
    scan.EndLine(scan.inResourceList ? kResources : kProcSets);
}

void ReportFont(ScanContext& scan, Text text)
{
    // `supplied` was set by the keyword that opened the list, which may be several lines back.
    const auto handle = scan.supplied ? &DSCHandler::OnSuppliedFont : &DSCHandler::OnNeededFont;
    (scan.handler.*handle)(DecodeDSCValue(text));
}

void KeepProcSetName(ScanContext& scan, Text text)
{
    // Unlike KeepName, this passes the token on undecoded, so a name written as a string keeps its
    // parentheses and escapes.
    scan.KeepName(text);
}

void ReportProcSet(ScanContext& scan, Text revision)
{
    // In "procset Tools 1.2 3" the name was kept in the list's state, 1.2 is numbers[0] from
    // kProcSetVersion, and `revision` is the "3" just matched.
    const auto handle = scan.supplied ? &DSCHandler::OnSuppliedProcSet : &DSCHandler::OnNeededProcSet;
    (scan.handler.*handle)(scan.name, scan.numbers[0], DecodeDSCNumber(revision));
    // The rule itself says kSame, which would wait for another revision; the list must instead go
    // on with its next name.
    scan.state = scan.inResourceList ? kResourceProcSets : kProcSets;
}

// Inks.

void ReportDocumentInk(ScanContext& scan, Text)
{
    scan.handler.OnDocumentInk(scan.name, scan.numbers[0]);
}

void KeepCount(ScanContext& scan, Text text)
{
    // One counter serves multi-ink entries, OPI inks and data blocks, which never overlap. The
    // count comes from the file and may be zero, negative or huge, so each user has to check it.
    scan.remaining = SaturatingCast<int64_t>(DecodeDSCNumber(text));
}

void BeginMultiInk(ScanContext& scan, Text count)
{
    KeepCount(scan, count);
    // Clearing also sets `count` back to 0, the slot that the first ink goes to.
    scan.multiInk = {};
    // Each ink fills the next slot of `inks`, so a count above kMaxInks must be turned away before
    // the first is read. The entry is then dropped, and the bracket rule in kMultiInkValues passes
    // over its inks.
    if (scan.remaining < 1 || scan.remaining > XoHIFICOLOR::kMaxInks)
        scan.state = kMultiInkValues;
}

void KeepMultiInkIndex(ScanContext& scan, Text bracketAndIndex)
{
    // The matched text is the bracket and the number, such as "[12"; the bracket goes before
    // decoding. `count` moves on only with the amount, so both land in the same slot.
    scan.multiInk.inks[scan.multiInk.count].index = Low16Bits(DecodeDSCNumber(bracketAndIndex.substr(1)));
}

void KeepMultiInkAmount(ScanContext& scan, Text amount)
{
    // The text still ends in "]", where decoding stops. An amount of 1 is stored as 65535, and a
    // missing one, just "]", as 0.
    scan.multiInk.inks[scan.multiInk.count++].amount = Low16Bits(DecodeDSCNumber(amount) * UINT16_MAX);
    // For an entry with two inks, `remaining` goes from 2 to 1 and the state stays with the inks;
    // at 0 the whole colour is reported and the next entry's seven numbers are awaited.
    if (--scan.remaining > 0)
        return;
    scan.handler.OnMultiInkColor(scan.numbers, scan.name, scan.multiInk);
    scan.state = kMultiInkValues;
}

// DCS plates.

template <PlateFlag Flag>
void BeginProcessPlate(ScanContext& scan, Text keyword)
{
    scan.NotePlates(Flag);
    // The match includes the colon and blanks: "CyanPlate: " is cut down to "Cyan", the name under
    // which ReportPlateFile later reports the plate.
    scan.KeepName(keyword.substr(0, keyword.find("Plate")));
}

void BeginNamedPlate(ScanContext& scan, Text)
{
    // Notes a plate without a process colour. Its name comes next, in kPlateName.
    scan.NotePlates(0);
}

void SuppressDotGain(ScanContext& scan, Text)
{
    scan.plateFlags |= kSuppressDotGainFlag;
}

void ReportPlateFile(ScanContext& scan, Text file)
{
    // `name` comes from the keyword for a process plate and from the comment's own value for a
    // "%%PlateFile:".
    scan.handler.OnPlateFile(scan.name, DecodeDSCValue(file));
    ++scan.plateCount;
}

void ReportPlateSection(ScanContext& scan, Text)
{
    // The plate lies within the file itself: "EPSF #" led here, and the two integers behind it are
    // handed on as they stand.
    scan.handler.OnPlateSection(scan.name, scan.numbers[0], scan.numbers[1]);
    ++scan.plateCount;
}

// OPI images.

template <bool Inside>
void SetInOPI13Image(ScanContext& scan, Text)
{
    // While this is set, a further "%QDZImageFileName" is passed over; "%%EndObject" clears it.
    scan.inOPI13Image = Inside;
}

void ReportOPI13File(ScanContext& scan, Text file)
{
    // A new file name is what closes the image before it, so the end must be told before the reset
    // wipes that image's values. The handler therefore also gets an end ahead of the very first
    // image.
    scan.handler.OnOPIImageEnd();
    scan.handler.ResetOPIInfo();
    scan.handler.OnOPI13FileName(DecodeDSCValue(file));
}

void BeginOPI20Image(ScanContext& scan, Text)
{
    // From here to "%%EndOPI" the OPI 1.3 comments do not count, so an image that carries both
    // kinds is described by one of them.
    scan.inOPI20Image = true;
    scan.handler.ResetOPIInfo();
}

void EndOPI20Image(ScanContext& scan, Text)
{
    // The end is told before anything is reset, so the handler still holds the image's values.
    scan.handler.OnOPIImageEnd();
    scan.inOPI20Image = false;
}

void BeginOPI20Inks(ScanContext& scan, Text count)
{
    // The count serves twice: it goes to the handler ahead of the inks, and it tells
    // ReportOPI20Ink when to stop.
    KeepCount(scan, count);
    scan.handler.OnOPI20Inks(OPIInksKind::kMonochrome, scan.numbers[0]);
}

void ReportOPI20Ink(ScanContext& scan, Text)
{
    scan.handler.OnOPI20Ink(scan.name, scan.numbers[0]);
    // After "monochrome 2 (Red) 0.5 (Blue) 1" the counter has gone from 2 to 0, and whatever else
    // the line holds is skipped.
    if (--scan.remaining == 0)
        scan.state = kSkipLine;
}

// Binary data and the image editor's resources.

void SkipDataBytes(ScanContext& scan, Text)
{
    // A negative count must not reach the cast: -1 would become the largest 64-bit number and pass
    // over the whole input.
    if (scan.remaining > 0)
        scan.input.Skip(static_cast<uint64_t>(scan.remaining));
}

void BeginDataLines(ScanContext& scan, Text)
{
    // CountDataLine stops only on exactly 0 after counting down, which a start at 0 or below would
    // never meet.
    if (scan.remaining <= 0)
        scan.state = kAfterData;
}

void CountDataLine(ScanContext& scan, Text)
{
    // With a count of 3, the third line break ends the data. Nothing else is looked for in
    // between, so data that resembles a comment is not taken for one.
    if (--scan.remaining == 0)
        scan.state = kAfterData;
}

void BeginRastronixData(ScanContext& scan, Text)
{
    // The cast needs a size that fits 32 bits; Integers gives its rules UINT32_MAX as their bound.
    scan.handler.BeginRastronixData(static_cast<uint32_t>(scan.numbers[0]));
}

void ReportRastronixLine(ScanContext& scan, Text line)
{
    // Drops the "%" and the blanks before the digits. The search always finds something, because
    // the rule requires at least one hexadecimal digit.
    scan.handler.AddRastronixData(line.substr(line.find_first_not_of("% \t")));
}

// The shapes that the rows below take.

/// A comment that counts only under the conditions.
Rule When(uint8_t conditions, Pattern pattern, State next, Action action = nullptr)
{
    return {std::move(pattern), next, action, conditions};
}

Rule Reals(uint8_t count, State next, Action action = nullptr)
{
    // The pattern matches one number. The numbers gather in the context, and only when there are
    // `count` of them does the action run and the state change.
    return {{kReal}, next, action, kAlways, count};
}

Rule Integers(uint8_t count, State next, Action action = nullptr)
{
    // kInteger takes digits without a sign.
    return {{kInteger}, next, action, kAlways, count, UINT32_MAX};
}

Rule AtEnd(State next = kSkipLine)
{
    // "(atend)" is also a well-formed string, which kToken and kName match at the same length.
    // This rule therefore stands ahead of them in each row.
    return {{"(atend)"}, next, Defer};
}

void ForgetNumbers(ScanContext& scan, Text)
{
    scan.numberCount = 0;
}

/// A value that is no number, such as "nan", costs its colour only: left to be skipped a character at a time, it would
/// hand the colour's numbers on to the next one, and so name a colour after one of that one's values.
Rule NoColorValue()
{
    // In "0 0 nan 0 (A) 1 0 0 0 (B)" both "nan" and "(A)" clear the numbers, and B still gets its
    // own four. A plain number matches kName too, so this rule has to stay behind Reals.
    return {{kName}, kSame, ForgetNumbers};
}

/// A state that waits for its value however many lines it takes.
StateRules AcrossLines(State state, std::vector<Rule> rules)
{
    // A line break without "%%+" has no rule here and is passed over, so the value may follow on
    // the next line.
    rules.push_back({{kSpace}});
    return {state, std::move(rules)};
}

/// A state that ends with its line, unless a continuation line follows.
StateRules InLine(State state, std::vector<Rule> rules, Action atLineBreak = EndLine)
{
    // When "%%+" follows the break, kSpace matches more than this rule does and the state simply
    // goes on.
    rules.push_back({{kLineBreak}, kSame, atLineBreak});
    return AcrossLines(state, std::move(rules));
}

/// A state of a list of resources, in which a word says what kind the names after it are.
StateRules InResourceList(State state, std::vector<Rule> rules)
{
    // These go in front because kToken would also take such a word as a name. Only the whole word
    // counts: "filename" is longer as a token and remains a name.
    rules.insert(rules.begin(), {{{Word("font"), kColon}, kResourceFonts}, {{"procset", kColon}, kResourceProcSets}});
    if (state != kResources) {
        // Names of these kinds are not reported, so the list goes back to kResources, which has no
        // rule for names, until "font" or "procset" comes.
        for (const char* otherKind : {"file", "pattern", "form", "encoding"})
            rules.insert(rules.begin(), {{otherKind}, kResources});
    }
    return InLine(state, std::move(rules), EndListLine);
}

constexpr uint8_t kListed = kDetails | kTopLevel;
constexpr uint8_t kOPI13 = kOPI | kOutsideOPI20;
using H = DSCHandler;

/// The comments that begin with a single "%". None is tied to the start of its line.
std::vector<Rule> LineStartRules()
{
    // Several rows only keep a shorter one from matching. Since the colon is optional,
    // "%QDZImageColorType" would otherwise be read as "%QDZImageColor" with a value, and "%%+" as
    // the start of a keyword.
    return {
        {{"%%"}, kKeyword},
        {{"%%+"}, kSame, ContinueLine},
        {{"%HEL", kToken}, kSkipLine},
        When(kTopLevel, {"[^%]"}, kSkipLine, EndHeader),
        When(kTopLevel, {"%BeginRastronix", kColon}, kRastronixSize),
        When(kTopLevel, {"%ImageData", kColon}, kImageDataValues),
        When(kTopLevel, {"%ArchImageData", kColon}, kArchImageDataValues),
        When(kTopLevel, {"%QMU_ContainsXMP", kColon}, kXMP),
        When(kListed | kInkColors, {"%QMTDocumentInks:"}, kInkName),
        When(kListed | kInkColors, {"%QMTDocumentMultiInkColors:"}, kMultiInkValues),

        When(kOPI13 | kOutsideOPI13, {"%QDZImageFileName", kColon}, kOPI13File, SetInOPI13Image<true>),
        When(kOPI13, {"%QDZImageID", kColon}, kOPI13ID),
        When(kOPI13, {"%QDZImageDimensions", kColon}, kOPI13Dimensions),
        When(kOPI13, {"%QDZImageCropRect", kColon}, kOPI13CropRect),
        When(kOPI13, {"%QDZImageResolution", kColon}, kOPI13Resolution),
        When(kOPI13 | kDetails, {"%QDZImageColor", kColon}, kOPI13ColorValues),
        When(kOPI13 | kDetails, {"%QDZImageType", kColon}, kOPI13Type),
        {{"%QDZImageColorType", kColon}, kSkipLine},
        {{"%QDZImageTint", kColon}, kSkipLine},
        {{"%QDZImageOverprint", kColon, Word("false")}, kSkipLine},
        {{"%QDZImageOverprint", kColon, Word("true")}, kSkipLine},
    };
}

/// The comments that begin with "%%". A keyword is found anywhere in the line, so "%%HiResBoundingBox:" is a box too.
std::vector<Rule> KeywordRules()
{
    // Because keywords are found anywhere, "PageTrailer" needs its own row, or the "Trailer" in it
    // would end the pages. "Page:" includes its colon so that "%%Pages:" does not open one. A
    // pattern that takes the line break itself must lead on to the next line, not to kSkipLine,
    // which would swallow that line as well.
    return {
        {{kLineBreak}, kSame, EndLine},
        When(kTopLevel | kOutsidePages, {"BoundingBox", kColon}, kBoundingBox),
        When(kTopLevel, {"Page:"}, kSkipLine, SetInPages<true>),
        {{"PageTrailer"}, kSkipLine},
        When(kTopLevel, {"Trailer"}, kSkipLine, SetInPages<false>),
        When(kTopLevel, {"Creator", kColon}, kCreator),
        When(kTopLevel, {"LanguageLevel", kColon}, kLanguageLevel),
        When(kTopLevel, {"DocumentData", kColon}, kDocumentData),
        When(kTopLevel, {"EndComments"}, kSkipLine, EndComments),
        {{"BeginDocument", kOptionalRest, kLineBreak}, kLineStart, BeginDocument},
        {{"EndDocument"}, kSkipLine, EndDocument},
        When(kDetails, {"BeginBinary", kColon}, kDataCount),
        When(kDetails, {"BeginData:"}, kDataCount),

        When(kListed, {"DocumentFonts", kColon}, kDocumentFonts),
        When(kListed, {"DocumentNeededResources", kColon}, kResources, BeginNeeded),
        When(kListed, {"DocumentNeededFonts", kColon}, kFonts, BeginNeeded),
        When(kListed, {"DocumentNeededProcSets", kColon}, kProcSets, BeginNeeded),
        When(kListed, {"DocumentSuppliedResources", kColon}, kResources, BeginSupplied),
        When(kListed, {"DocumentSuppliedFonts", kColon}, kFonts, BeginSupplied),
        When(kListed, {"DocumentSuppliedProcSets", kColon}, kProcSets, BeginSupplied),

        When(kListed, {"DocumentProcessColors", kColon}, kProcessColors),
        When(kListed, {"DocumentCustomColors", kColon}, kCustomColorNames),
        When(kListed, {"CMYKCustomColor", kColon}, kCMYKCustomValues),
        When(kListed, {"RGBCustomColor", kColon}, kRGBCustomValues),
        When(kListed | kInkColors, {"CMYKProcessColor", kColon}, kCMYKProcessValues),

        When(kOutermostPlates, {"CyanPlate", kColon}, kPlateFile, BeginProcessPlate<kCyanPlateFlag>),
        When(kOutermostPlates, {"MagentaPlate", kColon}, kPlateFile, BeginProcessPlate<kMagentaPlateFlag>),
        When(kOutermostPlates, {"YellowPlate", kColon}, kPlateFile, BeginProcessPlate<kYellowPlateFlag>),
        When(kOutermostPlates, {"BlackPlate", kColon}, kPlateFile, BeginProcessPlate<kBlackPlateFlag>),
        When(kOutermostPlates, {"PlateFile:"}, kPlateName, BeginNamedPlate),
        When(kOutermostPlates, {"SuppressDotGainCompensation"}, kSkipLine, SuppressDotGain),

        When(kOPI13, {"BeginObject", kColon, "image", kLineBreak}, kLineStart, Report<&H::OnIncludedImage>),
        When(kOPI, {"EndObject", kLineBreak}, kLineStart, SetInOPI13Image<false>),
        When(kOPI | kOutsideOPI20, {"BeginOPI", kColon, "2", kAnyCharacter, "0", kLineBreak}, kKeyword,
             BeginOPI20Image),
        When(kOPI, {"ImageFileName", kColon}, kOPI20File),
        When(kOPI, {"ImageDimensions", kColon}, kOPI20Dimensions),
        When(kOPI, {"ImageCropRect", kColon}, kOPI20CropRect),
        When(kOPI | kDetails, {"ImageInks", kColon}, kOPI20InksKind),
        When(kOPI | kDetails, {"ImageOverprint", kColon, Word("false")}, kSkipLine,
             Report<&H::OnOPI20Overprint, false>),
        When(kOPI | kDetails, {"ImageOverprint", kColon, Word("true")}, kSkipLine, Report<&H::OnOPI20Overprint, true>),
        When(kOPI, {"BeginIncludedImage", kLineBreak}, kLineStart, Report<&H::OnIncludedImage>),
        When(kOPI, {"EndOPI", kLineBreak}, kLineStart, EndOPI20Image),
    };
}

} // namespace

// Puts the table together. A value with several parts has a state for each, and a list's last
// state leads back to its first: kCMYKCustomValues gathers four numbers, kCMYKCustomName reports
// them with the name, and the next colour begins. InLine drops an entry that its line leaves
// unfinished, while AcrossLines lets it run on.
std::vector<StateRules> MakeRules()
{
    // Some rows lean on the longest match: the "%E" of "%EndRastronix" also passes as a line of
    // hexadecimal data, and "%!PS" must beat kAnyCharacter, which refuses the file. In kDataUnit a
    // line break without "Lines" before it means that the count is in bytes. kAfterData takes one
    // character whatever it is, so a line break right behind the data does not yet end the line
    // being skipped.
    return {
        {kFirstLine, {{{"%!PS"}, kSkipLine}, {{kAnyCharacter}, kSame, RefuseFile}}},
        {kSkipLine, {{{kLineBreak}, kSame, EndLine}}},
        {kLineStart, LineStartRules()},
        {kKeyword, KeywordRules()},

        AcrossLines(kBoundingBox, {AtEnd(), Reals(4, kSkipLine, ReportBoundingBox)}),
        InLine(kCreator, {{{kLine}, kSkipLine, ReportCreator}}),
        InLine(kLanguageLevel, {Integers(1, kSkipLine, ReportLanguageLevel)}),
        InLine(kDocumentData, {{{kLine}, kSkipLine, ReportText<&H::OnDocumentData>}}),
        InLine(kXMP, {{{kLine}, kSkipLine, ReportText<&H::OnContainsXMP>}}),

        InLine(kDocumentFonts, {AtEnd(), {{kToken}, kSame, ReportText<&H::AddDocumentFont>}}),
        InLine(kFonts, {AtEnd(), {{kToken}, kSame, ReportFont}}),
        InLine(kProcSets, {AtEnd(), {{kToken}, kProcSetVersion, KeepProcSetName}}),
        InResourceList(kResources, {AtEnd()}),
        InResourceList(kResourceFonts, {AtEnd(kResources), {{kToken}, kSame, ReportFont}}),
        InResourceList(kResourceProcSets, {AtEnd(kResources), {{kToken}, kProcSetVersion, KeepProcSetName}}),
        InLine(kProcSetVersion, {Reals(1, kProcSetRevision)}, EndListLine),
        InLine(kProcSetRevision, {{{kInteger}, kSame, ReportProcSet}}, EndListLine),

        InLine(kProcessColors, {AtEnd(),
                                {{Word("cyan")}, kSame, Report<&H::OnProcessColor, kCyanPlateFlag>},
                                {{Word("magenta")}, kSame, Report<&H::OnProcessColor, kMagentaPlateFlag>},
                                {{Word("yellow")}, kSame, Report<&H::OnProcessColor, kYellowPlateFlag>},
                                {{Word("black")}, kSame, Report<&H::OnProcessColor, kBlackPlateFlag>}}),
        InLine(kCustomColorNames, {AtEnd(), {{kName}, kSame, ReportText<&H::AddCustomColorName>}}),
        InLine(kCMYKCustomValues, {AtEnd(), Reals(4, kCMYKCustomName), NoColorValue()}),
        InLine(kCMYKCustomName, {{{kName}, kCMYKCustomValues, ReportNumbersAndText<&H::OnCMYKCustomColor, 4>}}),
        InLine(kRGBCustomValues, {AtEnd(), Reals(3, kRGBCustomName), NoColorValue()}),
        InLine(kRGBCustomName, {{{kName}, kRGBCustomValues, ReportNumbersAndText<&H::OnRGBCustomColor, 3>}}),
        InLine(kCMYKProcessValues, {AtEnd(), Reals(4, kCMYKProcessName), NoColorValue()}),
        InLine(kCMYKProcessName, {{{kName}, kCMYKProcessValues, ReportNumbersAndText<&H::OnCMYKProcessColor, 4>}}),
        InLine(kInkName, {AtEnd(), {{kName}, kInkValue, KeepName}}),
        InLine(kInkValue, {Reals(1, kInkName, ReportDocumentInk)}),
        // The inks of a dropped entry must not be taken for the next entry's values.
        InLine(kMultiInkValues,
               {AtEnd(), Reals(7, kMultiInkName), {{"[", kSignedInteger, kSpace, kOptionalReal, "]"}}}),
        AcrossLines(kMultiInkName, {{{kToken}, kMultiInkCount, KeepName}}),
        AcrossLines(kMultiInkCount, {{{kSignedInteger}, kMultiInkIndex, BeginMultiInk}}),
        AcrossLines(kMultiInkIndex, {{{"[", kSignedInteger}, kMultiInkAmount, KeepMultiInkIndex}}),
        AcrossLines(kMultiInkAmount, {{{kOptionalReal, "]"}, kMultiInkIndex, KeepMultiInkAmount}}),

        // A plate comment that its line leaves unfinished is dropped: the next line is another plate's.
        InLine(kPlateName, {{{kToken}, kPlateLocation, KeepName}}),
        InLine(kPlateLocation, {{{"EPS", Optional("F"), kSpace, "Local", kSpace}, kPlateFile},
                                {{"EPS", Optional("F"), kSpace, "#"}, kPlateSection}}),
        InLine(kPlateFile, {{{kRest}, kSkipLine, ReportPlateFile}}),
        InLine(kPlateSection, {Integers(2, kSkipLine, ReportPlateSection)}),

        InLine(kOPI13File, {{{kLine}, kSkipLine, ReportOPI13File}}),
        InLine(kOPI13ID, {{{kLine}, kSkipLine, ReportText<&H::OnOPI13ImageID>}}),
        InLine(kOPI13Dimensions, {Integers(2, kSkipLine, ReportNumbers<&H::OnOPI13Dimensions, 2>)}),
        InLine(kOPI13CropRect, {Integers(4, kSkipLine, ReportNumbers<&H::OnOPI13CropRect, 4>)}),
        InLine(kOPI13Resolution, {Reals(2, kSkipLine, ReportNumbers<&H::OnOPI13Resolution, 2>)}),
        InLine(kOPI13ColorValues, {Reals(4, kOPI13ColorName)}),
        InLine(kOPI13ColorName, {{{kToken}, kSkipLine, ReportNumbersAndText<&H::OnOPI13Color, 4>}}),
        InLine(kOPI13Type, {Integers(2, kSkipLine, ReportNumbers<&H::OnOPI13ImageType, 2>)}),

        InLine(kOPI20File, {{{kToken}, kSkipLine, ReportText<&H::OnOPI20FileName>}}),
        InLine(kOPI20Dimensions, {Reals(2, kSkipLine, ReportNumbers<&H::OnOPI20Dimensions, 2>)}),
        InLine(kOPI20CropRect, {Reals(4, kSkipLine, ReportNumbers<&H::OnOPI20CropRect, 4>)}),
        InLine(kOPI20InksKind, {{{Word("full_color")}, kSkipLine, Report<&H::OnOPI20Inks, OPIInksKind::kFullColor, 0>},
                                {{"Registration"}, kSkipLine, Report<&H::OnOPI20Inks, OPIInksKind::kRegistration, 0>},
                                {{Word("monochrome")}, kOPI20InkCount}}),
        InLine(kOPI20InkCount, {Integers(1, kOPI20InkName, BeginOPI20Inks)}),
        InLine(kOPI20InkName, {{{kName}, kOPI20InkLevel, KeepName}}),
        InLine(kOPI20InkLevel, {Reals(1, kOPI20InkName, ReportOPI20Ink)}),

        AcrossLines(kDataCount, {{{kSignedInteger}, kDataUnit, KeepCount}}),
        {kDataUnit,
         {{{"Lines", kSpace, kLineBreak}, kDataLines, BeginDataLines}, {{kLineBreak}, kAfterData, SkipDataBytes}}},
        {kDataLines, {{{kLineBreak}, kSame, CountDataLine}}},
        {kAfterData, {{{kAnyCharacter}, kSkipLine}}},

        InLine(kImageDataValues, {Integers(7, kImageDataText)}),
        InLine(kImageDataText, {{{kLine}, kSkipLine, ReportNumbersAndText<&H::OnImageData, 7>}}),
        AcrossLines(kArchImageDataValues, {Integers(7, kArchImageDataText)}),
        AcrossLines(kArchImageDataText, {{{kRest}, kSkipLine, ReportNumbersAndText<&H::OnArchImageData, 7>}}),
        AcrossLines(kRastronixSize, {Integers(1, kRastronixData, BeginRastronixData)}),
        AcrossLines(kRastronixData,
                    {{{"%", kHexDigits}, kSame, ReportRastronixLine}, {{"%EndRastronix"}, kSkipLine, EndHeader}}),
    };
}

} // namespace dsc
