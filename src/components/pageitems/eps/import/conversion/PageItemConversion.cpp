/*
 * Checks PostScript for what cannot be converted, converts it into the children of a group item,
 * and replaces a group of one by its child. The check and the conversion each parse the stream
 * with a server of their own, which receives what the parser finds. Failures travel as the global
 * error and not as results.
 */
#include "components/pageitems/eps/import/conversion/PageItemConversion.h"

#include "components/pageitems/eps/import/EPSServer_Preflight.h"
#include "components/pageitems/eps/import/conversion/EPSServer_Display.h"
#include "components/pageitems/eps/model/EPSErrors.h"
#include "enginebinding/Glyphane.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/drawing/PortInterfaces.h"

namespace {

// The sum of painted paths, text runs and images may reach this number: 500 passes and 501 does
// not.
constexpr int32_t kMostConvertedElements = 500;

} // namespace

XoString FindConversionObstacle(IXoStream* stream)
{
    EPSServer_Preflight server;
    // A failed parse gives the same empty text as a stream without obstacles; the global error
    // tells them apart.
    if (const VRNStatus status = PreflightEPSStream(server, stream); status != kVRNSuccess) {
        SetVRNError(status);
        return {};
    }
    const EPSServer_Preflight::Counts& counts = server.GetCounts();
    if (counts.nonNativeColors > 0)
        return "EPS_Place_NonNativeColor";
    if (counts.paintedPaths + counts.textRuns + counts.images > kMostConvertedElements)
        return "EPS_Place_TooManyPageItems";
    return {};
}

void ConvertToPageItems(const EPSImportJob& job)
{
    const VRNBox& box = job.info.bounds;
    const CTDXPort piecesPort(CreateAsPiecesPort(job.item), kAdopt);
    const CGYFontSet fonts = GlyphaneMain::NewFontSet(true);
    // The matrix turns y over within the bounds, as y0 + y1 - y: with bounds from 10 to 110, a y
    // of 110 becomes 10 and 10 becomes 110.
    EPSServer_Display server(job.item, {1, 0, 0, -1, 0, XoReal(box.y0) + box.y1}, job.resolution, job.importFlags);
    const VRNStatus status = ParseEPSStream(job.info, server, job.stream,
                                            {.fontSet = fonts.Get(),
                                             .resolution = float(job.resolution),
                                             .showProgress = job.MayShowAlerts(),
                                             .nameSource = job.stream,
                                             .parser = {.describeText = true}});
    // A command that failed has stopped the parse, and its error says more than the status does.
    if (status != kVRNSuccess && !ErrorUtils::HasError())
        SetVRNError(status);
}

UIDRef UnwrapConversion(const UIDRef& group)
{
    const UIDList children = GetChildren(group);
    if (children.IsEmpty())
        SetEPSError(kCurvamentorImportError);
    if (children.Length() != 1)
        return group;
    // The child leaves the hierarchy before its group is deleted. `children` was filled earlier
    // and still names it.
    InterfacePtr<IHierarchy>(group)->Remove(children.First());
    CmdUtils::ProcessCommand(CmdUtils::CreateCommand(kDeleteUIDsCmdBoss, group));
    return children.GetRef(0);
}
