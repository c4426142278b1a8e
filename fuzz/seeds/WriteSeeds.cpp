// Writes a small seed corpus for each fuzz target into the folder given, one file for each seed. The files are made
// here, by the test support's sample writers and by hand, so that nothing made by another program is kept.
#include "fuzz/FuzzBytes.h"
#include "fuzz/StoredImplementations.h"
#include "tests/support/RastronixFile.h"
#include "tests/support/RawBytes.h"
#include "tests/support/SampleMetafiles.h"
#include "tests/support/SampleTIFF.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <zlib.h>

using namespace std::string_literals;

namespace {

using Seeds = std::vector<std::string>;

// Takes the separator from FuzzBytes itself, so that the seeds keep to the form that the fuzz
// targets split.
std::string Joined(const Seeds& pieces)
{
    std::string joined;
    for (const std::string& piece : pieces)
        joined += (joined.empty() ? "" : std::string(FuzzBytes::kSeparator)) + piece;
    return joined;
}

/// A DOS EPS binary header before the PostScript, with a checksum of none.
std::string WithDOSHeader(const std::string& postScript, const std::string& tiff = {})
{
    // The header's own length: 4 bytes of signature, six fields of 4 bytes and 2 of checksum. The
    // PostScript starts right after it and the TIFF after that, so 100 bytes of PostScript put the
    // TIFF at 130. Without a TIFF its offset and length are both 0.
    const uint32_t size = 30;
    return "\xC5\xD0\xD3\xC6"s + Raw(size) + Raw(static_cast<uint32_t>(postScript.size())) + Raw(uint32_t{0}) +
           Raw(uint32_t{0}) + Raw(static_cast<uint32_t>(tiff.empty() ? 0 : size + postScript.size())) +
           Raw(static_cast<uint32_t>(tiff.size())) + "\xFF\xFF"s + postScript + tiff;
}

// One of each kind of comment, with the cases that are easy to misread: escaped parentheses, a
// continuation line, and an inner document whose bounding box waits for its own trailer. The
// binary section counts exactly the 4 bytes "abcd", and its end comment follows on the same line,
// so only the count tells where the data stops.
const std::string kComments = R"(%!PS-Adobe-3.0 EPSF-3.0
%%Creator: (A \(good\) one)
%%BoundingBox: 1 2 30.5 40
%%HiResBoundingBox: 1 2 30.5 40
%%LanguageLevel: 2
%%DocumentData: Binary
%%DocumentNeededResources: font Need procset NP 1.5 2
%%+ font Other
%%DocumentSuppliedProcSets: SP 3 4
%%DocumentSuppliedFonts: Have
%%DocumentFonts: Have Need
%%DocumentProcessColors: Cyan Magenta Black
%%DocumentCustomColors: (Gold) Gold
%%CMYKCustomColor: 0 .25 1 0 (Gold)
%%RGBCustomColor: 1 .5 0 Orange
%%CMYKProcessColor: 1 0 0 .5 Sea
%QMTDocumentInks: (Varnish) 7.5
%%PlateFile: (Cyan) EPS 1000 200
%%CyanPlate: plate.c
%%EndComments
%%BeginProlog
%%BeginBinary: 4
abcd%%EndBinary
%%EndProlog
%%BeginDocument: inner.eps
%!PS-Adobe-3.0 EPSF-3.0
%%BoundingBox: (atend)
%%EndComments
%%Trailer
%%BoundingBox: 0 0 1 1
%%EndDocument
%%Trailer
%%EOF
)";

// The resource block announces 6 bytes and carries them as two comment lines of three bytes each
// in hexadecimal.
const std::string kImageEditorComments = "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Kelvo Rastronix 7.0\n"
                                         "%%BoundingBox: 0 0 12 8\n%ImageData: 12 8 8 3 1 12 1 \"beginimage\"\n"
                                         "%BeginRastronix: 6\n%0a0b0c\n%0d0e0f\n%EndRastronix\n";

// The four corners of the position make the same 40 by 40 square that the grey proxy fills. The
// name goes in as it is, so it must not contain a line end.
std::string Opi13Block(std::string_view name)
{
    return fmt::format(
        "%QDZImageFileName: {0}\n%QDZImageID: id 7\n%QDZImageDimensions: 2 2\n"
        "%QDZImageCropRect: 0 0 2 2\n%QDZImagePosition: 0 0 0 40 40 40 40 0\n%QDZImageColor: Gold 0 0 1 0\n"
        "%QDZImageColorType: Spot\n%%BeginObject: image\n%%BeginData: 0\n0.8 setgray 0 0 40 40 rectfill\n"
        "%%EndData\n%%EndObject\n",
        name);
}

// Here the name stands in a PostScript string, so unbalanced parentheses or a backslash in it
// would need escaping. The proxy is a unit square, scaled to 40 by 40.
std::string Opi20Block(std::string_view name)
{
    return fmt::format("%%BeginOPI: 2.0\n%%ImageFileName: ({})\n%%ImageDimensions: 2 2\n%%ImageCropRect: 0 0 2 2\n"
                       "%%ImageInks: monochrome 2 Gold 1 Black 0.5\n%%ImageOverprint: true\ngsave 40 40 scale\n"
                       "%%BeginIncludedImage\n%%IncludedImageDimensions: 1 1\n%%IncludedImageQuality: 1\n"
                       "0.8 setgray 0 0 1 1 rectfill\n%%EndIncludedImage\ngrestore\n%%EndOPI\n",
                       name);
}

// Two by two pixels of one 8-bit channel, hence four bytes in hexadecimal. The data follows the
// line that the image comment quotes.
std::string RasterEps()
{
    return "%!PS-Other-3.0 EPSF-3.0\n%%BoundingBox: 0 0 40 40\n%ImageData: 2 2 8 1 0 1 2 \"beginimage\"\n"
           "beginimage\n00ff\nff00\n";
}

// A single file with its plates behind the composite part, each found by the offset and length in
// its plate comment. A plate is 71 bytes long, so Cyan lies at 1000 and Gold at 1071, both with
// length 71.
std::string DcsFile()
{
    const std::string plate = "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 40 40\n0.5 setgray 0 0 40 40 rectfill\n";
    const std::string head = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 40 40\n%%DocumentProcessColors: Cyan\n"
                             "%%DocumentCustomColors: (Gold)\n";
    const std::string plates = fmt::format("%%PlateFile: (Cyan) EPS {0} {1}\n%%PlateFile: (Gold) EPS {2} {1}\n", 1000,
                                           plate.size(), 1000 + plate.size());
    std::string file = head + plates + "%%EndComments\ncomposite\n";
    // Pads the file so that the first plate starts exactly where its comment says. What stands
    // before the plates must stay shorter than 1000 bytes, or this would cut it off and the
    // offsets would still be 1000 and up.
    file.resize(1000, '\n');
    return file + plate + plate;
}

// The first, otherwise at its defaults, also serves as a linked file of the OPI seeds. The widths
// of 13 at 1 bit and 7 at 4 bits leave a row ending inside a byte. The ink names are separated by
// zero bytes, which the `s` suffix keeps in the string.
const std::vector<SampleTIFF> kTIFFs{
    {.width = 5, .height = 4},
    {.photometric = SampleTIFF::kBlackIsZero, .channels = 1, .bits = 1, .width = 13, .height = 3},
    {.photometric = SampleTIFF::kPalette, .channels = 1, .bits = 4, .width = 7, .height = 2},
    {.photometric = SampleTIFF::kInks,
     .channels = 5,
     .inkNames = "Cyan\0Magenta\0Yellow\0Black\0Gold\0"s,
     .width = 3,
     .height = 3},
    {.photometric = SampleTIFF::kRGB, .channels = 4, .bits = 16, .alpha = true, .width = 2, .height = 2},
};

// The first file keeps the defaults, and each other one departs from them in its own way, so that
// a seed leads to few features at a time.
std::vector<RastronixFile> RastronixFiles()
{
    std::vector<RastronixFile> files(7);
    files[6].encoding = RastronixFile::kJPEG;
    files[1].mode = RastronixFile::kGray;
    files[1].encoding = RastronixFile::kHexadecimal;
    files[2].mode = RastronixFile::kCMYK;
    files[2].encoding = RastronixFile::kBase85;
    files[2].clipPath = {{.corners = {{0, 0}, {1, 0}, {0.5, 1}}}};
    files[3].inks = RastronixFile::ProcessInks({{"Gold", {0, 0.2, 1, 0}}});
    files[4].lineInterleaved = true;
    files[4].extraChannels = 1;
    files[4].dosHeader = true;
    files[5].profile = "profile bytes";
    files[5].resources = RastronixFile::Resource(1005, std::string(16, '\1'));
    return files;
}

// `windowBits` picks the wrapping as zlib defines it: 31 is the largest window, 15, plus 16 for a
// gzip header and trailer, and -15 is bare deflate data with neither.
std::string Gzipped(const std::string& text, int windowBits)
{
    z_stream zip{};
    deflateInit2(&zip, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // `deflateBound` gives enough room for the whole result, so the single call with `Z_FINISH`
    // can complete without a loop.
    std::string out(deflateBound(&zip, text.size()) + 32, '\0');
    zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zip.avail_in = static_cast<uInt>(text.size());
    zip.next_out = reinterpret_cast<Bytef*>(out.data());
    zip.avail_out = static_cast<uInt>(out.size());
    deflate(&zip, Z_FINISH);
    out.resize(zip.total_out);
    deflateEnd(&zip);
    return out;
}

// The nested `mrow` elements give the flattening something to do, and the text mixes a numeric
// reference with a named entity that plain XML does not define.
const std::string kMathML = R"(<math xmlns="http://www.w3.org/1998/Math/MathML" mathsize="12pt" mathcolor="#0080ff">)"
                            R"(<mrow><mrow><mfrac><mi>a</mi><mn>2</mn></mfrac></mrow><mo>&#x2212;</mo>)"
                            R"(<msqrt><mi id="x">x</mi><mo>+</mo><mn>1</mn></msqrt></mrow><mi>&Afr;</mi></math>)";

const std::string kSVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="2ex" height="1ex" style="vertical-align: 0">)"
    R"(<path d="M0 0L10 10"/></svg>)";

// The type is put in without escaping, so it must be plain text. The node in the bounding box data
// is the `a` that the markup has as an id. The text starts with its brace, which lets a caller
// insert a further member at position 1.
std::string Rendered(const std::string& type)
{
    return R"({"eventType":")" + type +
           R"(","linkedMathML":"<math><mi id=\"a\">x</mi></math>","resultSVG":"<svg/>",)"
           R"("rootSVGBounds":{"left":0,"top":0,"width":20,"height":10},)"
           R"("boundingBoxData":[{"uuid_node_id":"a","boundingBox":{"left":1,"top":1,"width":5,"height":5}}]})";
}

// The keys become folder names. A seed for a target that takes choices starts with those bytes, so
// a change to how a target reads them changes what its seeds reach.
std::map<std::string, Seeds> SeedsOfEachTarget()
{
    std::map<std::string, Seeds> seeds;
    for (const std::string& eps : {kComments, kImageEditorComments, Opi13Block("a") + Opi20Block("b"), DcsFile()}) {
        for (const char choice : {'\x0F', '\x8F', '\x4F', '\xB5'}) {
            seeds["dsc_scanner"].push_back(choice + eps);
            seeds["dsc_scanner"].push_back(choice + WithDOSHeader(eps, "II*\0"s));
        }
    }

    const std::string tiff = kTIFFs[0].Bytes();
    // The names F, f, a and b come back as the last part of the paths below.
    const std::string opiInput = "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 40 40\n%%IncludeFont: F\n%%IncludeFile: f\n" +
                                 Opi13Block("a") + Opi20Block("b") + "%%IncludeResource: font F\n%%PlateColor: Cyan\n";
    const Seeds opiFiles{opiInput, "/links/a\n" + tiff, "/links/b\n" + RasterEps(), "/links/f\n%!PS\nfile\n",
                         "/links/F\n%!PS\n"};
    // The bytes are `what`, `how` and `limits` of the filter's target. In the third, 0x3B selects
    // a plate, (0x3B >> 1) % 6 = 5 makes it Gold, and bits 4 and 5 set the nesting depth to 3; the
    // limit of 3 gives blocks of 21 bytes.
    for (const std::string choices : {"\x01\x00\x00"s, "\x3F\x0B\x00"s, "\x21\x3B\x03"s, "\x81\x01\x00"s})
        seeds["opi_filter"].push_back(choices + Joined(opiFiles));
    seeds["opi_filter"].push_back("\x81\x03\x00"s + Joined({"", "/d/main\n" + DcsFile()}));

    // The readers are EPS and DCS, TIFF, native, Scitex CT, in that order.
    for (const SampleTIFF& image : kTIFFs) {
        seeds["image_readers"].push_back("\x01"s + image.Bytes());
        seeds["default_image_reader"].push_back("\x08"s + image.Bytes());
    }
    seeds["default_image_reader"].push_back("\x00"s + RastronixFile{.mode = RastronixFile::kCMYK}.JPEG());
    seeds["default_image_reader"].push_back("\x09"s + RastronixFile{.mode = RastronixFile::kGray}.JPEG());
    seeds["image_readers"].push_back("\x00"s + RasterEps());
    seeds["image_readers"].push_back("\x00"s + DcsFile());

    for (const RastronixFile& file : RastronixFiles()) {
        Seeds pieces{file.Bytes()};
        // 0x40 sets the filter factory for JPEG data, and bit 0 asks for single plates where the
        // file is in plate mode.
        seeds["image_editor_reader"].push_back("\x41"s + Joined(pieces));
    }

    const std::string svg = kSVG + kSVG;
    // Bare deflate data and two gzip members in a row stand beside the ordinary gzip streams.
    seeds["gzip_stream"] = {"\x0A"s + Gzipped(svg, 31), "\x00"s + Gzipped(std::string(5000, 'a'), 31),
                            "\x8C"s + Gzipped(svg, -15), "\x03"s + Gzipped(svg, 31) + Gzipped("x", 31)};

    // Each of the nine routines gets each of the five texts, 45 seeds in all, including texts that
    // are not of its kind.
    for (int routine = 0; routine < 9; ++routine) {
        // Eight bytes, as the target copies them into its double. The value is finite and
        // positive, so the formatting of sizes runs as well.
        const std::string number = Raw(1.5);
        for (const std::string& text : {kMathML, kSVG, "12pt"s, "rgba(10, 20, 30, 0.5)"s,
                                        R"({"svg":"<svg/>","width":"2ex","height":"1ex","depth":"0.5ex"})"s})
            seeds["mathml"].push_back(static_cast<char>(routine) + number + text);
    }

    seeds["panel_events"] = {
        R"({"eventType":"webview_loaded"})",
        Rendered("preview_svg_dialog").insert(1, R"("pendingRequestID":3,)"),
        Rendered("create_math_expr_clicked"),
        Rendered("any"),
        Rendered("init_mml_uuid"),
        R"({"eventType":"update_font_color","targetElements":[{"elementUID":5,"appliedSwatch":2,"appliedTint":50,)"
        R"("linkedMathML":"<math/>","resultSVG":"<svg/>","rootSVGBounds":{"left":0,"top":0,"width":1,"height":1},)"
        R"("boundingBoxData":[]}]})",
        R"({"eventType":"gen_symbol_preview","category":"greek","resultsList":[{"mml_string":"<math/>","index":1,)"
        R"("svg_str":"<svg/>","rootSVGBounds":{"left":0,"top":0,"width":1,"height":1},"svg_str_dark":"<svg/>",)"
        R"("rootSVGBoundsDark":{"left":0,"top":0,"width":1,"height":1}}]})",
    };

    // Each sample under each picture format.
    for (const SampleMetafile& picture : SampleMetafiles())
        for (const char format : {'\0', '\1', '\2'})
            seeds["pictures"].push_back(format + picture.bytes);

    const std::vector<StoredImplementation> stored = FindStoredImplementations();
    // The index must fit the single byte by which the target picks from the same list. Reading
    // from no bytes and writing gives the data of an instance that was given nothing.
    for (size_t index = 0; index < stored.size(); ++index)
        seeds["stored_data"].push_back(static_cast<char>(index) + ReadAndWrite(stored[index], {}));
    return seeds;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fmt::print(stderr, "usage: {} FOLDER\n", argv[0]);
        return 64;
    }
    // Must come before the seeds are made, since the search for stored implementations needs the
    // host running.
    StartHostOnce();
    for (const auto& [target, seeds] : SeedsOfEachTarget()) {
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / target;
        std::filesystem::create_directories(folder);
        // A second run overwrites seeds of the same number but leaves any others in the folder.
        // Binary mode keeps line ends and other bytes as they are.
        for (size_t index = 0; index < seeds.size(); ++index)
            std::ofstream(folder / fmt::format("seed-{:02}", index), std::ios::binary) << seeds[index];
    }
    return 0;
}
