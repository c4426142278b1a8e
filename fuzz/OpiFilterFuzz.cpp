// The OPI and DCS engine's filter over PostScript with its linked files: images, EPS, DCS plates, fonts and included
// files. The first piece is the input; each further piece is a file, its path on its first line.
#include "fuzz/FuzzBytes.h"
#include "tests/support/MemoryOpiHost.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    const uint8_t what = in.Byte();
    const uint8_t how = in.Byte();
    const uint8_t limits = in.Byte();
    MemoryOpiHost host;
    if (what & 1)
        host.ReplaceEverything();
    OpiEngineOptions& options = host.options;
    options.prescanReferences = what & 2;
    options.stripProxies = what & 4;
    options.useResolvedPaths = what & 8;
    options.hexImageData = what & 16;
    options.reportPlates = what & 32;
    options.skipPostScriptReaders = what & 64;
    constexpr OpiPlate kPlates[] = {OpiPlate::kComposite, OpiPlate::kBlack,  OpiPlate::kCyan,
                                    OpiPlate::kMagenta,   OpiPlate::kYellow, OpiPlate::kOther};
    if (how & 1)
        host.SelectPlate(kPlates[(how >> 1) % 6], (how >> 1) % 6 == 5 ? "Gold" : "");
    options.maxNestingDepth = how >> 4 & 3;
    options.downSampleResolution = how & 0x40 ? 36 : 0;
    options.inputSize = how & 0x80 ? static_cast<uint32_t>(size) : 0;
    host.blockSize = (limits & 0x0F) == 0 ? MemoryOpiHost::kNoLimit : (limits & 0x0F) * 7;
    if (limits & 0x10)
        host.allocationsLeft = limits >> 5;

    const std::string_view input = in.Piece();
    while (!in.Rest().empty()) {
        const std::string_view file = in.Piece();
        const size_t lineEnd = std::min(file.find('\n'), file.size());
        host.files[std::string(file.substr(0, lineEnd))] = file.substr(std::min(lineEnd + 1, file.size()));
    }
    if (what & 0x80 && !host.files.empty())
        host.ProcessDcsFile(host.files.begin()->first);
    else
        host.Filter(input);
    // Whatever the input, every block is freed and every stream closed.
    if (!host.IsClean())
        std::abort();
    return 0;
}
