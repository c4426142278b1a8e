#pragma once

#include "components/pageitems/eps/qrcode/IQRCodeMetaData.h"

/// The parameters of `kCreateQRCodeCmdBoss`, which encodes a text into a new EPS item and holds that for placing. The
/// item becomes the command's item list.
class ICreateQRCodeCmdData : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ICREATEQRCODECMDDATA;

    virtual void Set(IDataBase* database, const XoString& text, IQRCodeMetaData::ErrorLevel level, UID swatch) = 0;

    /// What `Set` stored.
    virtual XoString GetText() const = 0;
    virtual IQRCodeMetaData::ErrorLevel GetLevel() const = 0;
    virtual IDataBase* GetDataBase() const = 0;
    virtual UID GetSwatchUID() const = 0;
};
