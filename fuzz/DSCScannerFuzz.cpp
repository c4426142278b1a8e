// The comments of an EPS, with or without a DOS binary header: through the comment server into a tag table that is
// then stored, or straight through the scanner in reads of a few bytes.
#include "components/pageitems/eps/EPSID.h"
#include "components/pageitems/eps/dsc/EPSCommentServer.h"
#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "components/pageitems/eps/dsc/scanner/DSCScanner.h"
#include "fuzz/FuzzBytes.h"
#include "sdk/streams/IXferBytes.h"
#include "sdk/streams/StreamUtil.h"
#include "tests/support/DSCTextInput.h"

#include <algorithm>
#include <numeric>

namespace {

/// Reads every byte of every text that it is handed, so that the sanitizers see any that lies outside.
struct Toucher final : DSCHandler {
    void Touch(Text text) { sum = std::accumulate(text.begin(), text.end(), sum); }

    void OnCreator(Text text) override { Touch(text); }
    void OnDocumentData(Text text) override { Touch(text); }
    void OnContainsXMP(Text text) override { Touch(text); }
    void OnNeededFont(Text text) override { Touch(text); }
    void OnSuppliedFont(Text text) override { Touch(text); }
    void AddDocumentFont(Text text) override { Touch(text); }
    void OnNeededProcSet(Text text, double, double) override { Touch(text); }
    void OnSuppliedProcSet(Text text, double, double) override { Touch(text); }
    void AddCustomColorName(Text text) override { Touch(text); }
    void OnCMYKCustomColor(const DSCNumbers<4>&, Text text) override { Touch(text); }
    void OnRGBCustomColor(const DSCNumbers<3>&, Text text) override { Touch(text); }
    void OnCMYKProcessColor(const DSCNumbers<4>&, Text text) override { Touch(text); }
    void OnDocumentInk(Text text, double) override { Touch(text); }
    void OnMultiInkColor(const DSCNumbers<7>&, Text text, const XoHIFICOLOR& inks) override
    {
        Touch(text);
        sum += inks.count;
    }
    void OnPlateFile(Text plate, Text file) override
    {
        Touch(plate);
        Touch(file);
    }
    void OnPlateSection(Text plate, double, double) override { Touch(plate); }
    void OnOPI13FileName(Text text) override { Touch(text); }
    void OnOPI13ImageID(Text text) override { Touch(text); }
    void OnOPI13Color(const DSCNumbers<4>&, Text text) override { Touch(text); }
    void OnOPI20FileName(Text text) override { Touch(text); }
    void OnOPI20Ink(Text text, double) override { Touch(text); }
    void OnImageData(const DSCNumbers<7>&, Text text) override { Touch(text); }
    void OnArchImageData(const DSCNumbers<7>&, Text text) override { Touch(text); }
    void AddRastronixData(Text text) override { Touch(text); }

    char sum = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    const uint8_t choice = in.Byte();
    const std::string_view file = in.Rest();
    const bool bit[] = {bool(choice & 1), bool(choice & 2), bool(choice & 4), bool(choice & 8)};
    if (choice & 0x80) {
        // A reader that delivers 1 to 16 bytes at a time.
        DSCTextInput input(file, (choice >> 4 & 7) * 2 + 1);
        Toucher handler;
        const DSCOptions options{.details = bit[0], .inkColors = bit[1], .opi = bit[2], .continueForCreator = bit[3]};
        DSCScanner(handler, options).Scan(input, {.length = static_cast<uint32_t>(file.size())});
        return 0;
    }
    const auto tags = CreateObject<IEPSTagTable>(kEPSItemBoss);
    {
        EPSCommentServer server(tags, {bit[0], bit[1], bit[2], bit[3]});
        server.ParseStream(StreamUtil::CreateMemoryStreamRead(std::string(file)), static_cast<uint32_t>(file.size()));
    }
    MemoryXferBytes stored;
    tags->ReadWrite(StreamUtil::CreateMemoryStreamWrite(&stored));
    return 0;
}
