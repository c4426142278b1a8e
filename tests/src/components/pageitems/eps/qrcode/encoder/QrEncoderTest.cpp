/*
 * Takes payloads through the QR encoder and judges the symbols from outside. Most tests draw the
 * symbol as a picture and expect a barcode scanner to return the payload. What a scanner corrects
 * or ignores, such as padding, format bits, segment boundaries and the choice of mask, is compared
 * with fixed values or with a second calculation made in the test. The last tests write a symbol
 * as EPS and check its text, its printed form and its reaction to a failing output.
 */
#include "components/pageitems/eps/qrcode/encoder/QrEncoder.h"

#include "components/pageitems/eps/qrcode/encoder/QRCodeEPSWriter.h"
#include "components/pageitems/eps/qrcode/encoder/QrCodewords.h"
#include "components/pageitems/eps/qrcode/encoder/QrMasking.h"
#include "components/pageitems/eps/qrcode/encoder/QrPenalty.h"
#include "components/pageitems/eps/qrcode/encoder/QrSegmentation.h"
#include "tests/support/Barcode.h"
#include "tests/support/Files.h"

#include <algorithm>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <random>

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

std::string Repeated(std::string_view piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

std::string RandomText(std::string_view alphabet, size_t length)
{
    // Seeding with the length makes the text the same in each run. The raw output is used because
    // the standard fixes that sequence, whereas the results of its distributions may differ
    // between libraries.
    std::mt19937 random(length);
    std::string text;
    while (text.size() < length)
        text += alphabet[random() % alphabet.size()];
    return text;
}

QrMatrix Encode(std::string_view payload, const QrSettings& settings = {})
{
    return QrEncodePayload(payload, settings).value();
}

std::optional<std::string> Scan(const QrMatrix& symbol)
{
    constexpr int kScale = 3;
    constexpr int kQuiet = 4;
    // The QR standard asks for four light modules around a symbol. Version 1 gives (21 + 8) * 3 =
    // 87 pixels a side, and its first module starts at pixel 12.
    const int side = (symbol.Size() + 2 * kQuiet) * kScale;
    Picture picture{side, side, std::vector<uint8_t>(side * side * 3, 255)};
    for (int y = 0; y < symbol.Size() * kScale; ++y)
        for (int x = 0; x < symbol.Size() * kScale; ++x)
            if (symbol[y / kScale][x / kScale])
                std::fill_n(&picture.rgb[((y + kQuiet * kScale) * side + x + kQuiet * kScale) * 3], 3, 0);
    return ScanBarcode(picture);
}

/// `count` modules as ones and zeros, from a position onwards in steps.
std::string Modules(const QrMatrix& symbol, int row, int column, int rowStep, int columnStep, int count)
{
    std::string modules;
    for (int i = 0; i < count; ++i)
        modules += symbol[row + i * rowStep][column + i * columnStep] ? '1' : '0';
    return modules;
}

/// A payload's segments, each as the letter of its mode and its bytes in brackets.
std::string Split(std::string_view payload)
{
    std::string text;
    // The index relies on the numeric, alphanumeric and byte modes having the values 0, 1 and 2.
    for (const QrSegment& segment : QrSegmentInput(payload, QrLevel::kM))
        text += fmt::format("{}[{}]", "NAB"[int(segment.mode)], segment.bytes);
    return text;
}

/// A version 1 checkerboard, which earns no penalty for runs, blocks or finders, with the given top row.
QrMatrix CheckerboardUnder(std::string_view topRow)
{
    // topRow must hold 21 characters. The twenty rows below it have 210 dark modules, so a top row
    // with 11 brings the total to 221.
    QrMatrix matrix(21);
    for (int row = 0; row < 21; ++row)
        for (int column = 0; column < 21; ++column)
            matrix[row][column] = row == 0 ? topRow[column] == '#' : (row + column) % 2 == 0;
    return matrix;
}

std::string EPSOf(const QrMatrix& symbol, const QRCodeColor& color = {})
{
    std::string file;
    const auto append = [&](std::string_view text) {
        file += text;
        return true;
    };
    EXPECT_TRUE(WriteQRCodeEPS(append, symbol, color));
    return file;
}

class QrLevels : public testing::TestWithParam<QrLevel> {};

} // namespace

TEST_P(QrLevels, EveryVersionFilledToTheBrimScansBack)
{
    for (int number = QrVersion::kFirst; number <= QrVersion::kLast; ++number) {
        SCOPED_TRACE(number);
        // Byte mode takes 4 bits for the mode and 8 for the count, or 16 from version 10 on. The
        // 4-bit terminator rounds that up to 2 or 3 bytes, so the payload fills the data codewords
        // exactly. The alphabet has no digits or capitals, which leaves byte mode as the only
        // choice.
        const size_t headerBytes = number < 10 ? 2 : 3;
        const std::string payload = RandomText("abcdefghijklmnopqrstuvwxyz\n\x01\x80\xC3\xFF",
                                               QrVersion(number).DataCodewords(GetParam()) - headerBytes);
        const QrMatrix symbol = Encode(payload, {.level = GetParam()});
        EXPECT_EQ(symbol.Size(), 17 + 4 * number);
        EXPECT_EQ(Scan(symbol), payload);
    }
}

INSTANTIATE_TEST_SUITE_P(, QrLevels, testing::Values(QrLevel::kL, QrLevel::kM, QrLevel::kQ, QrLevel::kH));

TEST(QrEncoder, EachModeFitsUpToItsCapacityAndNoFurther)
{
    // These are the limits of version 40 at level M, with 2334 data codewords or 18672 bits.
    // Digits use them up exactly: 18 bits of header, 1865 groups of three at 10 bits and 4 bits
    // for the last digit. One more capital would need 18673 bits.
    const std::pair<std::string_view, size_t> limits[] = {
        {"abcdefghijklmnopqrstuvwxyz", 2331}, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:", 3391}, {"0123456789", 5596}};
    for (const auto& [alphabet, limit] : limits) {
        const std::string payload = RandomText(alphabet, limit);
        EXPECT_EQ(Scan(Encode(payload)), payload);
        EXPECT_FALSE(QrEncodePayload(payload + alphabet[0])) << limit;
    }
}

TEST(QrEncoder, AwkwardPayloadsScanBackWhole)
{
    // The explicit length keeps the zero byte, and the empty payload must come back as an empty
    // text rather than as no result. With the widest counts the fifth payload costs 222 bits a
    // repetition when split and 216 when not: 19092 bits against 18596, where 18672 are available.
    const std::string payloads[] = {
        "",
        std::string("a\0b", 3),
        "Grüße aus 東京",
        Repeated("a1111111111", 102),                // over two hundred segments
        Repeated("abcdefghijklmnopqrst1111111", 86), // fits only when it is not split
        "tel" + Repeated("0123456789", 8) + Repeated("CAPITALS 4 U", 4),
        "tel" + Repeated("0123456789", 80) + Repeated("CAPITALS 4 U", 40),
    };
    for (const std::string& payload : payloads)
        EXPECT_EQ(Scan(Encode(payload)), payload);
}

// A scanner corrects or ignores what the next two tests look at.
TEST(QrEncoder, CodewordsAreTerminatedPaddedAndErrorCorrected)
{
    const auto dataOf = [](std::string_view payload) {
        return QrWriteDataBits(QrSegmentInput(payload, QrLevel::kM), QrVersion(1), QrLevel::kM);
    };
    // Mode, count and eight digits take 4 + 10 + 27 = 41 bits. The terminator and zero bits round
    // them up to six bytes, 0xEC and 0x11 alternate up to the 16 data codewords, and ten error
    // correction codewords follow.
    EXPECT_THAT(QrInterleaveWithECC(dataOf("01234567"), QrVersion(1), QrLevel::kM),
                ElementsAre(0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC,
                            0x11, 0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55));

    // Five digits end at bit 31, so the terminator runs over into a fifth byte, which has to be
    // completed before the padding starts.
    const std::vector<uint8_t> spilledTerminator = dataOf("00000");
    EXPECT_THAT(ByteSpan(spilledTerminator).first(6), ElementsAre(0x10, 0x14, 0, 0, 0, 0xEC));
    // Here 4 + 10 + 114 bits fill all 128, which leaves no room for a terminator or padding. The
    // last byte therefore still ends in the digit 9, as binary 1001.
    const std::vector<uint8_t> full = dataOf(Repeated("9", 34));
    EXPECT_EQ(full.size(), 16u);
    EXPECT_EQ(full.back(), 0x79);
}

TEST(QrEncoder, FunctionPatternsStandWhereTheStandardPutsThem)
{
    // With its header the payload needs 122 codewords, which leads to version 7, the smallest that
    // carries version information. Setting the mask makes the format bits predictable.
    const QrMatrix symbol = Encode(Repeated("a", 120), {.mask = 5});
    ASSERT_EQ(symbol.Size(), 45);
    const std::string timing = "11111110" + Repeated("10", 14) + "101111111";
    EXPECT_EQ(Modules(symbol, 6, 0, 0, 1, 45), timing);
    EXPECT_EQ(Modules(symbol, 0, 6, 1, 0, 45), timing);
    EXPECT_TRUE(symbol[37][8]);

    // Level M and mask 5 give these 15 bits, and the symbol holds them twice. The copy around the
    // top left finder has to step over row 6 and column 6, which belong to the timing patterns, so
    // it is read in four pieces.
    const std::string format = "100000011001110";
    EXPECT_EQ(Modules(symbol, 44, 8, -1, 0, 7) + Modules(symbol, 8, 37, 0, 1, 8), format);
    EXPECT_EQ(Modules(symbol, 8, 0, 0, 1, 6) + Modules(symbol, 8, 7, 0, 1, 2) + Modules(symbol, 7, 8, 0, 0, 1) +
                  Modules(symbol, 5, 8, -1, 0, 6),
              format);

    // Both blocks are read from the highest of 18 bits down, the second with rows and columns
    // exchanged. The leading six bits, 000111, are the version number 7.
    std::string topRight, bottomLeft;
    for (int line = 5; line >= 0; --line) {
        topRight += Modules(symbol, line, 36, 0, -1, 3);
        bottomLeft += Modules(symbol, 36, line, -1, 0, 3);
    }
    EXPECT_EQ(topRight, fmt::format("{:018b}", 0x07C94));
    EXPECT_EQ(bottomLeft, topRight);

    // The gaps are equal except for the first, which takes up the remainder: 28 before the 26s in
    // version 32, and 18 before them in version 36.
    EXPECT_THAT(QrVersion(32).AlignmentCenters(), ElementsAre(6, 34, 60, 86, 112, 138));
    EXPECT_THAT(QrVersion(36).AlignmentCenters(), ElementsAre(6, 24, 50, 76, 102, 128, 154));
}

TEST(QrMasking, EveryMaskScans)
{
    const std::string payload = RandomText("abcdefgh", 40);
    for (int mask = 0; mask < kQrMaskCount; ++mask)
        EXPECT_EQ(Scan(Encode(payload, {.mask = mask})), payload) << mask;
}

TEST(QrMasking, PenaltiesCountBlocksRunsFindersAndBalance)
{
    const QrMatrix blank(21);
    // The 20 * 20 overlapping blocks earn 3 each. A line of 21 equal modules earns 3 + 16 = 19,
    // for 21 rows and 21 columns, and having no dark modules at all earns 100.
    EXPECT_EQ(QrPenaltyBlocks(blank), 3 * 20 * 20);
    EXPECT_EQ(QrPenaltyRunsFinderBalance(blank), 42 * 19 + 100);
    EXPECT_EQ(QrPenaltyBlocks(CheckerboardUnder("#####................")), 0);

    // 441 div 100 is 4, so the first row's 221 dark modules pass for 55 per cent and earn 10.
    const std::pair<std::string_view, int> rows[] = {
        {"#.#.#.#.#.#.#.#.#.#.#", 10},          {"#####......#..#..#..#", 3 + 4}, {"#.###.#.#...#...#...#", 40},
        {"#...#...#.#.###.#.#..", 0},           {"#....#.###.#....#...#", 40},    {"#...#...#...#.###.#..", 40},
        {"##..######..##...#...", 4 + 40 + 10},
    };
    // The second row has runs of 5 and 6, for 3 and 4. A finder needs four light modules on one
    // side, and those beyond the edge count: the third row earns 40 at its left end, while the
    // fourth has dark modules too close on both sides. Light on both sides still earns 40 only
    // once, as in the fifth. The last row shows a finder at double width.
    for (const auto& [row, penalty] : rows)
        EXPECT_EQ(QrPenaltyRunsFinderBalance(CheckerboardUnder(row)), penalty) << row;
}

TEST(QrMasking, OnlyTheThreeMasksWithFewestBlocksCompeteAndTiesGoToTheEarlier)
{
    for (int number = 0; number < 200; ++number) {
        const std::string payload = std::to_string(number);
        std::vector<QrMatrix> symbols;
        for (int mask = 0; mask < kQrMaskCount; ++mask)
            symbols.push_back(Encode(payload, {.mask = mask}));
        // The stable sort keeps masks with equal blocks in their numeric order, and min_element
        // returns the first of equal totals. An unstable sort could expect a different symbol from
        // the encoder's.
        std::stable_sort(symbols.begin(), symbols.end(),
                         [](const auto& a, const auto& b) { return QrPenaltyBlocks(a) < QrPenaltyBlocks(b); });
        const auto best = std::min_element(symbols.begin(), symbols.begin() + 3, [](const auto& a, const auto& b) {
            return QrPenaltyBlocks(a) + QrPenaltyRunsFinderBalance(a) <
                   QrPenaltyBlocks(b) + QrPenaltyRunsFinderBalance(b);
        });
        EXPECT_EQ(Encode(payload), *best) << payload;
    }
}

TEST(QrSegmentation, KeepsARunApartOnlyWhenThatSavesBits)
{
    // The payload is what stands between the brackets, joined. In narrow symbols, twelve digits
    // among four capitals cost 102 bits apart and 101 together, so they stay. Fourteen cost 109
    // apart and 112 together, so they get their own segment.
    for (std::string_view expected : {"B[]", "N[01234567890123456789]", "A[HELLO WORLD]", "B[hello]", "B[ABCdef]",
                                      "A[ABCDEF]B[ghi]", "B[abc12345def]", "B[abc]N[123456]B[def]",
                                      "A[AB123456789012CD]", "A[AB]N[12345678901234]A[CD]", "B[abc]A[A1B2C3D4E5F6]"}) {
        std::string payload;
        for (size_t open = expected.find('['); open != expected.npos; open = expected.find('[', open + 1))
            payload += expected.substr(open + 1, expected.find(']', open) - open - 1);
        EXPECT_EQ(Split(payload), expected);
    }
}

TEST(QrSegmentation, SplitsAgainWhenTheCountsGrowWider)
{
    // With 8-bit counts the digits would be worth a segment, at 46 bits against 48. But 209 bytes
    // need version 10, where the wider counts raise that to 56, so the split made for small
    // versions must be given up.
    const std::string longer = Repeated("a", 200) + "123456def";
    EXPECT_EQ(Split(longer), "B[" + longer + "]");
}

TEST(QRCodeEPSWriter, WritesHeaderColorModulesAndTrailer)
{
    const std::string file = EPSOf(Encode("01234567"), {"1 0 0 setrgbcolor\n", "Cyan ", "(A)", "1 0 0 0 (A)", ""});
    // The 21 modules and the margin of 8 share 85.039 points, which makes 2.932379 a module.
    // PostScript counts y upwards, so the top row lies five modules below the upper edge. The
    // second rectangle keeps its x, as the modules are written column by column.
    EXPECT_THAT(file, StartsWith("%!PS-Kelvo-3.1 EPSF-3.0\n%%BoundingBox: 0.000000 0.000000 85.039001 85.039001\n"
                                 "%%LanguageLevel: 3\n%%Pages: 1 \n%%DocumentData: Clean7Bit\n"
                                 "%%DocumentProcessColors: (atend)\n%%DocumentCustomColors: (atend)\n%%EndComments\n"
                                 "/rf { rectfill } bind def\n1 0 0 setrgbcolor\n"
                                 "11.729517 70.377106 2.932379 2.932379 rf\n11.729517 67.44"));
    EXPECT_THAT(file, EndsWith(" rf\n%%Trailer\n%%DocumentProcessColors: Cyan \n%%DocumentCustomColors: (A)\n"
                               "%%CMYKCustomColor: 1 0 0 0 (A)\n%%RGBCustomColor: \n%%EOF\n"));
}

TEST(QRCodeEPSWriter, SmallCodesGrowTo30MillimetresAndAllScanWhenPrinted)
{
    const ScratchFolder folder;
    // Modules are 2 points wide unless the code would then be under 30 millimetres. 62 letters
    // give 33 + 8 modules, or 82 points, which is raised to 85.039. One letter more gives 45
    // modules and 90 points.
    for (const auto& [length, side] : {std::pair{62, "85.039001"}, {63, "90.000000"}, {2331, "370.000000"}}) {
        const std::string payload = RandomText("abcdefgh", length);
        const std::string file = EPSOf(Encode(payload));
        EXPECT_THAT(file, HasSubstr(fmt::format(" {0} {0}\n%%LanguageLevel", side)));
        // Ghostscript does not take the first line for that of an EPS, so it neither crops nor shows the page itself.
        const std::string job = fmt::format("<< /PageSize [{0} {0}] >> setpagedevice\n{1}showpage\n", side, file);
        EXPECT_EQ(ScanBarcode(DrawWithGhostscript(folder.Write("code.ps", job), 144, 2)), payload);
    }
}

TEST(QRCodeEPSWriter, StopsAtTheFirstFailedWrite)
{
    for (int failing = 1; failing <= 3; ++failing) {
        int writes = 0;
        EXPECT_FALSE(WriteQRCodeEPS([&](std::string_view) { return ++writes != failing; }, Encode("1"), {}));
        EXPECT_EQ(writes, failing);
    }
}
