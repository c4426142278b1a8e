#pragma once

#include "components/pageitems/eps/import/EPSParse.h"
#include "components/pageitems/eps/model/IEPSAttributes.h"

/// What the steps of one import work on.
struct EPSImportJob {
    UIDRef item;
    IXoStream* stream = nullptr;
    uint32_t streamLength = 0;
    XoReal resolution = 72;
    Vq::UIFlags uiFlags = Vq::kFullUI;
    EPSImportFlags importFlags;
    /// An image that is to serve as the proxy, or none.
    UID previewImage;
    EPSStreamInfo info;

    IDataBase* GetDataBase() const { return item.GetDataBase(); }
    bool MayShowAlerts() const { return uiFlags != Vq::kSuppressUI; }
};
