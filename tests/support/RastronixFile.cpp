/*
 * Builds EPS test files byte by byte from the fields of a RastronixFile. Bytes is the entry:
 * without inks it joins header comments and Body, and with inks SeparatedFile puts a CMYK
 * composite in front of one gray plate per ink. Pixel data run from Pixels through StoredRows or
 * JPEG into EncodedData, and Drawing wraps them in PostScript that reads them back from the file
 * itself. The layout told in the comments, the data and the PostScript procedures must therefore
 * change together. Sizes and offsets are counted from finished strings, so the parts are built
 * before the comments that describe them.
 */
#include "tests/support/RastronixFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fmt/format.h>
#include <memory>

#include <jpeglib.h>

namespace {

constexpr size_t kDOSHeaderSize = 30;
constexpr size_t kLineLength = 64;

// Appends the bytes from the highest down; `size` is already lowered when the shift uses it.
// BigEndian(2000, 2) shifts by 8, then 0, and gives 07 D0. Bits above `size` bytes are dropped.
std::string BigEndian(uint32_t value, int size)
{
    std::string bytes;
    while (size-- > 0)
        bytes += static_cast<char>(value >> 8 * size);
    return bytes;
}

std::string LittleEndian32(uint32_t value)
{
    const std::string bytes = BigEndian(value, 4);
    return {bytes.rbegin(), bytes.rend()};
}

// Adds one zero byte to an odd length, so 5 bytes become 6 and 6 stay 6.
std::string PaddedToEven(std::string bytes)
{
    bytes.resize(bytes.size() + bytes.size() % 2);
    return bytes;
}

std::string Hexadecimal(const std::string& bytes)
{
    std::string text;
    for (const uint8_t byte : bytes) {
        text += "0123456789ABCDEF"[byte >> 4];
        text += "0123456789ABCDEF"[byte & 15];
    }
    return text;
}

// Turns four bytes into five digits, the last digit first. A short last group is filled with zeros
// for the sum and gives one digit more than it has bytes: the single byte 41 becomes "5l". The
// short form "z" is kept for full groups, because a short group of zeros must still show its
// length.
std::string Base85(const std::string& bytes)
{
    std::string text;
    for (size_t at = 0; at < bytes.size(); at += 4) {
        const size_t count = std::min<size_t>(4, bytes.size() - at);
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = value << 8 | (i < count ? static_cast<uint8_t>(bytes[at + i]) : 0);
        std::string digits(5, '!');
        for (int i = 4; i >= 0; --i, value /= 85)
            digits[i] = static_cast<char>('!' + value % 85);
        text += digits == "!!!!!" && count == 4 ? "z" : digits.substr(0, count + 1);
    }
    return text;
}

// Breaks the text after every 64 characters, not counting the prefix; 130 characters give lines of
// 64, 64 and 2. Empty text gives no line at all.
std::string Lines(const std::string& text, const std::string& prefix = {})
{
    std::string lines;
    for (size_t at = 0; at < text.size(); at += kLineLength)
        lines += prefix + text.substr(at, kLineLength) + "\n";
    return lines;
}

// Takes the pixels by value because libjpeg wants rows it could write to. They must hold width *
// height * channels bytes.
std::string CompressJPEG(int width, int height, int channels, std::string pixels)
{
    jpeg_compress_struct job;
    jpeg_error_mgr errors;
    job.err = jpeg_std_error(&errors);
    jpeg_create_compress(&job);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one itself. `bytes` and `size` are final after
    // jpeg_finish_compress, and the caller has to free the buffer.
    jpeg_mem_dest(&job, &bytes, &size);
    job.image_width = width;
    job.image_height = height;
    job.input_components = channels;
    job.in_color_space = channels == 1 ? JCS_GRAYSCALE : channels == 3 ? JCS_RGB : JCS_CMYK;
    // The defaults depend on the input colour space, so that is set first; the quality and
    // sampling factors then override them.
    jpeg_set_defaults(&job);
    jpeg_set_quality(&job, 95, TRUE);
    // Without subsampling, decoders agree on the pixels.
    job.comp_info[0].h_samp_factor = job.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&job, TRUE);
    for (size_t y = 0; y < job.image_height; ++y) {
        auto* row = reinterpret_cast<JSAMPLE*>(pixels.data()) + y * width * channels;
        jpeg_write_scanlines(&job, &row, 1);
    }
    jpeg_finish_compress(&job);
    jpeg_destroy_compress(&job);
    const std::unique_ptr<unsigned char, void (*)(void*)> owner(bytes, std::free);
    return {bytes, bytes + size};
}

// Rearranges the pixels into the order in which the file stores them, with room for extra
// channels.
std::string StoredRows(const RastronixFile& file)
{
    std::string pixels = file.Pixels();
    if (!file.lineInterleaved && file.extraChannels == 0)
        return pixels;
    const size_t columns = file.columns, colors = file.Channels(), total = colors + file.extraChannels;
    // The loop below writes colour channels alone, so the extra channels keep this fill value.
    std::string stored(file.rows * columns * total, '\x5A');
    for (size_t i = 0; i < pixels.size(); ++i) {
        // With 12 columns, RGB and one extra channel, byte 40 is channel 1 of x = 1, y = 1. It
        // goes to 48 + 1 * 4 + 1 = 53 when pixels are interleaved, or to 48 + 1 * 12 + 1 = 61 when
        // lines are.
        const size_t channel = i % colors, x = i / colors % columns, y = i / colors / columns;
        stored[y * columns * total + (file.lineInterleaved ? channel * columns + x : x * total + channel)] = pixels[i];
    }
    return stored;
}

// The text encodings carry their own end mark, ">" or "~>". Binary data have none, so Drawing
// limits them by their length. JPEG data bypass StoredRows and are wrapped in Base85.
std::string EncodedData(const RastronixFile& file)
{
    if (file.encoding == RastronixFile::kBinary)
        return StoredRows(file);
    if (file.encoding == RastronixFile::kHexadecimal)
        return Lines(Hexadecimal(StoredRows(file))) + ">";
    return Lines(Base85(file.encoding == RastronixFile::kJPEG ? file.JPEG() : StoredRows(file))) + "~>";
}

/// The entries of the image dictionary that take the colour channels from the file `source`.
std::string DataSource(const RastronixFile& file)
{
    // The generated code leaves the string it has read on the stack, as `image` expects; the extra
    // samples are read too, to move the file on, and then popped.
    const auto read = [](int count) { return fmt::format("source {} string readstring pop ", count); };
    const auto skipExtra = [&](int each) { return file.extraChannels ? read(each * file.extraChannels) + "pop" : ""; };
    if (!file.lineInterleaved)
        return file.extraChannels ? "/DataSource {" + read(file.Channels()) + skipExtra(1) + "}" : "/DataSource source";
    // One procedure for each channel reads one line of it. They share `source`, so they depend on
    // being called in channel order, and the last one also skips the lines of the extra channels.
    std::string procedures;
    for (int channel = 1; channel <= file.Channels(); ++channel)
        procedures += "{" + read(file.columns) + (channel == file.Channels() ? skipExtra(file.columns) : "") + "}\n";
    return "/MultipleDataSources true /DataSource [\n" + procedures + "]";
}

// Needs at least one corner and as many handles as corners. Points count down from the top while
// PostScript counts up, hence 1 - y.
std::string Curves(const RastronixFile::Subpath& subpath)
{
    const auto& corners = subpath.corners;
    std::string text = fmt::format("{} {} moveto\n", corners[0].x, 1 - corners[0].y);
    for (size_t from = 0; from < corners.size(); ++from) {
        // The remainder leads the last side back to the first corner, which closes the shape.
        const size_t to = (from + 1) % corners.size();
        const RastronixFile::Point first = subpath.handles[from].second, second = subpath.handles[to].first;
        text += fmt::format("{} {} {} {} {} {} curveto\n", first.x, 1 - first.y, second.x, 1 - second.y, corners[to].x,
                            1 - corners[to].y);
    }
    return text;
}

std::string ClipOperators(const std::vector<RastronixFile::Subpath>& path)
{
    std::string text;
    for (const auto& subpath : path) {
        if (!subpath.handles.empty()) {
            text += Curves(subpath);
            continue;
        }
        for (const auto& corner : subpath.corners)
            text +=
                fmt::format("{} {} {}to\n", corner.x, 1 - corner.y, &corner == &subpath.corners[0] ? "move" : "line");
    }
    // `eoclip` makes overlapping subpaths cancel out. It leaves the current path in place, so
    // `newpath` must clear it before the drawing goes on.
    return path.empty() ? "" : text + "eoclip newpath\n";
}

// At 144 pixels to the inch, 12 pixels are 6 points.
double Points(const RastronixFile& file, int pixels)
{
    return pixels * 72 / file.resolution;
}

// Writes the procedure `drawpixels`, then its call with the data right behind it. `currentfile` is
// evaluated when the procedure runs, so reading starts just after the line break that ends the
// call.
std::string Drawing(const RastronixFile& file)
{
    const std::string data = EncodedData(file);
    const std::string filter = file.encoding == RastronixFile::kBinary
                                   ? fmt::format("{} () /SubFileDecode", data.size())
                               : file.encoding == RastronixFile::kHexadecimal ? "/ASCIIHexDecode"
                                                                              : "/ASCII85Decode";
    const int channels = file.Channels();
    const std::string marker = "drawpixels\n";
    // The picture is scaled to the unit square, which lets the clip path use fractions of its
    // size.
    std::string text =
        fmt::format("gsave 4 dict begin {} {} scale\n", Points(file, file.columns), Points(file, file.rows));
    text += ClipOperators(file.clipPath);
    text += fmt::format("/Device{} setcolorspace\n", channels == 1 ? "Gray" : channels == 3 ? "RGB" : "CMYK");
    text += fmt::format("/drawpixels {{ /stored currentfile {} filter def /source stored {}def\n", filter,
                        file.encoding == RastronixFile::kJPEG ? "/DCTDecode filter " : "");
    // The matrix has a negative height because the rows are stored from the top. `stored
    // flushfile` reads to the end of the encoded data, so that the interpreter does not take
    // leftovers for PostScript.
    text += fmt::format("<< /ImageType 1 /Width {0} /Height {1} /BitsPerComponent 8 /Decode [{2} {{0 1}} repeat]\n"
                        "/ImageMatrix [{0} 0 0 -{1} 0 {1}] {3} >> image stored flushfile }} def\n",
                        file.columns, file.rows, channels, DataSource(file));
    // The count covers the call, the data and the line break after them: 12 by 8 RGB pixels in
    // binary give 11 + 288 + 1 = 300.
    text += fmt::format("%%BeginBinary: {}\n{}", marker.size() + data.size() + 1, marker);
    return std::move(text) + data + "\n%%EndBinary\nend grestore showpage\n";
}

std::string HeaderComments(const RastronixFile& file, const std::string& inkComments)
{
    const double width = Points(file, file.columns), height = Points(file, file.rows);
    return fmt::format("%!PS-Kelvo-3.0 EPSF-3.0\n%%Creator: {}\n%%BoundingBox: 0 0 {} {}\n"
                       "%%HiResBoundingBox: 0 0 {:g} {:g}\n{}%%EndComments\n",
                       file.creator, std::ceil(width), std::ceil(height), width, height, inkComments);
}

// The default fields give `12 8 8 3 0 1 1`. The sixth number is the length of a run of one
// channel: 1 for interleaved pixels, the column count for interleaved lines. The quoted name must
// match the line that Drawing puts before the data.
std::string ImageDataComment(const RastronixFile& file)
{
    return fmt::format("%ImageData: {} {} {} {} {} {} {} \"drawpixels\"\n", file.columns, file.rows, file.depth,
                       static_cast<int>(file.mode), file.extraChannels, file.lineInterleaved ? file.columns : 1,
                       static_cast<int>(file.encoding));
}

std::string ResourceComments(const RastronixFile& file)
{
    // A block with four data bytes and no name takes 16 bytes. The number in the opening comment
    // counts such raw bytes, not their hexadecimal digits.
    std::string blocks = RastronixFile::Resource(1021, std::string(4, '\0'));
    // The second block repeats the name of the first, after a byte with its length, 4.
    if (!file.clipPath.empty())
        blocks += RastronixFile::Resource(2000, RastronixFile::PathRecords(file.clipPath), "Clip") +
                  RastronixFile::Resource(2999, "\4Clip");
    blocks += file.resources;
    return fmt::format("%BeginRastronix: {}\n{}%EndRastronix\n", blocks.size(), Lines(Hexadecimal(blocks), "% "));
}

std::string ProfileComments(const RastronixFile& file)
{
    if (file.profile.empty())
        return {};
    return fmt::format("%%BeginICCProfile: (Profile) -1 {}\n{}%%EndICCProfile\n",
                       file.profileInBase85 ? "ASCII" : "Hex",
                       Lines(file.profileInBase85 ? Base85(file.profile) + "~>" : Hexadecimal(file.profile), "%"));
}

// Without `draws`, both the drawing and the comment that describes its data are left out, while
// the resources, profile and setup stay.
std::string Body(const RastronixFile& image, bool draws = true)
{
    return (draws ? ImageDataComment(image) : "") + ResourceComments(image) + ProfileComments(image) + image.setup +
           (draws ? Drawing(image) : "") + "%%EOF\n";
}

bool IsProcess(const RastronixFile::Ink& ink)
{
    return ink.name == "Cyan" || ink.name == "Magenta" || ink.name == "Yellow" || ink.name == "Black";
}

/// How much of an ink each pixel takes. A leading black with no other process ink is given as gray levels.
std::vector<uint8_t> InkAmounts(const RastronixFile& file, size_t ink)
{
    // For the inks Black and Gold, a first sample of 200 is a gray level and becomes the amount
    // 55. Behind Cyan, Magenta and Yellow, Black is not the first ink and its samples are amounts
    // already.
    const bool isGray =
        ink == 0 && file.inks[0].name == "Black" && std::count_if(file.inks.begin(), file.inks.end(), IsProcess) == 1;
    const std::string pixels = file.Pixels();
    std::vector<uint8_t> amounts;
    for (size_t at = ink; at < pixels.size(); at += file.inks.size())
        amounts.push_back(isGray ? ~pixels[at] : pixels[at]);
    return amounts;
}

// Makes a gray file of one ink. Full ink, 255, must come out black, so the amounts are inverted.
// Clip path, resources and profile are not passed on.
std::string Plate(const RastronixFile& file, size_t ink)
{
    RastronixFile plate{.columns = file.columns,
                        .rows = file.rows,
                        .resolution = file.resolution,
                        .mode = RastronixFile::kGray,
                        .encoding = file.encoding,
                        .creator = file.creator,
                        .depth = file.depth};
    for (const uint8_t amount : InkAmounts(file, ink))
        plate.pixels += static_cast<char>(~amount);
    return HeaderComments(plate, {}) + ImageDataComment(plate) + Drawing(plate) + "%%EOF\n";
}

RastronixFile Composite(const RastronixFile& file)
{
    std::string cmyk(size_t{4} * file.columns * file.rows, '\0');
    for (size_t ink = 0; ink < file.inks.size(); ++ink) {
        const std::vector<uint8_t> amounts = InkAmounts(file, ink);
        // Adds up what the inks contribute and stops at full ink. An amount of 200 with a share of
        // 0.5 adds 100; on top of 200 that would be 300 and becomes 255. The cast keeps bytes
        // above 127 from counting as negative.
        for (size_t i = 0; i < cmyk.size(); ++i)
            cmyk[i] = static_cast<char>(std::min(255L, static_cast<uint8_t>(cmyk[i]) +
                                                           std::lround(amounts[i / 4] * file.inks[ink].cmyk[i % 4])));
    }
    RastronixFile composite = file;
    // Channels goes by the inks while there are any, so they must go for `mode` to count.
    composite.inks.clear();
    composite.mode = RastronixFile::kCMYK;
    composite.pixels = cmyk;
    return composite;
}

/// The comments have one length whatever the offset of the first plate.
std::string InkComments(const RastronixFile& file, const std::string& name, const std::vector<std::string>& plates,
                        size_t offset)
{
    std::string process, customNames, customColors, plateFiles;
    // `offset` moves on by the size of the plate just described, so it is where the next one
    // starts.
    for (size_t i = 0; i < file.inks.size(); offset += plates[i++].size()) {
        const RastronixFile::Ink& ink = file.inks[i];
        if (IsProcess(ink)) {
            process += " " + ink.name;
        } else {
            customNames += " (" + ink.name + ")";
            customColors += fmt::format("%%CMYKCustomColor: {} ({})\n", fmt::join(ink.cmyk, " "), ink.name);
        }
        plateFiles += file.plateFiles
                          ? fmt::format("%%PlateFile: ({}) EPS Local {}.{}\n", ink.name, name, i)
                          : fmt::format("%%PlateFile: ({}) EPS #{:010} {}\n", ink.name, offset, plates[i].size());
    }
    return (process.empty() ? "" : "%%DocumentProcessColors:" + process + "\n") +
           (customNames.empty() ? "" : "%%DocumentCustomColors:" + customNames + "\n") + customColors + plateFiles;
}

// The header takes 4 + 4 + 4 + 16 + 2 = 30 bytes, the value it gives as the start of the
// PostScript. The length covers what is passed in; plates appended later lie beyond it.
std::string WithDOSHeader(const RastronixFile& file, std::string postScript)
{
    if (!file.dosHeader)
        return postScript;
    return "\xC5\xD0\xD3\xC6" + LittleEndian32(kDOSHeaderSize) + LittleEndian32(postScript.size()) +
           std::string(16, '\0') + "\xFF\xFF" + postScript;
}

std::string SeparatedFile(const RastronixFile& file, const std::string& name)
{
    std::vector<std::string> plates;
    for (size_t ink = 0; ink < file.inks.size(); ++ink)
        plates.push_back(file.plateFiles ? "" : Plate(file, ink));
    // An interpreter that is given the whole file must stop before the plates.
    const std::string stop = file.plateFiles || file.dosHeader ? "" : "currentfile closefile\n";
    const std::string body = Body(Composite(file), file.composite) + stop;
    const auto mainPart = [&](size_t firstPlate) {
        return WithDOSHeader(file, HeaderComments(file, InkComments(file, name, plates, firstPlate)) + body);
    };
    // The offset of the first plate is the length of the main part, which contains that offset.
    // The inner call measures the length with 0, and the padded numbers keep it the same in the
    // outer one.
    std::string bytes = mainPart(mainPart(0).size());
    for (const std::string& plate : plates)
        bytes += plate;
    return bytes;
}

} // namespace

int RastronixFile::Channels() const
{
    // A mode's number happens to be its number of channels.
    return inks.empty() ? static_cast<int>(mode) : static_cast<int>(inks.size());
}

// The pattern gives x = 2, y = 1 in channel 1 the value 2 * 12 + 16 + 60 = 100. Larger sums wrap
// at 256. It depends on nothing but the fields, so a test can ask for it again to compare.
std::string RastronixFile::Pixels() const
{
    if (!pixels.empty())
        return pixels;
    const int channels = Channels();
    std::string pattern;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            for (int channel = 0; channel < channels; ++channel)
                pattern += static_cast<char>(x * (19 - 7 * channel) + y * (3 + 13 * channel) + 60 * channel);
    return pattern;
}

std::string RastronixFile::JPEG() const
{
    return CompressJPEG(columns, rows, Channels(), Pixels());
}

std::string RastronixFile::Bytes(const std::string& name) const
{
    return inks.empty() ? WithDOSHeader(*this, HeaderComments(*this, {}) + Body(*this)) : SeparatedFile(*this, name);
}

std::string RastronixFile::Write(const ScratchFolder& folder, const std::string& name) const
{
    for (size_t ink = 0; plateFiles && ink < inks.size(); ++ink)
        folder.Write(fmt::format("{}.{}", name, ink), Plate(*this, ink));
    // Plate comments get the name without its folder: "a/b.eps" is written there, but its plates
    // are called "b.eps.0" and so on. Without a slash, npos + 1 is 0 and the name stays whole.
    return folder.Write(name, Bytes(name.substr(name.rfind('/') + 1)));
}

std::vector<std::string> RastronixFile::PageOptions() const
{
    return {"-dFIXEDMEDIA", fmt::format("-dDEVICEWIDTHPOINTS={}", Points(*this, columns)),
            fmt::format("-dDEVICEHEIGHTPOINTS={}", Points(*this, rows))};
}

std::vector<RastronixFile::Ink> RastronixFile::ProcessInks(const std::vector<Ink>& spots)
{
    std::vector<Ink> inks{
        {"Cyan", {1, 0, 0, 0}}, {"Magenta", {0, 1, 0, 0}}, {"Yellow", {0, 0, 1, 0}}, {"Black", {0, 0, 0, 1}}};
    inks.insert(inks.end(), spots.begin(), spots.end());
    return inks;
}

// The name follows a byte with its length, so it can have at most 255 bytes; "Clip" takes 1 + 4
// bytes and one of padding. The data length is given without the padding.
std::string RastronixFile::Resource(int id, const std::string& data, const std::string& name)
{
    return "8BIM" + BigEndian(id, 2) + PaddedToEven(BigEndian(name.size(), 1) + name) + BigEndian(data.size(), 4) +
           PaddedToEven(data);
}

// The data follow a head of 28 bytes: four numbers, the last being the bytes in a row of RGB
// pixels, and 12 zeros.
std::string RastronixFile::Thumbnail(int width, int height, const std::string& rgb, bool asJPEG)
{
    const std::string data = asJPEG ? CompressJPEG(width, height, 3, rgb) : rgb;
    return Resource(1036, BigEndian(asJPEG, 4) + BigEndian(width, 4) + BigEndian(height, 4) + BigEndian(width * 3, 4) +
                              std::string(12, '\0') + data);
}

// Each record has 26 bytes, so a path of one triangle takes 1 + 1 + 3 records, or 130 bytes.
std::string RastronixFile::PathRecords(const std::vector<Subpath>& path)
{
    // Fixed point with 24 bits after the point: 0.5 becomes 00800000, and -0.5 becomes FF800000.
    const auto fixed = [](double value) { return BigEndian(std::lround(value * (1 << 24)), 4); };
    std::string records = BigEndian(6, 2) + std::string(24, '\0');
    for (const Subpath& subpath : path) {
        records += BigEndian(subpath.isOpen ? 3 : 0, 2) + BigEndian(subpath.corners.size(), 2) +
                   BigEndian(subpath.operation, 2) + std::string(20, '\0');
        for (size_t index = 0; index < subpath.corners.size(); ++index) {
            // The vertical coordinate comes first.
            const auto point = [&](const Point& at) { return fixed(at.y) + fixed(at.x); };
            const Point& corner = subpath.corners[index];
            // On a straight side both control points coincide with the corner.
            const auto [before, after] = subpath.handles.empty() ? std::pair(corner, corner) : subpath.handles[index];
            records += BigEndian(subpath.isOpen ? 5 : 2, 2) + point(before) + point(corner) + point(after);
        }
    }
    return records;
}
