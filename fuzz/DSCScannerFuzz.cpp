// The comments of an EPS, with or without a DOS binary header: through the comment server into a tag table that is
// then stored, and straight through the scanner. Reads of a few bytes find what reads of the whole find, and the same
// PostScript behind a DOS header gives the same tags.
#include "components/pageitems/eps/EPSID.h"
#include "components/pageitems/eps/dsc/EPSCommentServer.h"
#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "components/pageitems/eps/dsc/scanner/DSCScanner.h"
#include "fuzz/FuzzBytes.h"
#include "sdk/streams/IXferBytes.h"
#include "sdk/streams/StreamUtil.h"
#include "tests/support/DSCTextInput.h"

#include <cstdlib>
#include <fmt/format.h>

namespace {

/// Notes every value that it is handed, reading each byte of each text, so that the sanitizers see any that lies
/// outside, and so that two scans can be compared.
struct Recorder final : DSCHandler {
    void Note(Text text) { log.append(std::to_string(text.size())).append(":").append(text); }
    void Note(double number) { log.append(fmt::format("{} ", number)); }
    template <size_t Count>
    void Note(const DSCNumbers<Count>& numbers)
    {
        for (const double number : numbers)
            Note(number);
    }
    template <class... Values>
    void Note(const char* event, const Values&... values)
    {
        log.append(event).append(" ");
        (Note(values), ...);
        log.append("\n");
    }

    void OnBoundingBox(const DSCNumbers<4>& box) override { Note("box", box); }
    void OnCreator(Text text) override { Note("creator", text); }
    void OnDocumentData(Text text) override { Note("data", text); }
    void OnLanguageLevel(double level) override { Note("level", level); }
    void OnContainsXMP(Text text) override { Note("xmp", text); }
    void OnNeededFont(Text text) override { Note("needs", text); }
    void OnSuppliedFont(Text text) override { Note("has", text); }
    void AddDocumentFont(Text text) override { Note("font", text); }
    void OnNeededProcSet(Text text, double version, double revision) override
    {
        Note("needs procset", text, version, revision);
    }
    void OnSuppliedProcSet(Text text, double version, double revision) override
    {
        Note("has procset", text, version, revision);
    }
    void OnProcessColor(uint16_t plate) override { Note("process", plate); }
    void AddCustomColorName(Text text) override { Note("custom", text); }
    void OnCMYKCustomColor(const DSCNumbers<4>& cmyk, Text text) override { Note("cmyk custom", cmyk, text); }
    void OnRGBCustomColor(const DSCNumbers<3>& rgb, Text text) override { Note("rgb custom", rgb, text); }
    void OnCMYKProcessColor(const DSCNumbers<4>& cmyk, Text text) override { Note("cmyk process", cmyk, text); }
    void OnDocumentInk(Text text, double value) override { Note("ink", text, value); }
    void OnMultiInkColor(const DSCNumbers<7>& values, Text text, const XoHIFICOLOR& inks) override
    {
        Note("multi-ink", values, text, inks.count);
        for (uint32_t ink = 0; ink < inks.count; ++ink)
            Note("  ink", inks.inks[ink].index, inks.inks[ink].amount);
    }
    void OnPlateFile(Text plate, Text file) override { Note("plate file", plate, file); }
    void OnPlateSection(Text plate, double offset, double length) override { Note("plate", plate, offset, length); }
    void EndOfPlateComments(uint16_t count, uint16_t flags) override { Note("plates", count, flags); }
    void OnEndEmbeddedDocument() override { Note("end of document"); }
    void ResetOPIInfo() override { Note("opi"); }
    void OnIncludedImage() override { Note("included image"); }
    void OnOPIImageEnd() override { Note("opi end"); }
    void OnOPI13FileName(Text text) override { Note("opi13 file", text); }
    void OnOPI13ImageID(Text text) override { Note("opi13 id", text); }
    void OnOPI13Dimensions(const DSCNumbers<2>& size) override { Note("opi13 size", size); }
    void OnOPI13CropRect(const DSCNumbers<4>& rect) override { Note("opi13 crop", rect); }
    void OnOPI13Resolution(const DSCNumbers<2>& resolution) override { Note("opi13 resolution", resolution); }
    void OnOPI13Color(const DSCNumbers<4>& cmyk, Text text) override { Note("opi13 color", cmyk, text); }
    void OnOPI13ImageType(const DSCNumbers<2>& type) override { Note("opi13 type", type); }
    void OnOPI20FileName(Text text) override { Note("opi20 file", text); }
    void OnOPI20Dimensions(const DSCNumbers<2>& size) override { Note("opi20 size", size); }
    void OnOPI20CropRect(const DSCNumbers<4>& rect) override { Note("opi20 crop", rect); }
    void OnOPI20Overprint(bool overprints) override { Note("opi20 overprint", overprints); }
    void OnOPI20Inks(OPIInksKind kind, double count) override { Note("opi20 inks", double(kind), count); }
    void OnOPI20Ink(Text text, double level) override { Note("opi20 ink", text, level); }
    void OnImageData(const DSCNumbers<7>& values, Text text) override { Note("image data", values, text); }
    void OnArchImageData(const DSCNumbers<7>& values, Text text) override { Note("arch image data", values, text); }
    void BeginRastronixData(uint32_t size) override { Note("resources", size); }
    void AddRastronixData(Text text) override { Note("resource line", text); }

    std::string log;
};

/// What the scanner reports when the text arrives in reads of at most `chunk` bytes.
std::string Scanned(std::string_view text, const DSCOptions& options, size_t chunk)
{
    DSCTextInput input(text, chunk);
    Recorder recorder;
    const bool isPostScript = DSCScanner(recorder, options).Scan(input, {.length = static_cast<uint32_t>(text.size())});
    return recorder.log + (isPostScript ? "" : "not PostScript");
}

/// The tag table of a file, as it is stored.
std::string StoredTags(const std::string& file, const EPSImportFlags& flags)
{
    const auto tags = CreateObject<IEPSTagTable>(kEPSItemBoss);
    EPSCommentServer(tags, flags).ParseStream(StreamUtil::CreateMemoryStreamRead(file), file.size());
    MemoryXferBytes stored;
    tags->ReadWrite(StreamUtil::CreateMemoryStreamWrite(&stored));
    return stored.TakeBytes();
}

/// A DOS EPS binary header before the PostScript, with a checksum of none, and a TIFF preview behind it.
std::string WithDOSHeader(std::string_view postScript)
{
    const std::string preview = "II*\0\x08\0\0\0\0\0\0\0";
    const auto word = [](size_t value) {
        return std::string{char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    };
    return std::string(DOSEPSBinaryHeader::kMagic.begin(), DOSEPSBinaryHeader::kMagic.end()) + word(30) +
           word(postScript.size()) + word(0) + word(0) + word(30 + postScript.size()) + word(preview.size()) +
           "\xFF\xFF" + std::string(postScript) + preview;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    const uint8_t choice = in.Byte();
    const std::string_view file = in.Rest();
    const bool bit[] = {bool(choice & 1), bool(choice & 2), bool(choice & 4), bool(choice & 8)};
    const DSCOptions options{.details = bit[0], .inkColors = bit[1], .opi = bit[2], .continueForCreator = bit[3]};
    if (choice & 0x80) {
        // Reads of 1 to 15 bytes find what reads of the whole find.
        if (Scanned(file, options, (choice >> 4 & 7) * 2 + 1) != Scanned(file, options, SIZE_MAX))
            std::abort();
        return 0;
    }
    const EPSImportFlags flags{bit[0], bit[1], bit[2], bit[3]};
    const std::string tags = StoredTags(std::string(file), flags);
    // The same PostScript behind a DOS binary header gives the same tags.
    if (choice & 0x40 && !DOSEPSBinaryHeader::HasMagic(AsBytes(file)) && StoredTags(WithDOSHeader(file), flags) != tags)
        std::abort();
    return 0;
}
