#include "tests/support/Barcode.h"

#include "tests/support/Files.h"
#include "tests/support/Programs.h"

std::optional<std::string> ScanBarcode(const Picture& picture)
{
    constexpr int kNothingFound = 4;
    const ScratchFolder folder;
    const std::string path = folder.Path("code.png");
    picture.WritePNG(path);
    // The other symbologies are off, so that no row of modules can pass for a linear barcode.
    const ProgramResult scan = RunProgram(
        {"zbarimg", "-q", "--raw", "--oneshot", "--nodbus", "-Sdisable", "-Sqrcode.enable", "-Sbinary", path});
    if (scan.status == kNothingFound)
        return std::nullopt;
    if (scan.status != 0)
        throw std::runtime_error("zbarimg: " + scan.err);
    return scan.out;
}
