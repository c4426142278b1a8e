/*
 * Holds the parameters of the import command between the caller's Set and the command's reading of
 * them, without checking any.
 */
#include "components/pageitems/eps/import/IImportEPSCmdData.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/objects/CXoUnknown.h"

namespace {

class ImportEPSCmdData final : public CXoUnknown<IImportEPSCmdData> {
public:
    using CXoUnknown::CXoUnknown;

    void Set(IDataBase* database, UID item, XoReal resolution, IXoStream* stream, Vq::UIFlags uiFlags,
             const EPSImportFlags& importFlags, UID previewImage) override
    {
        // Database and UID are kept as one reference, and the two getters take it apart again.
        fItem = {database, item};
        fResolution = resolution;
        // Kept as a plain pointer with no reference counted, so the stream has to outlive the
        // command's run.
        fStream = stream;
        fUIFlags = uiFlags;
        fImportFlags = importFlags;
        fPreviewImage = previewImage;
    }

    IDataBase* GetDataBase() const override { return fItem.GetDataBase(); }
    UID GetItemUID() const override { return fItem.GetUID(); }
    XoReal GetResolution() const override { return fResolution; }
    IXoStream* GetStream() const override { return fStream; }
    Vq::UIFlags GetUIFlags() const override { return fUIFlags; }
    EPSImportFlags GetImportFlags() const override { return fImportFlags; }
    UID GetPreviewImageUID() const override { return fPreviewImage; }

private:
    UIDRef fItem;
    XoReal fResolution = 72;
    IXoStream* fStream = nullptr;
    Vq::UIFlags fUIFlags = Vq::kFullUI;
    // Until Set is called, only the reading of OPI links is switched on here; the other flags keep
    // the defaults of their type.
    EPSImportFlags fImportFlags{.readOPILinks = true};
    UID fPreviewImage;
};

REGISTER_IMPLEMENTATION(ImportEPSCmdData, kImportEPSCmdDataImpl);

} // namespace
