#include "host/postscript/Interpreter.h"

#include "host/graphics/InstalledFonts.h"
#include "host/graphics/PDFWalker.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fmt/format.h>
#include <optional>
#include <random>

namespace {

using namespace std::chrono_literals;

// The names are ours alone, so no name that the user chose reaches the interpreter.
constexpr std::string_view kSourceFile = "source.ps";
constexpr std::string_view kResultFile = "result.pdf";
/// Lead the report of an error and the note at the job's end; a secret of the job's own follows each.
constexpr std::string_view kErrorMark = "\nPagewell error ";
constexpr std::string_view kEndMark = "\nPagewell end ";
/// What the note at the end says when the PostScript read the clock or a device's state, and when it did not.
constexpr std::string_view kReadTheClock = "clock", kReadNoClock = "still";
/// The most characters of the offending command that the report keeps.
constexpr size_t kMostCommandLength = 80;

constexpr auto kPollInterval = 50ms;
constexpr uint64_t kMegabyte = 1 << 20;
/// The pixels to the inch of the result's writer, by which it judges what a shape covers and what a clip leaves.
constexpr int kResolution = 720;

/// In the order of their statuses, from 1.
constexpr std::array<std::string_view, kVRNVMError> kErrorNames{"configurationerror",
                                                                "dictfull",
                                                                "dictstackoverflow",
                                                                "dictstackunderflow",
                                                                "execstackoverflow",
                                                                "interrupt",
                                                                "invalidaccess",
                                                                "invalidcontext",
                                                                "invalidexit",
                                                                "invalidfileaccess",
                                                                "invalidfont",
                                                                "invalidid",
                                                                "invalidrestore",
                                                                "ioerror",
                                                                "limitcheck",
                                                                "nocurrentpoint",
                                                                "rangecheck",
                                                                "stackoverflow",
                                                                "stackunderflow",
                                                                "syntaxerror",
                                                                "timeout",
                                                                "typecheck",
                                                                "undefined",
                                                                "undefinedfilename",
                                                                "undefinedresource",
                                                                "undefinedresult",
                                                                "unmatchedmark",
                                                                "unregistered",
                                                                "VMerror"};

// A TrueType font whose glyph names say nothing (/c80, as converters write them) would leave the PDF's reader to guess
// characters from the codes, and it guesses them as Windows' codes. So when such a font is defined, each of those names
// is given the character of its glyph as the font's own cmap has it, read backwards from the glyph index (the lowest
// character where several share a glyph; a font without a Unicode cmap may have one of the Macintosh), or else U+FFFD,
// which the reader takes for no character: such a glyph stays an outline and is never read as another letter. A name of
// the form uniXXXX or uXXXX(XX) gives its own character. The table goes into the font's GlyphNames2Unicode, from which
// the PDF's ToUnicode is written; where the font brings a table of its own, that table's entries hold. A font that
// cannot be read so is defined as it is.
constexpr std::string_view kTrueTypeCharactersProgram = R"(
userdict /.ttcharacters 40 dict dup begin
  /fail { /.ttcharacters cvx /undefinedresult signalerror } bind def
  % offset -> the byte of the program there; an odd string's last byte is padding
  /at {
    dup first ge 1 index limit lt and not {
      /first 0 def
      sfnts { dup length dup 2 mod sub /size exch def
        1 index first sub size lt { /bytes exch def exit } if pop /first first size add def } forall
      /limit first size add def
      dup limit ge { fail } if
    } if
    first sub bytes exch get
  } bind def
  /u16 { dup at 8 bitshift exch 1 add at or } bind def
  /u32 { dup u16 16 bitshift exch 2 add u16 or } bind def
  /least { 2 copy gt { exch } if pop } bind def
  % string -> number true, or false: what the string writes in hexadecimal digits
  /digits {
    dup length 3 add string dup 0 (16#) putinterval dup 3 4 -1 roll putinterval
    { cvi } stopped { pop false } { true } ifelse
  } bind def
  % name -> character true, or false
  /hexname {
    dup length string cvs /text exch def
    text length 7 eq { text 0 3 getinterval (uni) eq } { false } ifelse { text 3 4 getinterval digits } {
      text length 5 ge text length 7 le and { text 0 1 getinterval (u) eq } { false } ifelse
      { text 1 text length 1 sub getinterval digits } { false } ifelse
    } ifelse
  } bind def
  % -> the offset of the cmap's Unicode subtable of format 4 or, better, 12; its format in bestformat. Without one, a
  % Macintosh subtable of format 0, 4 or 6, whose codes are of the Roman character set, and roman is true.
  /subtable {
    0 0 1 4 u16 1 sub { 16 mul 12 add dup u32 16#636d6170 eq { 8 add u32 exch pop exit } { pop } ifelse } for
    dup 0 eq { fail } if /cmap exch def
    /best null def /bestformat 0 def /mac null def /roman false def
    0 1 cmap 2 add u16 1 sub { 8 mul cmap add 4 add
      dup u16 /platform exch def dup 2 add u16 /encoding exch def 4 add u32 cmap add
      dup u16 /format exch def
      platform 1 eq encoding 0 eq and format 0 eq format 4 eq or format 6 eq or and mac null eq and
      { dup /mac exch def /macformat format def } if
      platform 0 eq platform 3 eq encoding 1 eq encoding 10 eq or and or
      format 4 eq format 12 eq or and format bestformat gt and
      { /best exch def /bestformat format def } { pop } ifelse
    } for
    best null eq mac null ne and { /best mac def /bestformat macformat def /roman true def } if
    best null eq { fail } if best
  } bind def
  % The characters of the Roman character set's codes 128 and up.
  /macroman <
    00c400c500c700c900d100d600dc00e100e000e200e400e300e500e700e900e800ea00eb00ed00ec00ee00ef00f100f3
    00f200f400f600f500fa00f900fb00fc202000b000a200a300a7202200b600df00ae00a9212200b400a8226000c600d8
    221e00b12264226500a500b522022211220f03c0222b00aa00ba03a900e600f800bf00a100ac221a01922248220600ab
    00bb202600a000c000c300d50152015320132014201c201d2018201900f725ca00ff0178204420ac2039203afb01fb02
    202100b7201a201e203000c200ca00c100cb00c800cd00ce00cf00cc00d300d4f8ff00d200da00db00d9013102c602dc
    00af02d802d902da00b802dd02db02c7
  > def
  % glyph character -> ; the characters come in rising order, so the first one of a glyph is its lowest
  /found {
    roman { dup 128 ge { 128 sub 2 mul dup macroman exch get 8 bitshift exch 1 add macroman exch get or } if } if
    wanted 2 index known characters 3 index known not and { characters 3 1 roll put } { pop pop } ifelse
  } bind def
  % offset -> ; each of the 256 codes has a byte for its glyph
  /format0 {
    /table exch def
    0 1 255 { /code exch def table 6 add code add at dup 0 ne { code found } { pop } ifelse } for
  } bind def
  % offset -> ; a run of codes from the first, each with two bytes for its glyph
  /format6 {
    /table exch def /firstcode table 6 add u16 def
    0 1 table 8 add u16 1 sub { /i exch def
      table 10 add i 2 mul add u16 dup 0 ne { i firstcode add found } { pop } ifelse } for
  } bind def
  % offset -> ; a table of overlapping segments is read only as far as all the codes of 16 bits
  /format4 {
    /table exch def /segments table 6 add u16 2 idiv def
    0 1 segments 1 sub { 2 mul /i exch def
      /endcode table 14 add i add u16 def
      /startcode table 16 add segments 2 mul add i add u16 def
      /delta table 16 add segments 4 mul add i add u16 def
      /rangeplace table 16 add segments 6 mul add i add def
      /range rangeplace u16 def
      startcode 1 endcode 16#fffe least { /code exch def
        /count count 1 add def count 16#10000 gt { fail } if
        range 0 eq { code delta add } {
          rangeplace range add code startcode sub 2 mul add u16 dup 0 ne { delta add } if } ifelse
        16#ffff and dup 0 ne { code found } { pop } ifelse
      } for
    } for
  } bind def
  % offset -> ; a group maps its characters to glyphs in order, so a group of fewer characters than there are wanted
  % glyphs is read character by character, and a larger one by looking for each wanted glyph; groups that overlap
  % are read only as far as twice as many characters as there are
  /format12 {
    /table exch def /groups table 12 add u32 def
    0 1 groups 1 sub { 12 mul table add 16 add /group exch def
      /startcode group u32 def /endcode group 4 add u32 def /startglyph group 8 add u32 def
      /count count endcode startcode sub 1 add wanted length least dup 0 lt { pop 0 } if add def
      count 16#220000 gt { fail } if
      endcode startcode sub wanted length lt {
        startcode 1 endcode { dup startcode sub startglyph add exch found } for
      } {
        wanted { pop dup startglyph ge 1 index startglyph sub endcode startcode sub le and
          { dup startglyph sub startcode add found } { pop } ifelse } forall
      } ifelse
    } for
  } bind def
  % font ->
  /teach {
    /font exch def
    /sfnts font /sfnts get def /first 0 def /limit 0 def /count 0 def
    /decoding /Unicode /Decoding findresource def
    /map 64 dict def
    /blind 64 dict def
    font /CharStrings get {
      1 index /.notdef eq 2 index decoding exch known or { pop pop } {
        1 index hexname { exch pop map 3 1 roll put } { blind 3 1 roll put } ifelse } ifelse
    } forall
    map length blind length add 0 eq { stop } if
    /wanted blind length dict def
    blind { exch pop wanted exch true put } forall
    /characters wanted length dict def
    wanted length 0 gt { {
      subtable bestformat 0 eq { format0 } { bestformat 6 eq { format6 } {
        bestformat 4 eq { format4 } { format12 } ifelse } ifelse } ifelse
    } stopped pop } if
    blind { /glyph exch def /name exch def
      map name characters glyph known { characters glyph get } { 16#fffd } ifelse put } forall
    font gcheck setglobal
    font /FontInfo 2 copy known { get } { pop pop 0 dict } ifelse dup length 1 add dict copy
    dup /GlyphNames2Unicode 2 copy known { get { map 3 1 roll put } forall } { pop pop } ifelse
    dup /GlyphNames2Unicode map dup length dict copy put
    font exch /FontInfo exch put
  } bind def
end readonly put
% font -> font, taught
userdict /.ttlearn {
  dup type /dicttype eq { dup /FontType 2 copy known { get 42 eq } { pop pop false } ifelse 1 index /sfnts known and {
    currentglobal countdictstack mark 3 index
    { false setglobal //.ttcharacters begin 40 dict begin teach end end } stopped
    cleartomark countdictstack exch sub { end } repeat setglobal } if } if
} bind executeonly put
userdict /definefont { //.ttlearn exec //definefont exec } bind executeonly put
% The Font category defines its fonts without the name definefont.
userdict /defineresource { dup /Font eq { exch //.ttlearn exec exch } if //defineresource exec } bind executeonly put
userdict /.ttlearn undef
)";

// The origin is moved by the page's Install procedure, which outlasts `initgraphics`, and the `save` keeps
// `grestoreall` from going back before it. The operators that would replace or clear the page, or steer the PDF, do
// nothing, as in any program that embeds a graphic. A comment that ends the source finds it closed.
// The PDF's reader passes over transfer functions, so the interpreter applies them; but only once one changes
// something, because it then rounds every colour to 8 bits.
// What reads the clock, or the state of a device such as its free space, notes that in a dictionary that only the
// job's execute-only procedures reach, in global memory that no `restore` takes back; the note at the end tells it,
// and a job that ends otherwise is as little to be trusted. No procedure that the PostScript can read holds
// `systemdict` or one of those operators, of the job's or of the interpreter's own.
constexpr std::string_view kJobProgram = R"(
<< /PageSize [{width} {height}] /HWResolution [{resolution} {resolution}]
   /Install {{ 1 {unit} div dup scale {x} neg {y} neg translate }} bind >> setpagedevice
<< /NeverEmbed [] >> setdistillerparams
true setglobal
userdict /.clock 1 dict put
globaldict /.source ({source}) (r) file put
% The record of the stacks that an error leaves, where the PostScript had the interpreter keep one, may have handed it
% `systemdict` itself.
globaldict /.finish {{ showpage flush ({endMark}) print //.clock /read known
  //systemdict /$error get dup /recordstacks get exch /dstack known or or {{ ({readTheClock}) }} {{ ({readNoClock}) }}
  ifelse print (\n) print flush //systemdict /quit get exec }} bind executeonly put
% file -> where it has been read to; the PostScript may read the procedure below, so this one holds `status`
globaldict /.position {{ dup type /filetype eq {{ dup status {{ fileposition }} {{ pop {size} }} ifelse }} if }}
  bind executeonly put
{{ pop dup //globaldict /.source get eq
  {{ //globaldict /.position get exec
    20 string cvs cvn mark exch /BMC pdfmark mark /EMC pdfmark }} {{ pop }} ifelse }} bind
false setglobal
<< /ProcessComment 2 index /ProcessDSCComment 1 index >> setuserparams pop
[/erasepage /copypage /letter /lettersmall /note /legal /ledger /tabloid /11x17 /a3 /a4 /a4small /a5 /b5]
{{ userdict exch {{}} put }} forall
[/setpagedevice /setdistillerparams] {{ userdict exch {{ pop }} bind put }} forall
[/settransfer /setcolortransfer]
{{ userdict exch [ 1 index load {{
    [ currentcolortransfer ] {{ 0 0.25 1 {{ dup 2 index exec sub abs 0.01 gt
      {{ << /TransferFunctionInfo /Apply >> //systemdict /setdistillerparams get exec }} if }} for pop }} forall
  }} bind /exec load ] cvx executeonly put }} forall
userdict /realtime {{ //.clock /read true put //realtime }} bind executeonly put
userdict /usertime {{ //.clock /read true put //usertime }} bind executeonly put
userdict /currentdevparams {{ //.clock /read true put //currentdevparams }} bind executeonly put
% A file's times are the clock's when it was written.
userdict /status {{ dup type /stringtype eq {{ //.clock /read true put }} if //status }} bind executeonly put
% The writer finds the area of a clip by its own pixels, and may find that of subpaths thinner than a pixel empty, such as
% lines of no height along their edges, and leave out all that is drawn under it; a device paints every pixel that such a
% subpath touches.
% Each subpath of a clip that lies less than a pixel from one line is written as a strip one pixel wide along its
% middle, which our drawing takes back to the line. Strips all turn the same way, so a clip of nothing but them takes
% in all of them, whatever its rule, as a device does. The current path stays as it was, unless it is too long to
% keep. The points come in device space, as [x0 y0 x1 y1 ...].
userdict /.farthest {{ 3 dict begin /fy exch def /fx exch def /p exch def 0 -1 0 2 p length 2 sub
  {{ dup p exch get fx sub dup mul 1 index 1 add p exch get fy sub dup mul add
    dup 3 index gt {{ 4 2 roll }} if pop pop }} for pop end }} bind executeonly put
% points -> ax ay bx by true, the ends of the line along its middle, or false
userdict /.lineof {{ 16 dict begin /p exch def
  /i p p 0 get p 1 get //.farthest exec def /j p p i get p i 1 add get //.farthest exec def
  /ax p i get def /ay p i 1 add get def /dx p j get ax sub def /dy p j 1 add get ay sub def
  /l dx dup mul dy dup mul add sqrt def /lo 0 def /hi 0 def
  0 2 p length 2 sub {{ dup p exch get ax sub dy mul exch 1 add p exch get ay sub dx mul sub
    l 1 lt {{ 1 }} {{ l }} ifelse div dup lo lt {{ /lo 1 index def }} if dup hi gt {{ /hi 1 index def }} if pop }} for
  hi lo sub 1 lt dup {{ l 0 gt {{ lo hi add 2 div l 1 lt {{ 1 }} {{ l }} ifelse mul l dup mul div }} {{ 0 }} ifelse
    /m exch def
    ax dy m mul add ay dx m mul sub 1 index dx add 1 index dy add 5 -1 roll }} if end }} bind executeonly put
% ax ay bx by -> -, a strip that turns left of the direction from a to b
userdict /.strip {{ 8 dict begin /by exch def /bx exch def /ay exch def /ax exch def
  /dx bx ax sub def /dy by ay sub def /l dx dup mul dy dup mul add sqrt def
  l 0 eq {{ /dx 1 def /dy 0 def /l 1 def }} if /nx dy neg l div 2 div def /ny dx l div 2 div def
  ax nx sub ay ny sub itransform moveto bx nx sub by ny sub itransform lineto
  bx nx add by ny add itransform lineto ax nx add ay ny add itransform lineto closepath end }} bind executeonly put
% evenodd -> -
userdict /.clipthin {{ gsave mark {{ flattenpath [ [ {{ transform ] dup dup length 2 sub 2 getinterval aload pop
      3 -1 roll dup length 2 sub 0 exch getinterval 3 1 roll [ 3 1 roll }} {{ transform }} {{ 6 {{ pop }} repeat }} {{}}
    pathforall ] ] }} stopped grestore
  {{ cleartomark {{ //eoclip }} {{ //clip }} ifelse }}
  {{ exch pop 0 0 2 index {{ dup length 4 ge {{ //.lineof exec {{ pop pop pop pop exch 1 add exch }} if 1 add }}
      {{ pop }} ifelse }} forall
    1 index 0 eq {{ pop pop pop {{ //eoclip }} {{ //clip }} ifelse }} {{
      eq {{ exch pop false exch }} if mark false {{ upath }} stopped {{ cleartomark null }} {{ exch pop }} ifelse
      3 1 roll newpath
      {{ dup length 4 ge {{ dup //.lineof exec {{ 5 -1 roll pop //.strip exec }} {{
          dup 0 get 1 index 1 get itransform moveto 2 2 2 index length 2 sub
          {{ 1 index 1 index get 2 index 2 index 1 add get itransform lineto pop }} for pop closepath }} ifelse }}
        {{ pop }} ifelse }} forall
      {{ //eoclip }} {{ //clip }} ifelse dup null eq {{ pop }} {{ newpath uappend }} ifelse }} ifelse }} ifelse }}
  bind executeonly put
userdict /clip {{ false //.clipthin exec }} bind executeonly put
userdict /eoclip {{ true //.clipthin exec }} bind executeonly put
% The PostScript may reach those operators through `systemdict` itself, so what names it or hands it out gives a copy
% that holds the watched ones, what teaches fonts their characters and the clips that keep thin subpaths, in their
% place. Those that hand it out are wrapped first, while `//systemdict` is still the dictionary itself.
userdict /.systemvar {{ //userdict /systemdict get exch get }} bind executeonly put
userdict /where {{ //where {{ dup //systemdict eq {{ pop //userdict /systemdict get }} if true }} {{ false }} ifelse }}
  bind executeonly put
% array -> array: a copy of the dictionary stack, with the copy of `systemdict` in its place
userdict /.ownstack {{ dup length 0 gt {{ dup 0 get //systemdict eq 1 index wcheck and
  {{ dup 0 //userdict /systemdict get put }} if }} if }} bind executeonly put
userdict /dictstack {{ //dictstack //.ownstack exec }} bind executeonly put
% An error's record of the stacks would hold it too: none is kept, and where the PostScript asks for one again, what it
% catches has the copy in the record.
$error /recordstacks false put
userdict /stopped {{ //stopped dup {{ //$error /dstack 2 copy known {{ get //.ownstack exec pop }} {{ pop pop }} ifelse }}
  if }} bind executeonly put
% So would a procedure of the system's that the PostScript reads, where one holds `systemdict` or a watched operator,
% at any depth: each such one is run through one that cannot be read.
userdict /.watched [ [/realtime /usertime /currentdevparams /status] {{ systemdict exch get }} forall ] put
% object depth -> whether it is, or holds, one of those
userdict /.holds {{ exch dup type /dicttype eq {{ //systemdict eq exch pop }} {{
  dup type dup /arraytype eq exch /packedarraytype eq or {{
    dup rcheck 2 index 8 lt and {{ false exch {{ 2 index 1 add //userdict /.holds get exec or }} forall exch pop }}
    {{ pop pop false }} ifelse }} {{ dup type /operatortype eq
    {{ false //userdict /.watched get {{ 2 index eq or }} forall exch pop exch pop }} {{ pop pop false }} ifelse }}
  ifelse }} ifelse }} bind put
% dictionary -> the names of its procedures that hold one of those
userdict /.heldin {{ [ exch {{ 1 index /systemdict ne 1 index xcheck and 1 index type dup /arraytype eq
  exch /packedarraytype eq or and {{ dup 0 //userdict /.holds get exec {{ pop }} {{ pop pop }} ifelse }} {{ pop pop }}
  ifelse }} forall ] }} bind put
% from to names -> ; each named procedure of `from` put in `to` behind one that runs it
userdict /.wrap {{ {{ 2 index 1 index get [ exch /exec load ] cvx executeonly 2 index 3 1 roll put }} forall pop pop }}
  bind put
userdict /.held systemdict //userdict /.heldin get exec put
systemdict userdict //userdict /.held get //userdict /.wrap get exec
% A procedure of the status dictionary holds `systemdict` too, and is changed in place.
currentglobal statusdict gcheck setglobal
statusdict dup dup //userdict /.heldin get exec //userdict /.wrap get exec
setglobal
userdict /systemdict systemdict dup length dict copy
  [/realtime /usertime /currentdevparams /status /.systemvar /where /dictstack /stopped /definefont /defineresource
   /clip /eoclip userdict /.held get aload pop]
  {{ 1 index exch dup userdict exch get put }} forall dup /systemdict 1 index put readonly put
[/.clock /.ownstack /.watched /.holds /.heldin /.wrap /.held] {{ userdict exch undef }} forall
userdict /pdfmark /cleartomark load put
userdict /showpage {showpage} put
userdict /quit //.finish put
% The report of an error leads with the job's secret mark, so the PostScript cannot forge it by printing: the procedure
% that holds the mark is execute-only, which keeps it from the PostScript's `execstack`.
{{ save pop //globaldict /.source get cvx stopped
  {{ //$error /newerror get {{ ({errorMark}) print
    //$error /errorname get 256 string {{ cvs }} stopped {{ pop pop () }} if print ( ) print
    //$error /command get 256 string {{ cvs }} stopped {{ pop pop () }} if print (\n) print flush }} if }} if
  //.finish exec
}} bind executeonly exec
)";

// The PDF keeps every colour as it was given, so the colour management that a CMYK colour would start up (more than
// 100 ms, most of a small job) is left out.
std::vector<std::string> CommandLine()
{
    return {"gs",
            "-q",
            "-dSAFER",
            "-dBATCH",
            "-dNOPAUSE",
            "-dNOEPS",
            fmt::format("--permit-file-read={}", kSourceFile),
            "-sDEVICE=pdfwrite",
            fmt::format("-sOutputFile={}", kResultFile),
            "-dCompatibilityLevel=1.7",
            "-sColorConversionStrategy=LeaveColorUnchanged",
            "-dPreserveOverprintSettings=true",
            "-dAutoRotatePages=/None",
            "-dParseDSCComments=false",
            "-dOmitXMP",
            "-dMaxInlineImageSize=0",
            "-dCompressPages=false",
            "-dCompressStreams=false",
            "-dCompressFonts=false",
            "-dAutoFilterColorImages=false",
            "-dAutoFilterGrayImages=false",
            "-dEncodeColorImages=false",
            "-dEncodeGrayImages=false",
            "-dEncodeMonoImages=false",
            "-dDownsampleColorImages=false",
            "-dDownsampleGrayImages=false",
            "-dDownsampleMonoImages=false",
            "-dUseFastColor",
            "-_"};
}

std::string DefaultFontProgram(const std::string& name)
{
    if (name.empty())
        return {};
    std::string digits;
    for (const unsigned char character : name)
        digits += fmt::format("{:02x}", character);
    return fmt::format("globaldict /defaultfontname <{}> cvn put\n", digits);
}

/// The secrets that lead what the job reports.
struct JobMarks {
    std::string_view error;
    std::string_view end;
};

std::string JobProgram(const InterpreterJob& job, const JobMarks& marks)
{
    const float unit = job.PageUnit();
    const float width = std::max((job.page.x1 - job.page.x0) / unit, 1.F);
    const float height = std::max((job.page.y1 - job.page.y0) / unit, 1.F);
    return DefaultFontProgram(job.defaultFont) + std::string(kTrueTypeCharactersProgram) +
           fmt::format(kJobProgram, fmt::arg("width", width), fmt::arg("height", height), fmt::arg("unit", unit),
                       fmt::arg("resolution", kResolution), fmt::arg("x", job.page.x0), fmt::arg("y", job.page.y0),
                       fmt::arg("source", kSourceFile), fmt::arg("size", job.postScript.size()),
                       fmt::arg("errorMark", marks.error), fmt::arg("endMark", marks.end),
                       fmt::arg("readTheClock", kReadTheClock), fmt::arg("readNoClock", kReadNoClock),
                       fmt::arg("showpage", job.encapsulated ? "{}" : "//.finish"));
}

std::chrono::milliseconds BaseTimeLimit()
{
    return ChildProcess::TimeLimit("PAGEWELL_INTERPRETER_SECONDS", 20s);
}

/// A mark that only this job knows.
std::string SecretMark(std::string_view lead)
{
    std::random_device random;
    std::string mark(lead);
    for (int part = 0; part < 4; ++part)
        mark += fmt::format("{:08x}", random());
    return mark + ": ";
}

/// Printable ASCII alone, at most `length` characters of it and an ellipsis where it is cut.
std::string Printable(std::string_view text, size_t length)
{
    std::string printable;
    for (const char character : text.substr(0, length))
        printable += character >= ' ' && character <= '~' ? character : '?';
    return text.size() > length ? printable + "..." : printable;
}

/// The report after the mark is the error's name, a space and the offending command, on one line.
std::optional<Interpretation> ReportedError(std::string_view output, std::string_view errorMark)
{
    const size_t mark = output.rfind(errorMark);
    if (mark == std::string_view::npos)
        return std::nullopt;
    std::string_view report = output.substr(mark + errorMark.size());
    report = report.substr(0, report.find('\n'));
    const size_t space = std::min(report.find(' '), report.size());
    const std::string_view name = report.substr(0, space);
    const std::string_view command = report.substr(std::min(space + 1, report.size()));

    const auto known = std::find(kErrorNames.begin(), kErrorNames.end(), name);
    Interpretation error{.status = known == kErrorNames.end() ? kVRNCannotParse
                                                              : static_cast<VRNStatus>(known - kErrorNames.begin() + 1),
                         .errorReport = Printable(name, kMostCommandLength)};
    if (!command.empty())
        error.errorReport += ": " + Printable(command, kMostCommandLength);
    return error;
}

Interpretation ResultOf(const ChildProcess::Exit& exit, std::string_view output, const JobMarks& marks)
{
    if (exit.signal == SIGXCPU)
        return {.status = kVRNTimeOut};
    if (exit.signal == SIGXFSZ)
        return {.status = kVRNLimitCheck};
    // The note ends the output of a job that ran to its own end.
    const size_t end = output.rfind(marks.end);
    const bool lasting =
        end != std::string_view::npos && output.substr(end + marks.end.size()).starts_with(kReadNoClock);
    if (auto error = ReportedError(output, marks.error)) {
        error->lasting = lasting;
        return std::move(*error);
    }
    if (exit.status == 0 && exit.signal == 0)
        return {.status = kVRNSuccess, .lasting = lasting};
    // With its memory used up the interpreter may not get as far as our report.
    return {.status = output.find("VMerror") != std::string_view::npos ? kVRNVMError : kVRNCannotParse};
}

/// Where the text names an error of the language as a word, the first such; nothing otherwise.
std::optional<std::pair<VRNStatus, size_t>> NamedError(std::string_view text)
{
    const auto isNamePart = [&](size_t at) {
        return at < text.size() && std::isalnum(static_cast<unsigned char>(text[at]));
    };
    for (size_t at = 0; at < text.size(); ++at) {
        if (at > 0 && isNamePart(at - 1))
            continue;
        for (size_t index = 0; index < kErrorNames.size(); ++index) {
            const std::string_view name = kErrorNames[index];
            if (text.substr(at).starts_with(name) && !isNamePart(at + name.size()))
                return std::pair(static_cast<VRNStatus>(index + 1), at);
        }
    }
    return std::nullopt;
}

/// What the error stream says decides too: the interpreter ends with 0 when it could not finish its PDF, and says so
/// only there ("ioerror (-12) on closing pdfwrite device"). Words that report a failure fail the run, in the words
/// of its first line that names an error of the language, or else of its first line that fails; others warn, and the
/// result is not kept. An interpreter that ended otherwise without our report of an error, as when the folder filled
/// while it wrote a page, is told in the words of the error that the stream names, where it names one.
void NoteErrorStream(Interpretation& result, std::string_view errors)
{
    constexpr std::string_view kSpace = " \t\r\n";
    if (errors.find_first_not_of(kSpace) == std::string_view::npos)
        return;
    result.lasting = false;
    const bool unexplained = result.status == kVRNCannotParse && result.errorReport.empty();
    if (!(result.status == kVRNSuccess || unexplained) || !ReportsFailure(errors))
        return;
    std::optional<std::string_view> failing;
    std::optional<std::pair<VRNStatus, size_t>> named;
    for (std::string_view rest = errors; !rest.empty() && !named;) {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(std::min(line.size() + 1, rest.size()));
        if (!ReportsFailure(line))
            continue;
        failing = failing.value_or(line);
        if ((named = NamedError(line)))
            failing = line;
    }
    if (!failing || (!named && unexplained))
        return;
    std::string_view words =
        failing->substr(named ? named->second : std::min(failing->find_first_not_of(kSpace), failing->size()));
    while (!words.empty() && (words.ends_with('.') || kSpace.find(words.back()) != std::string_view::npos))
        words.remove_suffix(1);
    result.status = named ? named->first : kVRNCannotParse;
    result.errorReport = Printable(words, kMostCommandLength);
}

/// A run ended well only by every sign that it gives: besides its status, a silent error stream and a PDF that reads
/// in full. Otherwise it failed as when the interpreter reports an error, and a PDF cut short is not drawn.
Interpretation Confirmed(Interpretation result, std::string_view errors)
{
    NoteErrorStream(result, errors);
    if (result.pdf.empty() ? result.status == kVRNSuccess : !IsWholePDF(result.pdf)) {
        result.pdf.clear();
        result.status = result.status == kVRNSuccess ? kVRNIOError : result.status;
        result.lasting = false;
    }
    return result;
}

/// Asks the interpreter where it looks for files of its own accord: the folders of its search path, one to a line, and
/// then the folder of its resources.
std::optional<std::string> AskSearchedFolders(const std::vector<std::string>& arguments,
                                              const std::vector<std::string>& environment)
{
    const ChildProcess::Deadline deadline = ChildProcess::Clock::now() + BaseTimeLimit();
    const std::unique_ptr<ChildProcess> child =
        ChildProcess::Start({.arguments = arguments, .environment = environment});
    const ChildProcess::Limits limits{.cpuSeconds = static_cast<uint64_t>(BaseTimeLimit() / 1s) + 1,
                                      .memoryBytes = 1024 * kMegabyte,
                                      .fileBytes = kMegabyte};
    if (!child || !child->SetLimits(limits))
        return std::nullopt;
    child->CloseInput();
    std::string answer;
    ChildProcess::ReadResult read = ChildProcess::ReadResult::kData;
    while (read == ChildProcess::ReadResult::kData && answer.size() <= kMegabyte)
        read = child->Read(answer, deadline);
    const std::optional<ChildProcess::Exit> exit =
        read == ChildProcess::ReadResult::kEnd ? child->Wait(deadline) : std::nullopt;
    if (!exit || exit->status != 0 || exit->signal != 0 || answer.empty())
        return std::nullopt;
    return answer;
}

/// How the interpreter is asked where it looks for files of its own accord, and the key of the answer.
struct SearchPathQuestion {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    ResultKey::Digest digest;
};

const SearchPathQuestion& TheSearchPathQuestion()
{
    static const SearchPathQuestion question = [] {
        SearchPathQuestion made{
            .arguments = {CommandLine().front(), "-q", "-dSAFER", "-dNODISPLAY", "-dNOPAUSE", "-dBATCH", "-c",
                          R"(LIBPATH { print (\n) print } forall currentsystemparams /GenericResourceDir get print )"
                          R"((\n) print flush)"},
            .environment = ChildProcess::InheritFontSettings(),
            .digest = {}};
        ResultKey key("interpreter search path 1");
        key.AddProgram(made.arguments.front());
        for (const std::vector<std::string>* words : {&made.arguments, &made.environment}) {
            key.Add(int64_t(words->size()));
            for (const std::string& word : *words)
                key.Add(word);
        }
        made.digest = key.Finish();
        return made;
    }();
    return question;
}

/// Whether the key of what is the same for every job has been made in this run.
std::atomic<bool> gInterpreterKeyMade = false;

/// The folders where the interpreter looks for fonts and other files by itself, which no setting of ours names. Asking
/// starts the interpreter, so the answer is kept with the results, for the program and what it is given.
std::optional<std::vector<std::string>> SearchedFolders()
{
    const auto& [arguments, environment, digest] = TheSearchPathQuestion();
    ResultCache* disk = ResultCache::Shared();
    std::optional<std::string> answer = disk ? disk->Find(digest) : std::nullopt;
    if (!answer) {
        answer = AskSearchedFolders(arguments, environment);
        if (answer && disk)
            disk->Store(digest, *answer);
    }
    if (!answer)
        return std::nullopt;
    std::vector<std::string> folders;
    for (size_t start = 0; start < answer->size();) {
        const size_t end = std::min(answer->find('\n', start), answer->size());
        const std::string folder = answer->substr(start, end - start);
        // A folder named relative to the interpreter's own folder, which is each job's, holds no font of the user's.
        if (folder.starts_with('/') && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
        start = end + 1;
    }
    return folders;
}

} // namespace

ResultKey::Digest KeyOf(const InterpreterJob& job)
{
    // What is the same for every job of the process is looked at once.
    static const ResultKey::Digest interpreter = [] {
        ResultKey key("interpreter 2");
        key.AddProgram(CommandLine().front());
        // Its settings, and the resources and font maps that a new version or another installed font brings.
        key.AddFiles("/etc/ghostscript");
        for (const char* resources : {"/usr/share/ghostscript", "/var/lib/ghostscript"})
            key.AddFiles(resources);
        // Unless the interpreter tells where it looks, its results could have come from other fonts than those that
        // are there later, and serve no other run.
        const std::optional<std::vector<std::string>> searched = SearchedFolders();
        for (const std::string& folder : searched.value_or(std::vector<std::string>()))
            key.AddFiles(folder);
        if (!searched)
            key.Add(int64_t(std::random_device()()) << 32 | std::random_device()());
        AddInstalledFonts(key);
        for (const std::string& argument : CommandLine())
            key.Add(argument);
        gInterpreterKeyMade = true;
        return key.Finish();
    }();
    // The marks are each interpreter's own secrets, and change nothing that the job draws or reports.
    return ResultKey("interpretation 3").Add(interpreter).Add(JobProgram(job, {})).Add(job.postScript).Finish();
}

bool KeyOfAsksTheInterpreter()
{
    if (gInterpreterKeyMade)
        return false;
    const ResultCache* disk = ResultCache::Shared();
    return !disk || !disk->Find(TheSearchPathQuestion().digest);
}

float InterpreterJob::PixelSize() const
{
    return PageUnit() * 72 / kResolution;
}

float InterpreterJob::PageUnit() const
{
    constexpr float kLargestPage = 500000;
    return std::max({(page.x1 - page.x0) / kLargestPage, (page.y1 - page.y0) / kLargestPage, 1.F});
}

Interpreter::Interpreter() : fErrorMark(SecretMark(kErrorMark)), fEndMark(SecretMark(kEndMark))
{
    if (!fFolder.Exists())
        return;
    // The interpreter may use its temporary folder freely, so that is the job's own.
    auto environment = ChildProcess::InheritFontSettings();
    environment.push_back("TMPDIR=" + fFolder.Path());
    fProcess = ChildProcess::Start(
        {.arguments = CommandLine(), .folder = fFolder.Path(), .environment = environment, .keepErrors = true});
}

Interpretation Interpreter::Run(const InterpreterJob& job, const std::function<VRNStatus()>& poll) &&
{
    const uint64_t size = job.postScript.size();
    const auto time = BaseTimeLimit() + std::chrono::seconds(2 * size / kMegabyte);
    const ChildProcess::Deadline deadline = ChildProcess::Clock::now() + time;
    const ChildProcess::Limits limits{.cpuSeconds = static_cast<uint64_t>(time / 1s) + 1,
                                      .memoryBytes = 1024 * kMegabyte + 8 * size,
                                      .fileBytes = 1024 * kMegabyte + 4 * size};
    if (!fProcess || !fProcess->SetLimits(limits))
        return {.status = kVRNConfigurationError};
    if (!fFolder.Write(kSourceFile, job.postScript) ||
        !fProcess->Write(JobProgram(job, {fErrorMark, fEndMark}), deadline))
        return {.status = kVRNIOError};
    fProcess->CloseInput();

    Interpretation result = AwaitEnd(deadline, poll);
    const std::optional<ChildProcess::Exit> exit = fProcess->Wait(ChildProcess::Clock::now());
    if (!exit)
        return result;
    if (exit->status == 0 && exit->signal == 0)
        result.pdf = fFolder.Read(kResultFile).value_or("");
    return Confirmed(std::move(result), fProcess->TakeErrors());
}

bool Interpreter::IsWaiting()
{
    return fProcess && !fProcess->Wait(ChildProcess::Clock::now());
}

WaitingInterpreters& WaitingInterpreters::Instance()
{
    static WaitingInterpreters interpreters;
    return interpreters;
}

std::unique_ptr<Interpreter> WaitingInterpreters::Take()
{
    // Enough to keep up with jobs that each take a small part of the start-up time.
    constexpr size_t kMostWaiting = 8;
    const std::lock_guard lock(fMutex);
    std::unique_ptr<Interpreter> taken;
    while (!taken && !fWaiting.empty()) {
        taken = std::move(fWaiting.front());
        fWaiting.pop_front();
        if (!taken->IsWaiting())
            taken.reset();
    }
    fTaken = std::min(fTaken + 1, kMostWaiting);
    const size_t wanted = fExpectsMany || fTaken > 1 ? fTaken : 0;
    while (fWaiting.size() < wanted)
        fWaiting.push_back(std::make_unique<Interpreter>());
    return taken ? std::move(taken) : std::make_unique<Interpreter>();
}

void WaitingInterpreters::ExpectManyJobs()
{
    const std::lock_guard lock(fMutex);
    fExpectsMany = true;
}

Interpretation Interpreter::AwaitEnd(ChildProcess::Deadline deadline, const std::function<VRNStatus()>& poll)
{
    // A job may print without end; only the last of it can hold our report.
    constexpr size_t kKeptOutput = 4096;
    std::string output;
    for (auto now = ChildProcess::Clock::now(); now < deadline; now = ChildProcess::Clock::now()) {
        const ChildProcess::Deadline pause = std::min(deadline, now + kPollInterval);
        output.erase(0, output.size() - std::min(output.size(), kKeptOutput));
        if (fProcess->Read(output, pause) == ChildProcess::ReadResult::kEnd) {
            if (const auto exit = fProcess->Wait(pause))
                return ResultOf(*exit, output, {fErrorMark, fEndMark});
        }
        if (const VRNStatus status = poll(); status != kVRNSuccess)
            return {.status = status};
    }
    return {.status = kVRNTimeOut};
}
