/*
 * Builds the PostScript that goes ahead of a replacement, so that its drawing comes out either in
 * colour or as the gray share of one plate. SetText puts a set together in a fixed order: an empty
 * dictionary for the set, the shared helpers, the set's own definitions, and a `begin` that leaves
 * the set open for what follows. The definitions close the helper dictionary with their last
 * `end`. PlateSetupText adds the calls that tell the plate set which ink it stands for; until they
 * have run, the replaced painting and colour operators are not in its dictionary.
 */
#include "opiengine/OpiProcSets.h"

#include "opiengine/OpiPlateHeader.h"

namespace {

/// A spot plate that nothing prints on.
constexpr std::string_view kOpiKnockoutPlate = "OPIENG DCS Knockout";

// Helpers live in a dictionary that is open only while a set is being defined, and are bound in with "//": nothing
// that an included file defines can get in their way. `bind` finds the real operators there too.
constexpr std::string_view kHelpers = R"ps(40 dict begin
[/setgray /setrgbcolor /sethsbcolor /setcmykcolor /currentrgbcolor /setcolorspace /setcolor /currentcolor
 /currentcolorspace /currentoverprint /image /rectclip /gsave /grestore] {systemdict 1 index get def} forall
% w h bits matrix source decode -> dict
/imagedict {
  8 dict begin
  /Decode exch def /DataSource exch def /ImageMatrix exch def
  /BitsPerComponent exch def /Height exch def /Width exch def /ImageType 1 def
  currentdict end
} bind def
)ps";

// customspace turns [0 1 0.5 0 (name)] into a Separation space whose procedure multiplies the tint
// by each of the four amounts, so that a tint of 0.5 becomes 0 0.5 0.25 0 on a device without that
// ink. Images get the Decode array [tint 0]: with a tint of 0.8, sample 0 paints 0.8 and the
// highest sample paints nothing. setseparationgray takes a gray, so it paints 1 minus its operand.
// A name written with "//" is replaced by its value while the text is scanned, so a helper must
// stand before the procedures that use it.
constexpr std::string_view kCompositeProcSet = R"ps(
% dict space -> -
/imageinspace {gsave setcolorspace image grestore} bind def
% [c m y k (name)] -> space
/customspace {
  [ exch /Separation exch dup 4 get exch /DeviceCMYK exch
    [ exch 0 4 getinterval {/dup load exch /mul load /exch load} forall /pop load ] cvx ]
} bind def
/allspace [/Separation /All /DeviceCMYK {dup dup dup} bind] def
C3SEPOPS /setcustomcolor {exch //customspace exec setcolorspace setcolor} bind put
C3SEPOPS /setseparationgray {//allspace setcolorspace 1 exch sub setcolor} bind put
C3SEPOPS /tintedcolorimage {
  exch 7 1 roll [ exch 0 ] //imagedict exec exch //customspace exec //imageinspace exec
} bind put
C3SEPOPS /tintedseparationimage {[ exch 0 ] //imagedict exec //allspace //imageinspace exec} bind put
end
)ps";

// For RGB, the brightest component is the black plate's gray, and the others get 1 + component -
// brightest: 0.2 0.6 0.8 gives 0.4 for cyan, 0.8 for magenta, 1 for yellow and 0.8 for black.
// Custom colours go by name alone: a tint of 0.8 is gray 0.2 on a plate of that name and 1
// elsewhere. grayspace names its first ink "C3SEP 11", by which platespace knows a space that is
// already converted and leaves it alone. platespace calls itself through `state`, because a "//"
// name would need its value before the procedure exists.
constexpr std::string_view kPlateProcSet = R"ps(
/state 8 dict def
% name -> the name in lower case
/folded {
  dup length string cvs
  0 1 2 index length 1 sub {
    2 copy get dup 65 ge 1 index 90 le and {32 add} if 2 index 3 1 roll put
  } for cvn
} bind def
% name -> whether that ink prints on this plate
/isplate {
  dup /All eq exch //folded exec //state /inks get exch 2 copy known {get} {pop pop false} ifelse or
} bind def
% [c m y k (name)] tint -> gray
/customgray {exch 4 get //isplate exec {1 exch sub} {pop 1} ifelse} bind def

% For each plate, the gray of a gray, an RGB and a CMYK colour. What red, green and blue lack alike prints in black.
/brightest {2 index 2 index 2 copy lt {exch} if pop 1 index 2 copy lt {exch} if pop} bind def
/joined {[ 3 1 roll exch aload pop counttomark -1 roll aload pop ] cvx bind} bind def
/shares <<
  /c [{pop 1} /brightest load {4 1 roll pop pop exch sub 1 add} joined {pop pop pop 1 exch sub}]
  /m [{pop 1} /brightest load {4 1 roll pop exch pop exch sub 1 add} joined {pop pop exch pop 1 exch sub}]
  /y [{pop 1} /brightest load {sub 1 add 3 1 roll pop pop} joined {pop 3 1 roll pop pop 1 exch sub}]
  /k [{} /brightest load {4 1 roll pop pop pop} joined {4 1 roll pop pop pop 1 exch sub}]
  /spot [{pop 1} {pop pop pop 1} {pop pop pop pop 1}]
>> def
/models << 1 0 3 1 4 2 >> def
% count -> the procedure that makes the plate's gray of so many components
/share {//state /share get exch //models exch get get} bind def

% count procedure -> a space of so many components that paints the gray which the procedure makes of them
/grayspace {
  [ 3 1 roll /DeviceN 3 1 roll
    exch [ exch 11 exch 1 exch 10 add {(C3SEP 00) 8 string copy dup 6 2 getinterval 3 -1 roll exch cvs pop cvn} for ]
    exch /DeviceGray exch ]
} bind def
/devicespace {dup //share exec //grayspace exec} bind def
% names -> the space for a list of inks
/inkspace {
  //state /names 2 index put
  length [ 1 2 index 1 sub -1 0 {
    //state /names get exch get //isplate exec {{exch 1 exch sub mul}} {{exch pop}} ifelse aload pop
  } for ] cvx //grayspace exec
} bind def
/components << /DeviceGray 1 /CIEBasedA 1 /DeviceRGB 3 /CIEBasedABC 3 /CIEBasedDEF 3 /DeviceCMYK 4 /CIEBasedDEFG 4 >> def
% space -> its counterpart for this plate
state /platespace {
  dup type /nametype eq {[ exch ]} if
  dup 0 get /ICCBased eq {1 get /N get //devicespace exec} if
  //components 1 index 0 get known {//components exch 0 get get //devicespace exec} {
    dup 0 get /Separation eq {dup 1 get /None ne {1 1 getinterval //inkspace exec} if} {
      dup 0 get /DeviceN eq {dup 1 get 0 get (C3SEP 11) ne {1 get //inkspace exec} if} {
        dup 0 get dup /Indexed eq exch /Pattern eq or 1 index length 1 gt and {
          [ exch aload pop ] dup 1 2 copy get //state /platespace get exec put
        } if
      } ifelse
    } ifelse
  } ifelse
} bind put

% [components] -> whether that colour of the current space has none of the plate's ink
/isblank {
  currentcolorspace dup 0 get /DeviceN eq {3 get //joined exec exec 1 ge} {
    0 get /DeviceGray eq {0 get 1 ge} {pop false} ifelse
  } ifelse
} bind def
% operator -> -; a blank colour that overprints leaves the plate alone, but still uses up the path or moves the point
/paint {
  currentoverprint {[ currentcolor ] //isblank exec} {false} ifelse {
    //state /kept [ currentcolor currentcolorspace ] put
    [/Separation /None /DeviceGray {pop 1}] setcolorspace exec
    //state /kept get aload pop setcolorspace setcolor
  } {exec} ifelse
} bind def
% dict space -> -; the same goes for an image in one ink, which still reads its data
/imageinspace {
  gsave setcolorspace
  dup /Decode 2 copy known {get} {pop pop []} ifelse dup length 2 eq currentoverprint and {
    dup 0 1 getinterval //isblank exec exch 1 1 getinterval //isblank exec and {0 0 0 0 rectclip} if
  } {pop} ifelse
  image grestore
} bind def

/operators <<
  [/fill /eofill /stroke /rectfill /rectstroke /ufill /ueofill /ustroke /imagemask
   /show /ashow /widthshow /awidthshow /xshow /yshow /xyshow /glyphshow] {
    [ [ systemdict 3 index get ] cvx //paint /exec load ] cvx
  } forall
  /setgray {1 //share exec exec setgray} bind
  /setrgbcolor {3 //share exec exec setgray} bind
  /sethsbcolor {sethsbcolor currentrgbcolor 3 //share exec exec setgray} bind
  /setcmykcolor {4 //share exec exec setgray} bind
  /setcolorspace {
    dup setcolorspace [ currentcolor ] exch //state /platespace get exec setcolorspace
    dup 0 get type /nulltype eq {pop} {aload pop setcolor} ifelse
  } bind
  /image {
    dup type /dicttype ne {[0 1] //imagedict exec true} {currentcolorspace 0 get /DeviceGray eq} ifelse
    {1 //devicespace exec} {currentcolorspace} ifelse //imageinspace exec
  } bind
  /colorimage {
    //state /count 3 -1 roll put
    dup //state /planar 3 -1 roll put {//state /count get array astore} if
    [ //state /count get {0 1} repeat ] //imagedict exec
    dup /MultipleDataSources //state /planar get put
    //state /count get //devicespace exec //imageinspace exec
  } bind
>> def

C3SEP /makecolordict {dict //state /inks 3 -1 roll put} bind put
C3SEP /addcolor {//state /inks get 3 -1 roll //folded exec 3 -1 roll put} bind put
C3SEP /masksetup {
  //state /share //shares 4 -1 roll get put
  //state /inks get exch //folded exec true put
  //operators //C3SEP copy pop
  0 1 //share exec exec setgray
} bind put
C3SEP /findcmykcustomcolor {5 array astore} bind put
C3SEP /setcustomcolor {//customgray exec setgray} bind put
C3SEP /setseparationgray {setgray} bind put
C3SEP /tintedcolorimage {[ 3 1 roll //customgray exec 1 ] //imagedict exec /DeviceGray //imageinspace exec} bind put
C3SEP /tintedseparationimage {[ exch 1 exch sub 1 ] //imagedict exec /DeviceGray //imageinspace exec} bind put
end
)ps";

/// The text that defines and begins a set, with carriage returns for line ends.
std::string SetText(std::string_view name, std::string_view purpose, std::string_view definitions)
{
    // The PostScript goes in as arguments, because its braces would be taken for replacement
    // fields in the format string. The set's dictionary must be defined ahead of the definitions,
    // which store into it by name.
    std::string text = fmt::format("% Pagewell procedure set {0}: {1}\n/{0} 200 dict def\n{2}{3}{0} begin\n", name,
                                   purpose, kHelpers, definitions);
    // Done on the finished text, since the raw strings bring line feeds of their own. A PostScript
    // comment ends at a carriage return just as well.
    std::replace(text.begin(), text.end(), '\n', '\r');
    return text;
}

// For a process plate the passed `name` is replaced by the table's, so kCyan gives the ink Cyan
// and the kind c whatever the caller passed. Another plate keeps its name and has the kind spot,
// for which gray, RGB and CMYK colours all become 1, which is white.
std::string PlateSetupText(OpiPlate plate, std::string_view name)
{
    std::string_view kind = "spot";
    for (const OpiProcessPlate& process : kOpiProcessPlates) {
        if (process.plate == plate) {
            name = process.name;
            // The letter has no terminator, hence the length of 1; the view stays valid because
            // the table is a constant.
            kind = {&process.letter, 1};
        }
    }
    // makecolordict comes first, as the other two store into the dictionary that it makes.
    // addcolor enters the ink as not printing; masksetup then marks it as printing, picks the
    // share procedures by kind, installs the operators and sets the current colour to this plate's
    // share of black, which is gray 0 on the black plate and 1 on any other.
    return SetText("C3SEP", "paints one plate's share as gray", kPlateProcSet) +
           fmt::format("1 makecolordict\r{0} false addcolor\r{0} /{1} masksetup\r",
                       OpiEncodePSString(name, sizeof(OpiName)), kind);
}

} // namespace

void OpiWritePlateSetup(OpiWriter& out, OpiPlate plate, std::string_view name)
{
    out.Code(PlateSetupText(plate, name));
}

void OpiWriteKnockoutSetup(OpiWriter& out)
{
    // kOther is not in the process table, so the knockout name is kept and process colours turn
    // white. The text goes through Comment, not Code as in the other two set-ups, because a run
    // without replacements needs it too.
    out.Comment(PlateSetupText(OpiPlate::kOther, kOpiKnockoutPlate));
}

void OpiWriteCompositeSetup(OpiWriter& out)
{
    // No calls follow this set: its operators work as soon as they are defined, having no plate to
    // be told about.
    out.Code(SetText("C3SEPOPS", "paints tints of custom colours", kCompositeProcSet));
}
