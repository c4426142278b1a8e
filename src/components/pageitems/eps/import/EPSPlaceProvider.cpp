/*
 * Offers the place provider for EPS, PICT, WMF and EMF graphics, and registers it with its
 * service. Static tables answer which file types, flavors and extensions are handled, while the
 * content of a stream decides whether and as what it is imported. Recognition also remembers the
 * last kind found, which then governs the format name. A recognised stream is handed to
 * `EPSPlacement`, which does the import itself.
 */
#include "components/pageitems/eps/import/EPSPlacement.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/objects/Services.h"

#include <algorithm>
#include <span>

namespace {

constexpr uint32_t kFileTypes[] = {FourCC("EPSF"), FourCC("EPSP"), FourCC("TEXT"), FourCC("PCTF"),
                                   FourCC("PCTP"), FourCC("PICT"), FourCC("WMFF"), FourCC("WMFP")};
constexpr ExternalFlavor kFlavors[] = {kLXCBExternalFlavor, kEnhMetafileExternalFlavor, kMetafileExternalFlavor};

constexpr const char* kEPSExtensions[] = {"EPS", "LX", "TRP", "DCS", "XoG"};
constexpr const char* kPICTExtensions[] = {"PCT", "PIC"};
constexpr const char* kWMFExtensions[] = {"WMF"};
constexpr const char* kEMFExtensions[] = {"EMF"};
/// Other formats use this extension too, so such files are known only by their content.
constexpr std::string_view kAmbiguousExtension = "PIC";

// The default value, with an empty name and no extensions, stands in for a format index that is
// out of range.
struct Format {
    const char* name = "";
    std::span<const char* const> extensions;
};

/// In the order of `GraphicKind`.
constexpr Format kFormats[] = {
    {"EPS", kEPSExtensions},
    {"Macintosh PICT Format", kPICTExtensions},
    {"Windows Meta Files", kWMFExtensions},
    {"Windows Enhanced Meta Files", kEMFExtensions},
};

// Looks up a table row without trusting the index. `std::ssize` is signed, so -1 compares as less
// than zero and is refused; with the four rows of `kFormats`, 3 is the last index that gives a row
// and 4 gives `outOfRange`.
template <class Rows, class Row>
Row RowOr(const Rows& rows, int32_t index, Row outOfRange)
{
    return index >= 0 && index < std::ssize(rows) ? rows[index] : outOfRange;
}

bool IsOwnExtension(const XoString& extension)
{
    for (const Format& format : kFormats) {
        for (const char* own : format.extensions) {
            // "PCT" matches here, but "PIC" is passed over and ends in false, which leaves
            // `CanImportThisFile` to go by the file type.
            if (own != kAmbiguousExtension && extension.Compare(false, own) == 0)
                return true;
        }
    }
    return false;
}

class EPSPlaceProvider final : public CXoUnknown<IImportProvider> {
public:
    using CXoUnknown::CXoUnknown;

    int32_t CountFileTypes() const override { return std::size(kFileTypes); }
    uint32_t GetFileType(int32_t index) const override { return RowOr(kFileTypes, index, FourCC("WMFP")); }

    XoFlavor GetInternalFlavor() const override { return kPageItemFlavor; }
    int32_t CountExternalFlavors() const override { return std::size(kFlavors); }
    ExternalFlavor GetExternalFlavor(int32_t index) const override { return RowOr(kFlavors, index, kNoExternalFlavor); }

    int32_t CountFormats() const override { return std::size(kFormats); }

    /// Once a stream has been recognised, every index names that stream's format.
    XoString GetFormatName(int32_t format) const override
    {
        // After a WMF stream, index 0 gives "Windows Meta Files", not "EPS". The extension getters
        // below do not look at `fLastKind` and keep to the index they are given.
        return RowOr(kFormats, fLastKind ? static_cast<int32_t>(*fLastKind) : format, Format()).name;
    }

    int32_t CountExtensions(int32_t format) const override
    {
        return static_cast<int32_t>(RowOr(kFormats, format, Format()).extensions.size());
    }

    XoString GetExtension(int32_t format, int32_t index) const override
    {
        // An unknown format yields an empty span, so the outer lookup then finds no row and
        // answers "" for whatever index is passed.
        return RowOr(RowOr(kFormats, format, Format()).extensions, index, "");
    }

    ImportAbility CanImportThisFile(const PWFile& file) const override
    {
        const bool hasOwnType = std::count(std::begin(kFileTypes), std::end(kFileTypes), file.GetFileType()) != 0;
        // Either sign is enough, and the content is not read here. A file of type TEXT passes, for
        // example, and is judged only when its stream is recognised.
        return IsOwnExtension(file.GetExtension()) || hasOwnType ? kFullImport : kCannotImport;
    }

    ImportAbility CanImportThisStream(IXoStream* stream) override { return Recognize(stream).ability; }

    void ImportThis(IDataBase* database, IXoStream* stream, Vq::UIFlags uiFlags, UIDRef* imported,
                    const UIDRef* previous) override
    {
        *imported = {database, kInvalidUID};
        // The stream is recognised afresh, so the import does not depend on an earlier
        // `CanImportThisStream`. The invalid UID set above is what the caller gets if the stream
        // is refused.
        const StreamRecognition recognition = Recognize(stream);
        if (recognition.ability == kCannotImport)
            return;
        *imported = EPSPlacement(this, stream, recognition, uiFlags, previous ? *previous : UIDRef()).Run(database);
    }

private:
    StreamRecognition Recognize(IXoStream* stream)
    {
        const StreamRecognition recognition = StreamRecognition::Of(stream);
        // A stream of no known kind leaves the earlier kind in place, and with it the name that
        // `GetFormatName` gives.
        if (recognition.kind)
            fLastKind = recognition.kind;
        return recognition;
    }

    std::optional<GraphicKind> fLastKind;
};

class EPSPlaceService final : public CServiceProvider {
public:
    using CServiceProvider::CServiceProvider;

    ServiceID GetServiceID() override { return kImportProviderService; }
};

REGISTER_IMPLEMENTATION(EPSPlaceProvider, kEPSPlaceProviderImpl);
REGISTER_IMPLEMENTATION(EPSPlaceService, kEPSPlaceServiceImpl);

} // namespace
