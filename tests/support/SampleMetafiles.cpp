/*
 * Builds three small drawings as WMF, EMF and PICT bytes, each paired with PostScript for the same
 * picture with y downwards. An `Add` appends one encoded record to its writer's string and returns
 * the writer, so calls chain and their order is the order of drawing. `Plain`, `Placeable` and
 * `Finish` put a header and an end record around what has been gathered, and leave the writer as
 * it was. Numbers travel as 64-bit integers and are cut to the width of their field only when
 * written.
 */
#include "tests/support/SampleMetafiles.h"

#include "tests/support/RawBytes.h"

#include <bit>

namespace {

// The cast keeps the low bits, so signed and unsigned values can share a list: -100 as `uint16_t`
// is 0xFF9C.
template <class Value>
std::string Little(const Numbers& numbers)
{
    std::string bytes;
    for (const int64_t number : numbers)
        bytes += Raw(static_cast<Value>(number));
    return bytes;
}

// The negated size wraps around as an unsigned number, and its remainder is the count of missing
// bytes: 3 bytes in units of 2 get one more, 4 get none. This needs a unit that is a power of two.
std::string Padded(std::string_view bytes, size_t unit)
{
    return std::string(bytes) + std::string(-bytes.size() % unit, '\0');
}

// Carries the bits of a float through the integer list: 1.0 becomes 0x3F800000, where a plain
// conversion would give 1.
int64_t Float(float value)
{
    return std::bit_cast<uint32_t>(value);
}

/// Red and green over blue and yellow.
const std::string kFourPixels = ByteString({255, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0});

// `F` negates the vertical scale of the font, as letters would be upside down with y downwards.
// `Four` takes a size and then the top left corner.
constexpr const char* kProlog = R"(
/C {setrgbcolor} def /M {moveto} def /L {lineto} def
/F {exch findfont exch [exch 0 0 2 index neg 0 0] makefont setfont} def
/Four {gsave translate dup scale 2 2 8 [2 0 0 2 0 0] {<ff0000 00ff00 0000ff ffff00>} false 3 colorimage grestore} def
)";

SampleMetafile WMFSample()
{
    WMFWriter wmf;
    wmf.Add(0x020B, {-100, 50}).Add(0x020C, {288, 288}); // a window of two units to the point, away from 0, 0
    wmf.Add(0x00F7, {0x300, 0});                         // a palette takes index 0
    // A record does not say which index its object gets: it is the lowest free one. Adding or
    // moving a creation therefore shifts the numbers that later 0x012D records select.
    wmf.Add(0x02FA, {0, 8, 0, 0, 255}).Add(0x012D, {1}); // a blue pen
    wmf.Add(0x02FC, {0, 255, 0, 0}).Add(0x012D, {2});    // a red brush
    // The sides go bottom, right, top, left. With the window at x 50, y -100, x from 60 to 130
    // becomes (60 - 50) / 2 = 5 to 40 points, and y from -90 to -40 becomes 5 to 30.
    wmf.Add(0x041B, {-40, 130, -90, 60}).Add(0x0418, {-30, 220, -90, 160});
    wmf.Add(0x7777, {1, 2, 3}); // unknown
    wmf.Add(0x061C, {40, 40, -30, 320, -90, 240});
    wmf.Add(0x01F0, {0}).Add(0x02FC, {0, 0xFF00, 0, 0}).Add(0x012D, {0}); // a green brush takes the freed index
    wmf.Add(0x081A, {60, 100, 20, 140, 60, 140, -20, 60});                // three quarters of a pie
    wmf.Add(0x0538, {2, 4, 3, 160, -10, 240, -10, 240, 60, 160, 60, 175, 5, 225, 5, 200, 45});
    wmf.Add(0x001E).Add(0x0416, {60, 330, -10, 260}).Add(0x0415, {40, 310, 10, 280});
    wmf.Add(0x061D, {0x21, 0xF0, 288, 288, -100, 50}).Add(0x0127, {-1}); // the brush, through a clip with a hole
    wmf.Add(0x0214, {80, 60}).Add(0x0213, {80, 200});
    wmf.Add(0x02FB, {-48, 0, 0, 0, 700, 0, 0xA100, 0, 0}, "Times New Roman").Add(0x012D, {3}); // bold Greek
    // The zero byte keeps the position behind the three letters on a word boundary; `Padded` fills
    // up only the end of the record.
    wmf.Add(0x0102, {1}).Add(0x012E, {24 | 6}).Add(0x0521, {3}, "H\xD3H" + ByteString({0}) + Shorts(160, 130));
    wmf.Add(0x02FB, {-40, 0, 900, 0, 400, 0, 0, 0, 0}, "Arial").Add(0x012D, {4}).Add(0x012E, {24});
    wmf.Add(0x0A32, {180, 240, 2, 0}, "FL" + Shorts(60, 20)); // upwards, and spaced out
    // The bitmap's rows run from the bottom up and its pixels start with blue, so `kFourPixels`
    // begins with the lower row.
    wmf.Add(0x0F43, {0x20, 0xCC, 0, 2, 2, 0, 0, 64, 64, 100, 260}, DIBHeader(2, 2, 24) + kFourPixels);
    return {"WMF", wmf.Placeable(2880, 2880, 1440), kProlog + std::string(R"(
        4 setlinewidth 1 setlinejoin 1 setlinecap /B {gsave C eofill grestore 0 0 1 C stroke} def
        5 5 M 40 5 L 40 30 L 5 30 L closepath 1 0 0 B 70 20 15 0 360 arc 1 0 0 B
        115 5 M 135 5 135 35 10 arct 135 35 95 35 10 arct 95 35 95 5 10 arct 95 5 135 5 10 arct closepath 1 0 0 B
        25 60 M 25 60 20 0 90 arcn closepath 0 1 0 B
        55 45 M 95 45 L 95 80 L 55 80 L closepath 62.5 52.5 M 87.5 52.5 L 75 72.5 L closepath 0 1 0 B
        5 90 M 75 90 L stroke 0 1 0 C 105 45 35 35 rectfill 1 1 1 C 115 55 15 15 rectfill 0 0 0 C
        /Times-Bold 24 F 13.5 130 M (H) show /Sigma glyphshow (H) show
        gsave 95 140 translate -90 rotate /Helvetica 20 F 0 0 M (F) show 30 0 M (L) show grestore 32 105 100 Four)")};
}

SampleMetafile EMFSample()
{
    constexpr int64_t kNullPen = 0x80000008;
    EMFWriter emf;
    emf.Add(39, {1, 0, 0xFF, 0}).Add(37, {1}).Add(37, {kNullPen});
    emf.Add(33).Add(17, {6}).Add(43, {100, -100, 700, -500}).Add(34, {-1}); // in twips, with y upwards
    // The isotropic mode shrinks the viewport of 30 by 90 to 30 by 30, which makes this a circle
    // and not a tall ellipse.
    emf.Add(33).Add(17, {7}).Add(9, {10, 10}).Add(11, {30, 90}).Add(12, {45, 5}).Add(42, {0, 0, 10, 10}).Add(34, {1});
    emf.Add(33).Add(35, {Float(1), 0, 0, Float(1), Float(130), Float(5)});
    // The corner (30, 0) below turns to (0, 30) and then moves to (130, 35), as in the PostScript.
    emf.Add(36, {0, Float(1), Float(-1), 0, 0, 0, 2}); // a quarter turn before the move
    emf.Add(86, {0, 0, 0, 0, 3}, Shorts(0, 0, 30, 0, 0, 40)).Add(34, {-1});
    emf.Add(70, {4, 0});                                                            // a comment
    emf.Add(95, {2, 0, 0, 0, 0, 0x12207, 4, 0, 0xFF0000, 0, 2, 8, 4}).Add(37, {2}); // dashes of its own
    emf.Add(59).Add(27, {5, 45}).Add(88, {0, 0, 0, 0, 3}, Shorts(30, 35, 60, 50, 60, 80)).Add(54, {5, 80});
    emf.Add(61).Add(60).Add(63, {0, 0, 0, 0}).Add(37, {kNullPen});
    emf.Add(33).Add(59).Add(42, {70, 45, 110, 85}).Add(60).Add(67, {1});
    // The 48 bytes are a region header of 32 and one rectangle of 16; mode 4 takes that rectangle
    // out of the clip.
    emf.Add(75, {48, 4, 32, 1, 1, 16, 0, 0, 0, 0, 90, 0, 144, 65}); // a round clip less a quarter
    emf.Add(76, {0, 0, 0, 0, 0, 0, 144, 144, 0xF00021}, std::string(56, '\0')).Add(34, {-1});
    emf.Add(57, {2}).Add(46, {110, 50, 140, 80, 125, 0, 125, 144}); // clockwise from the top
    // A positive height is that of the whole cell, so 27 means an em of about 24.17, the size in
    // the PostScript.
    emf.Add(82, {3, 27, 0, 0, 0, 400, 1, 0}, Shorts('A', 'r', 'i', 'a', 'l', 0)).Add(37, {3});
    emf.Add(24, {0xFF0000}).Add(25, {0x00FFFF}).Add(22, {2}); // hanging from its top right corner, on yellow
    // The text starts at byte 76, behind 8 bytes of type and size and 17 numbers of 4. Another
    // number here would move it.
    emf.Add(84, {0, 0, 0, 0, 1, 0, 0, 90, 100, 3, 76, 0, 0, 0, 0, 0, 0}, Shorts('H', 0x20AC, 'H'));
    emf.Add(81, {0, 0, 0, 0, 132, 100, 0, 0, 2, 2, 80, 40, 120, 16, 0, 0xCC0020, -32, 32},
            DIBHeader(2, 2, 24) + kFourPixels); // mirrored
    return {"EMF", emf.Finish(144, 144), kProlog + std::string(R"(
        1 0 0 C 5 5 30 20 rectfill 60 20 15 0 360 arc fill 130 5 M 130 35 L 90 5 L fill
        5 45 M 30 35 60 50 60 80 curveto 5 80 L closepath gsave fill grestore
        0 0 1 C 4 setlinewidth [8 4] 0 setdash stroke
        1 0 0 C 90 65 M 90 65 20 0 270 arc fill 125 65 15 -90 90 arc fill
        1 1 0 C 41.6 100 48.4 27 rectfill 0 0 1 C /Helvetica-Oblique 24.17 F 41.6 121.9 M
        (H) show /Euro glyphshow (H) show -1 1 scale 32 -132 100 Four)")};
}

SampleMetafile PICTSample()
{
    PICTWriter pict;
    pict.Add(0x1E).Add(0xA0, {130}).Add(0xA1, {100, 3}, "odd").Add(0x8200, {0, 2, 0}).Add(0x0200, {1, 2}); // passed
                                                                                                           // over
    pict.Add(0x01, {10, 0, 0, 288, 288}).Add(0x07, {8, 8}).Add(0x0B, {40, 40});
    // The pen of 8 units draws inside the rectangle, so a border of 4 points surrounds the red
    // from 9 to 36 across.
    pict.Add(0x1A, {0xFFFF, 0, 0}).Add(0x31, {10, 10, 60, 80}).Add(0x0E, {0, 409}).Add(0x38); // framed in old blue
    pict.Add(0x51, {10, 100, 70, 160}).Add(0x41, {10, 180, 70, 270}).Add(0x33, {0, 0, 288, 288});
    // Angles count clockwise from the top, so 90 is the right-hand side, which is 0 in the
    // PostScript.
    pict.Add(0x61, {80, 10, 160, 90, 90, 270}).Add(0x71, {22, 0, 0, 0, 0, 90, 100, 90, 170, 160, 100});
    pict.Add(0x14, {2, 0, 0, 0, 0, 0, 0xFFFF, 0}); // a green fill
    // A row of a region lists only where it changes from the one above: 190 to 230 goes on at y
    // 90, 230 to 270 joins at 120, and all goes off at 160. 0x7FFF ends each row and then the
    // region.
    pict.Add(0x84, {36, 90, 190, 160, 270, 90, 190, 230, 0x7FFF, 120, 230, 270, 0x7FFF, 160, 190, 270, 0x7FFF, 0x7FFF});
    pict.Add(0x22, {170, 10}, ByteString({100, 0})).Add(0x23, {}, ByteString({0, -20}));
    // The origin at -20 puts the text's x of -10 at 10 units, or 5 points.
    pict.Add(0x0C, {-20, 0}).Add(0x2C, {8, 999}, "\5Times").Add(0x03, {999}).Add(0x0D, {48}).Add(0x04, {}, "\1");
    pict.Add(0x28, {250, -10}, "\2H\xA5").Add(0x2B, {}, ByteString({80, 20, 1, 'F'}));
    // A row holds its reds, then its greens, then its blues. The 7 counts the packed bytes, and
    // the 5 announces six literal ones: 255, 0, 0, 255, 0, 0 is a red pixel and a green one.
    pict.Add(0x9A, {0, 255},
             PixMapHeader(8, 2, 2, 32, 4) + BigWords({0, 0, 2, 2, 200, 180, 264, 244, 64}) +
                 ByteString({7, 5, 255, 0, 0, 255, 0, 0, 7, 5, 0, 255, 0, 255, 255, 0}));
    return {"PICT", pict.Finish(144, 144, 2), kProlog + std::string(R"(
        0 0 1 C 5 5 35 25 rectfill 1 0 0 C 9 9 27 17 rectfill 0 0 1 C 65 20 15 0 360 arc fill
        115 5 M 135 5 135 35 10 arct 135 35 90 35 10 arct 90 35 90 5 10 arct 90 5 135 5 10 arct fill
        25 60 M 25 60 20 0 270 arc fill 50 45 M 85 45 L 50 80 L fill 5 85 54 4 rectfill 55 75 4 14 rectfill
        /Times-Bold 24 F 5 125 M (H) show /bullet glyphshow 45 135 M (F) show
        0 1 0 C 95 45 20 35 rectfill 95 60 40 20 rectfill 32 100 100 Four)")};
}

} // namespace

std::string BigWords(const Numbers& numbers)
{
    std::string bytes;
    for (const int64_t number : numbers)
        bytes += ByteString({number >> 8, number});
    return bytes;
}

std::string ByteString(const Numbers& numbers)
{
    return Little<uint8_t>(numbers);
}

WMFWriter& WMFWriter::Add(uint16_t type, const Numbers& words, std::string_view bytes)
{
    // The size is in 16-bit words and includes the three of size and type, so one parameter gives
    // 4.
    const std::string parameters = Little<uint16_t>(words) + Padded(bytes, 2);
    records += Raw(uint32_t(3 + parameters.size() / 2), type) + parameters;
    return *this;
}

std::string WMFWriter::Plain() const
{
    // The 12 is nine words of header and three of the end record.
    return Shorts(1, 9, 0x300) + Raw(uint32_t(12 + records.size() / 2)) + Shorts(16, 0, 0, 0) + records +
           Shorts(3, 0, 0);
}

std::string WMFWriter::Placeable(int width, int height, int unitsPerInch) const
{
    // The checksum is the exclusive or of the ten words before it; those that are zero change
    // nothing and are left out.
    const int checksum = 0xCDD7 ^ 0x9AC6 ^ width ^ height ^ unitsPerInch;
    return Shorts(0xCDD7, 0x9AC6, 0, 0, 0, width, height, unitsPerInch, 0, 0, checksum) + Plain();
}

EMFWriter& EMFWriter::Add(uint32_t type, const Numbers& numbers, std::string_view bytes)
{
    const std::string parameters = Little<uint32_t>(numbers) + Padded(bytes, 4);
    records += Raw(type, uint32_t(8 + parameters.size())) + parameters;
    return *this;
}

std::string EMFWriter::Finish(int width, int height) const
{
    // The header record takes 8 + 20 * 4 = 88 bytes and the end record 20. A device of 1440 pixels
    // over 508 mm, or 20 inches, has 72 to the inch.
    const auto size = int64_t(88 + records.size() + 20);
    EMFWriter file;
    file.Add(1, {0,
                 0,
                 width - 1,
                 height - 1,
                 0,
                 0,
                 width * 2540 / 72,
                 height * 2540 / 72,
                 0x464D4520,
                 0x10000,
                 size,
                 0,
                 16,
                 0,
                 0,
                 0,
                 1440,
                 720,
                 508,
                 254});
    file.records += records;
    return file.Add(14, {0, 16, 20}).records;
}

PICTWriter& PICTWriter::Add(uint16_t opcode, const Numbers& words, std::string_view bytes)
{
    // No length is written, so an opcode of variable size needs it among its words.
    opcodes += BigWords({opcode}) + BigWords(words) + Padded(bytes, 2);
    return *this;
}

std::string PICTWriter::Finish(int width, int height, int scale) const
{
    return BigWords({0, 0, 0, height, width, 0x11, 0x02FF}) +
           BigWords({0x0C00, -2, 0, 72 * scale, 0, 72 * scale, 0, 0, 0, height * scale, width * scale, 0, 0}) +
           opcodes + BigWords({0xFF});
}

std::string DIBHeader(int width, int height, int depth, int compression, const Numbers& colors)
{
    // Only colours of a palette are counted; masks at greater depths follow uncounted.
    return Raw(40, width, height) + Shorts(1, depth) +
           Little<uint32_t>({compression, 0, 0, 0, depth <= 8 ? std::ssize(colors) : 0, 0}) + Little<uint32_t>(colors);
}

std::string PixMapHeader(int rowBytes, int width, int height, int depth, int packing, const Numbers& colors)
{
    const bool direct = depth > 8;
    std::string header =
        BigWords({0x8000 | rowBytes, 0, 0, height, width, 0, packing, 0, 0, 72, 0, 72, 0}) +
        BigWords({direct ? 16 : 0, depth, direct ? 3 : 1, direct ? depth / 4 : depth, 0, 0, 0, 0, 0, 0});
    if (!colors.empty())
        header += BigWords({0, 0, 0, std::ssize(colors) - 1});
    // Entries go last index first, so a reader must heed the index in each. The factor 257 widens
    // 255 to 65535.
    for (int64_t i = std::ssize(colors) - 1; i >= 0; --i)
        header += BigWords({i, (colors[i] >> 16) * 257, (colors[i] >> 8 & 255) * 257, (colors[i] & 255) * 257});
    return header;
}

std::vector<SampleMetafile> SampleMetafiles()
{
    return {WMFSample(), EMFSample(), PICTSample()};
}
