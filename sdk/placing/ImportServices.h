// What an import is told by the host, and what it tells the host.
#pragma once

#include "sdk/links/URI.h"
#include "sdk/objects/DataInterfaces.h"
#include "sdk/placing/PlacingID.h"

struct ImportFile {
    IDataBase* database = nullptr;
    URI uri;
    Vq::UIFlags uiFlags = Vq::kFullUI;
};

/// On a command that imports a file.
using IImportFileCmdData = IData<ImportFile, IID_IIMPORTFILECMDDATA.value>;

/// On the session of a host that shows which import is under way. The stand-in has no window to show it in.
class IImportStatus : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IIMPORTSTATUS;

    /// The name is empty for data that come from no file.
    virtual void SetCurrentImport(const UIDRef& item, const XoString& fileName) = 0;
};

/// A utility that says whether all pasted PostScript is to become page items, and not only the illustration product's.
using IPasteConversionPolicy = IData<bool, IID_IPASTECONVERSIONPOLICY.value>;

/// On the session of a host that may do without previews: whether imports draw or convert their graphics at all.
using IPreviewPolicy = IData<bool, IID_IPREVIEWPOLICY.value>;

/// On a graphic of a host that places files with several images: which of them it shows.
using IImageIndex = IData<uint16_t, IID_IIMAGEINDEX.value>;
