/*
 * Offers SVG to the host's placing machinery as an import format and hands the actual work on.
 * Files are judged by extension or type code, streams by their content through the facade. An
 * import checks the stream once more, logs the start, runs ImportSVG and logs success only if an
 * item came back. The file types and extensions that are reported come from one table.
 */
#include "components/pageitems/svg/ISVGPlaceProviderFacade.h"
#include "components/pageitems/svg/SVGImport.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/objects/Services.h"
#include "sdk/session/ISession.h"
#include "sdk/session/UsageLogging.h"

namespace {

struct FileKind {
    uint32_t type;
    const char* extension;
};

// The order matters: GetFileType and GetExtension use the same index, so 0 is plain and 1 is
// compressed in both.
constexpr FileKind kFileKinds[] = {{FourCC("SVG "), "SVG"}, {FourCC("SVGZ"), "SVGZ"}};
constexpr int32_t kFileKindCount = std::size(kFileKinds);

void LogImportStep(const char* step)
{
    // The service may be absent or switched off, and then the step is dropped.
    if (const auto log = QuerySession<IUsageLogging>(); log && log->IsEnabled())
        log->LogEvent("SVGImportWorkflow", "ImportSVG", step);
}

class SVGPlaceProvider final : public CXoUnknown<IImportProvider> {
public:
    using CXoUnknown::CXoUnknown;

    int32_t CountFileTypes() const override { return kFileKindCount; }
    // An index other than 1 gives the plain type, so a bad index cannot read past the table.
    uint32_t GetFileType(int32_t index) const override { return kFileKinds[index == 1 ? 1 : 0].type; }

    XoFlavor GetInternalFlavor() const override { return {}; }
    int32_t CountExternalFlavors() const override { return 0; }
    ExternalFlavor GetExternalFlavor(int32_t) const override { return {}; }

    int32_t CountFormats() const override { return 1; }
    XoString GetFormatName(int32_t) const override { return "SVG"; }
    // Format 0 is the only one; another format has no extensions.
    int32_t CountExtensions(int32_t format) const override { return format == 0 ? kFileKindCount : 0; }
    XoString GetExtension(int32_t format, int32_t index) const override
    {
        // GetExtension(0, 1) gives "SVGZ". GetExtension(1, 0) gives an empty string, because
        // CountExtensions(1) is 0 and no index is below that.
        return XoString::Plain(index >= 0 && index < CountExtensions(format) ? kFileKinds[index].extension : "");
    }

    ImportAbility CanImportThisFile(const PWFile& file) const override
    {
        for (const FileKind& kind : kFileKinds) {
            // Either match is enough, so a file with the right type code is taken whatever its
            // extension is.
            if (file.GetExtension().Compare(false, kind.extension) == 0 || file.GetFileType() == kind.type)
                return kFullImport;
        }
        return kCannotImport;
    }

    ImportAbility CanImportThisStream(IXoStream* stream) override
    {
        return UtilsBoss::QueryUtils<Facade::ISVGPlaceProviderFacade>()->CanImportStream(stream);
    }

    void ImportThis(IDataBase* database, IXoStream* stream, Vq::UIFlags uiFlags, UIDRef* imported,
                    const UIDRef*) override
    {
        *imported = UIDRef(database, UID());
        // A stream without an SVG tag leaves the result a null UID in the target database and is
        // not logged.
        if (CanImportThisStream(stream) == kCannotImport)
            return;
        LogImportStep("ImportButtonClicked");
        *imported = ImportSVG(database, stream, uiFlags);
        // Those who read the log know this spelling.
        if (*imported)
            LogImportStep("ImportSuccessfull");
    }
};

class SVGPlaceService final : public CServiceProvider {
public:
    using CServiceProvider::CServiceProvider;

    // The host finds the provider through this service ID.
    ServiceID GetServiceID() override { return kImportProviderService; }
};

} // namespace

REGISTER_IMPLEMENTATION(SVGPlaceProvider, kSVGPlaceProviderImpl);
REGISTER_IMPLEMENTATION(SVGPlaceService, kSVGPlaceServiceImpl);
