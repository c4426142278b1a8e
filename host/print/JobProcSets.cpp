/*
 * These are the PostScript procedures that the rest of a job calls by name, written once ahead of
 * their use. The first set defines the PagewellJob dictionary, with short path operators, readers
 * for encoded data, and PWrunEPS, which runs an EPS shut off from the page around it. When the job
 * prints a single plate, a second set follows that replaces the colour and painting operators, so
 * that an EPS comes out as the gray of that plate. The two meet in PWseparate, which PWrunEPS
 * calls before each EPS: it does nothing until the second set puts its own procedure there.
 */
#include "host/print/JobProcSets.h"

namespace {

// PWfeed leaves the base-85 filter on the stack below the image dictionary, and the flushfile
// after painting reads that filter to its end mark, so the interpreter goes on right behind the
// data even if the image needed less. In PWmaskedimage, 7 and 10 count the stack items down to the
// two dictionaries; a key added ahead of DataDict would raise both by 2. PWrunEPS needs
// PagewellJob open. It notes the depth of both stacks and afterwards removes what the EPS left;
// the 1 add there also closes the userdict opened for the EPS.
constexpr std::string_view kJobProcSet = R"ps(/PagewellJob 40 dict def
PagewellJob begin
/m /moveto load def /l /lineto load def /c /curveto load def /h /closepath load def
% dashes phase width miterlimit cap join PWpen -
/PWpen {setlinejoin setlinecap setmiterlimit setlinewidth setdash} bind def
/PWoverprint {true setoverprint /setoverprintmode where {pop true setoverprintmode} if} bind def

% These read the deflated base-85 data that follows them, to its end.
/PWopen {currentfile /ASCII85Decode filter dup /FlateDecode filter} bind def
/PWfeed {PWopen 2 index exch /DataSource exch put exch} bind def
/PWdata {PWopen /ReusableStreamDecode filter exch flushfile} bind def
/PWimage {PWfeed image flushfile} bind def
/PWimagemask {PWfeed imagemask flushfile} bind def
/PWmaskedimage {
  exch PWfeed << /ImageType 3 /InterleaveType 1 /DataDict 7 -1 roll /MaskDict 10 -1 roll >> image flushfile
} bind def
/PWcell {currentfile 0 3 -1 roll /SubFileDecode filter /ReusableStreamDecode filter} bind def
/PWplaycell {/Cell get dup 0 setfileposition cvx exec} bind def

% What an EPS finds in place of the operators that have a say over the page or the job.
/PWtamed <<
  [/showpage /copypage /erasepage /letter /lettersmall /note /legal /ledger /tabloid /11x17 /a3 /a4 /a4small /a5 /b5
   (\004)] {{}} forall
  /setpagedevice /pop load
  /quit {//$error /newerror false put stop} bind
  /initgraphics {currentfont //PagewellJob /PWstate get setgstate setfont} bind
  /initmatrix {//PagewellJob /PWmatrix get setmatrix} bind
  /defaultmatrix {//PagewellJob /PWmatrix get exch copy} bind
  /initclip /cliprestore load
>> def
/PWseparate {} def

% matrix x y width height endmark PWrunEPS -
% Runs what follows, up to the end mark, from a default state. The EPS reads a file of its own, so the job goes on when
% it closes that or stops, and the second save is as far back as it can restore. Only an error ends the job.
/PWrunEPS {
  /PWsave save def
  currentfile 0 3 -1 roll /SubFileDecode filter /PWsource exch def
  5 -1 roll concat rectclip
  0 setgray 0 setlinecap 1 setlinewidth 0 setlinejoin 10 setmiterlimit [] 0 setdash false setoverprint
  false setstrokeadjust //PWtamed userdict copy pop PWseparate
  /PWstate gstate def /PWmatrix matrix currentmatrix def
  count /PWoperands exch def /PWdicts countdictstack def
  PWsource 0 () /SubFileDecode filter end userdict begin
  //$error /newerror false put save pop
  cvx stopped {//$error /newerror get {stop} if} if
  count //PagewellJob /PWoperands get sub {pop} repeat
  countdictstack //PagewellJob /PWdicts get sub 1 add {end} repeat
  //PagewellJob begin PWsource status {PWsource flushfile} if PWsave restore
} bind def
end
)ps";

// Each colour space gives way to a stand-in with the same components, whose tint transform makes the plate's gray. The
// graphics state so keeps the colour that the EPS set, and images and shadings need no new data. Helpers are bound in
// with "//", since their dictionary is open only here.
constexpr std::string_view kPlateProcSet = R"ps(/originals 16 dict def
% name or string -> the name in lower case, under which the sets of inks know it
/folded {
  dup length string cvs
  0 1 2 index length 1 sub {2 copy get dup 65 ge 1 index 90 le and {32 add} if 2 index 3 1 roll put} for cvn
} bind def
% space -> whether it is a stand-in
/isstandin {dup 0 get /DeviceN eq {3 get //originals exch known} {pop false} ifelse} bind def
% space count share -> stand-in
/standin {
  //originals 1 index 5 -1 roll put
  exch [ exch 1 exch 1 exch {(Pagewell plate   ) 17 string copy exch 1 index 15 2 getinterval cvs pop cvn} for ]
  [ /DeviceN 3 -1 roll /DeviceGray 5 -1 roll ]
} bind def
% names -> the share of a colour of those inks
/inkshare {
  dup length exch null 0 3 -1 roll {//folded exec //inks exch known {exch pop dup} if 1 add} forall pop
  [ 3 1 roll dup null eq {pop 1 exch} {
    1 index exch sub 1 sub exch /index cvx exch /neg cvx exch 1 exch /add cvx exch
  } ifelse {/exch cvx /pop cvx} repeat ] cvx bind
} bind def
/grayspace [/DeviceGray] 1 process 3 eq {{0 add}} {{pop 1}} ifelse bind standin def
% What red, green and blue lack alike prints in black.
/rgbspace [/DeviceRGB] 3 [
  {3 copy 2 copy lt {exch} if pop 2 copy lt {exch} if pop} aload pop
  [{3 index sub neg 1 add} {2 index sub neg 1 add} {1 index sub neg 1 add} {} {pop 1}] process get aload pop
  {4 1 roll pop pop pop} aload pop
] cvx bind standin def
/cmykspace [/DeviceCMYK] 4 [/Cyan /Magenta /Yellow /Black] inkshare standin def
/devicespaces <<
  /DeviceGray grayspace /CIEBasedA grayspace /DeviceRGB rgbspace /CIEBasedABC rgbspace /CIEBasedDEF rgbspace
  /DeviceCMYK cmykspace /CIEBasedDEFG cmykspace 1 grayspace 3 rgbspace 4 cmykspace
>> def

% space -> what takes its place
/self 1 dict def
/platespace {//self /platespace get exec} bind def
/withbase {dup length 1 gt {[ exch aload pop ] dup 1 2 copy get //platespace exec put} if} bind def
/families <<
  /Separation {
    dup 1 get /None ne {
      1 //processcolors 2 index 1 get //folded exec known {
        [ 2 index 3 get /exec cvx 4 index 2 get //platespace exec 3 get /exec cvx ] cvx
      } {1 index 1 1 getinterval //inkshare exec} ifelse //standin exec
    } if
  } bind
  /DeviceN {dup //isstandin exec not {dup 1 get dup length exch //inkshare exec //standin exec} if} bind
  /ICCBased {1 get /N get //devicespaces exch get} bind
  /Indexed /withbase load
  /Pattern /withbase load
>> def
self /platespace {
  dup type /nametype eq {[ exch ]} if
  //devicespaces 1 index 0 get known {0 get //devicespaces exch get} {
    //families 1 index 0 get 2 copy known {get exec} {pop pop} ifelse
  } ifelse
} bind put
% space -> -, keeping the components of the current colour
/respace {[ currentcolor ] exch setcolorspace dup 0 get null eq {pop} {aload pop setcolor} ifelse} bind def
/separate {currentcolorspace //platespace exec //respace exec} bind def
/originalspace {currentcolorspace dup //isstandin exec {3 get //originals exch get} if} bind def
/copied {dup length 1 add dict copy} bind def
/plateshading {//copied exec dup /ColorSpace 2 copy get //platespace exec put} bind def

% operator -> -; a colour that overprints and has none of the plate's ink leaves the plate alone
/nothing [/Separation /None /DeviceGray {pop 1}] def
/paint {
  currentoverprint {currentcolorspace //isstandin exec} {false} ifelse
  {currentcolor currentcolorspace 3 get exec 1 ge} {false} ifelse {
    //self /kept [ currentcolor currentcolorspace ] put
    false setoverprint //nothing setcolorspace exec
    //self /kept get aload pop setcolorspace setcolor true setoverprint
  } {exec} ifelse
} bind def
% width height bits matrix sources multiple count -> -
/sampled {
  gsave //devicespaces 1 index get setcolorspace
  9 dict begin
  [ exch {0 1} repeat ]
  [/Decode /MultipleDataSources /DataSource /ImageMatrix /BitsPerComponent /Height /Width] {exch def} forall
  /ImageType 1 def currentdict end image grestore
} bind def

/separating <<
  [/setgray /setrgbcolor /sethsbcolor /setcmykcolor /setcolorspace] {[ 1 index load //separate /exec cvx ] cvx} forall
  [/currentgray /currentrgbcolor /currenthsbcolor /currentcmykcolor] {
    [ /gsave cvx //originalspace /exec cvx //respace /exec cvx 6 index load /grestore cvx ] cvx
  } forall
  [/fill /eofill /stroke /rectfill /rectstroke /ufill /ueofill /ustroke /imagemask
   /show /ashow /widthshow /awidthshow /xshow /yshow /xyshow /glyphshow] {
    [ [ 2 index load ] cvx //paint /exec cvx ] cvx
  } forall
  /currentcolorspace //originalspace
  /image {dup type /dicttype eq {image} {false 1 //sampled exec} ifelse} bind
  /colorimage {1 index {exch pop dup //self /count 3 -1 roll put array astore true //self /count get} if //sampled exec} bind
  /shfill {//plateshading exec shfill} bind
  /makepattern {
    1 index /PatternType get 2 eq {exch //copied exec dup /Shading 2 copy get //plateshading exec put exch} if
    makepattern
  } bind
>> def
/plain << separating {pop dup load} forall >> def
/operators <<
  /findcmykcustomcolor {5 array astore} bind
  /setcustomcolor {
    exch [ exch /Separation 1 index 4 get cvn /DeviceCMYK [ 5 -1 roll 0 4 getinterval
      {/dup cvx exch /mul cvx /exch cvx} forall /pop cvx ] cvx ] setcolorspace setcolor //separate exec
  } bind
  /setseparationgray {
    [/Separation /All /DeviceCMYK {dup dup dup}] setcolorspace neg 1 add setcolor //separate exec
  } bind
>> def
PagewellJob /PWseparate {//separating userdict copy pop //operators userdict copy pop //separate exec} bind put
PagewellJob /PWpreseparated {//plain userdict copy pop 0 setgray} bind put
end
)ps";

// Defines a dictionary, used as a set, in whichever dictionary is open. The names are written as
// strings, since an ink's name may hold spaces, and PostScript turns string keys into names.
// FoldedInk has to agree with the procedure folded, which adds 32 to the character codes 65 to 90
// and keeps the rest; otherwise a lookup misses the ink and its colour leaves no mark on the
// plate. Names that fold alike only repeat a key with the same value.
void WriteNameSet(PostScriptWriter& out, const char* key, const std::set<std::string>& names)
{
    out.Line("/{} <<", key);
    for (const std::string& name : names)
        out.Line("{} true", PSString(FoldedInk(name)));
    out.Line(">> def");
}

// The three definitions must come before kPlateProcSet, whose text uses them while it is being
// read: names after // are replaced by their values at that moment, and process picks the
// conversions for gray and RGB.
void WritePlateProcSet(PostScriptWriter& out, const Plate& plate)
{
    // The end that closes this dictionary is the last line of kPlateProcSet. The channel is an
    // index into the five procedures of rgbspace, so it must lie from 0 to 4. Channel 3 takes the
    // largest of red, green and blue as the gray, and channel 4 gives 1, no ink. For RGB 0.2 0.6
    // 0.8, channel 0 gives 1 - (0.8 - 0.2) = 0.4, and channel 3 gives 0.8.
    out.Line("40 dict begin /process {} def", plate.Channel());
    // A colour in one of these inks prints here as 1 minus its tint. Having All among them puts a
    // separation of that name on whichever plate is printed. Without a process index the last two
    // names are the same, and the set keeps one.
    WriteNameSet(out, "inks", {"All", plate.colorant, (plate.processIndex ? "Process " : "") + plate.colorant});
    WriteNameSet(out, "processcolors", plate.processColors);
    // Inside this text a helper must stand above its first use after //. Where platespace has to
    // call itself, it is looked up in the dictionary self when it runs, and is put there once
    // defined. As an example of inkshare, the four CMYK names on a magenta plate build a procedure
    // that takes 2 index, the second of the four components, subtracts it from 1 and drops the
    // components below.
    out.Write(kPlateProcSet);
}

} // namespace

// Needs an open job, and has to run before any line that uses a PW procedure. The first set closes
// PagewellJob at its end, so the job must open that dictionary again before such names are found.
void WriteJobProcSets(JobState& job)
{
    // This goes first because the plate set stores PWseparate and PWpreseparated into the
    // PagewellJob that it creates. Without a plate, the empty PWseparate stays and an EPS keeps
    // its own colours.
    job.out.Write(kJobProcSet);
    if (job.plate)
        WritePlateProcSet(job.out, *job.plate);
}
