// eps/import recognises EPS, PICT, WMF and EMF streams, and makes page items of them with their previews.
#pragma once

#include "components/pageitems/eps/model/IEPSAttributes.h"

class IXoStream;

/// The parameters of `kImportEPSCmdBoss`, which fills an item that the caller has made. The command's boss may also be
/// given, as `IURIData`, the URI that the item's link is to have.
class IImportEPSCmdData : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IIMPORTEPSCMDDATA;

    /// The item is a graphic, or a group that the PostScript is converted into. The caller keeps the stream alive.
    /// `previewImage` is an image object to serve as the proxy; with none the command draws its own.
    virtual void Set(IDataBase* database, UID item, XoReal resolution, IXoStream* stream, Vq::UIFlags uiFlags,
                     const EPSImportFlags& importFlags, UID previewImage) = 0;

    /// What `Set` stored.
    virtual IDataBase* GetDataBase() const = 0;
    virtual UID GetItemUID() const = 0;
    virtual XoReal GetResolution() const = 0;
    virtual IXoStream* GetStream() const = 0;
    virtual Vq::UIFlags GetUIFlags() const = 0;
    virtual EPSImportFlags GetImportFlags() const = 0;
    virtual UID GetPreviewImageUID() const = 0;
};
