/*
 * Writes the PostScript around a placed EPS or DCS file and then the file itself. The plain path
 * keeps the file's own coordinates, while both OPI paths set up a unit square and share
 * `WriteFittedFile` to fill it. Page operators are neutralized before the file is written in each
 * case. The file's content follows only when `writeReplacements` is set, so comments and set-up
 * can go out alone.
 */
#include "opiengine/OpiEpsWriter.h"

#include "opiengine/OpiCommentWriter.h"
#include "opiengine/OpiPlateFile.h"
#include "opiengine/OpiPlateHeader.h"
#include "opiengine/OpiProcSets.h"

namespace {

// `load` fetches the present meaning of `image`, so `OPIimage` keeps it even if `image` is
// redefined later.
constexpr std::string_view kDefineImageOperator = "/OPIimage /image load def\r";
// A placed file may call `showpage` itself, which would eject the page around it half finished.
constexpr std::string_view kNeutralizePage = "/showpage {} def\r/copypage {} def\r";
// Looking the operators up in `systemdict` bypasses any redefinition in the dictionaries above it.
constexpr std::string_view kRealOperators = "/image systemdict /image get def\r"
                                            "/setgray systemdict /setgray get def\r"
                                            "/currentgray systemdict /currentgray get def\r"
                                            "/settransfer systemdict /settransfer get def\r"
                                            "/currenttransfer systemdict /currenttransfer get def\r";

OpiSize SizeOf(const OpiBox& box)
{
    // An empty box counts as 1 by 1, which keeps the divisions in `FitToUnitSquare` from dividing
    // by zero. One side of 0 is enough: 0 by 50 also becomes 1 by 1.
    return box.Width() == 0 || box.Height() == 0 ? OpiSize{1, 1} : OpiSize{box.Width(), box.Height()};
}

void FitToUnitSquare(OpiWriter& out, const OpiBox& box)
{
    const OpiSize size = SizeOf(box);
    // A box from (100, 200) to (300, 600) gives scales of 1/200 and 1/400 and a shift of (-100,
    // -200), so its upper right corner lands on (1, 1).
    OpiWriteScaleAndShift(out, {1 / size.width, 1 / size.height}, {-box.llx, -box.lly});
}

/// A DCS plate is separated already, so it draws with the interpreter's own operators. The composite of a file without
/// the plate is knocked out where it is written.
void SetUpDcsPlate(OpiWriter& out, const OpiPlateInfo& info)
{
    if (OpiHasName(info.plateNames.Span(), out.Context().plateName.View()))
        out.Code(kRealOperators);
}

void WriteFile(OpiWriter& out, const OpiImageFileRecord& file)
{
    if (out.Options().writeReplacements)
        out.Run([&] { return OpiWritePlateFile(out.Context(), file.resolvedPath.CStr()); });
}

/// Draws the file, separated for the current plate, into the unit square.
void WriteFittedFile(OpiWriter& out, const OpiImageFileRecord& file)
{
    const OpiEngineContext& context = out.Context();
    FitToUnitSquare(out, file.plateInfo->bounds);
    out.Code(kNeutralizePage);
    if (context.IsSeparating() && file.plateInfo->isDcs) {
        SetUpDcsPlate(out, *file.plateInfo);
    } else if (context.IsSeparating()) {
        OpiWritePlateSetup(out, context.plate, context.plateName.View());
        // Gives the file's definitions a dictionary of their own, so that they don't overwrite
        // those of the plate set-up.
        out.Code("20 dict begin\r");
    }
    WriteFile(out, file);
}

} // namespace

void OpiWriteEps(OpiWriter& out, const OpiImageFileRecord& file)
{
    const OpiBox& box = file.plateInfo->bounds;
    OpiWritePlainHead(out, file, SizeOf(box), box, true);
    if (out.Options().writeOpi20Comments) {
        // An OPI 2.0 server expects the included image to fill the unit square.
        OpiWriteShiftAndScale(out, {box.llx, box.lly}, SizeOf(box));
        out.Code(kDefineImageOperator);
        OpiWriteIncludedImage(out);
        // Undoes the shift and scale written above, so that the file draws in its own coordinates
        // again.
        FitToUnitSquare(out, box);
    }
    out.Code(kNeutralizePage);
    if (out.Context().IsSeparating() && file.plateInfo->isDcs && !out.Options().reportPlates)
        SetUpDcsPlate(out, *file.plateInfo);
    WriteFile(out, file);
}

void OpiWriteOpi13Eps(OpiWriter& out, const OpiImageFileRecord& file, Opi13Record& record)
{
    // Takes the record by reference and may change it, so it runs before the head, position and
    // crop are written from it.
    OpiCompleteOpi13(record, SizeOf(file.plateInfo->bounds));
    OpiWriteOpi13Head(out, file, record);
    OpiWritePosition(out, record.position);
    OpiWriteCropScale(out, record.Crop());
    OpiWriteCropClip(out, record.Crop());
    if (out.Options().writeOpi20Comments) {
        out.Code(kDefineImageOperator);
        OpiWriteIncludedImage(out);
    }
    WriteFittedFile(out, file);
}

void OpiWriteOpi20Eps(OpiWriter& out, const OpiImageFileRecord& file, const Opi20Record& record)
{
    // The clip comes before the crop's scale, so it bounds the placed area and not the enlarged
    // file. `clip` leaves the path in place, hence the second `newpath`.
    out.Code("newpath\r0 0 moveto 0 1 lineto 1 1 lineto 1 0 lineto closepath\rclip\rnewpath\r");
    if (const std::optional<OpiCrop> crop = record.Crop())
        OpiWriteCropScale(out, *crop);
    // Keeps an `OPIimage` that is already defined. `where` then leaves its dictionary on the
    // stack, which `pop` removes.
    out.Code("/OPIimage where { pop } { /OPIimage /image load def } ifelse\r");
    OpiWriteIncludedImage(out);
    WriteFittedFile(out, file);
}
