#pragma once

#include "components/pageitems/eps/qrcode/QRCodeID.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/values/XoString.h"

/// What every kind of payload can say about itself. Neither text is translatable.
class IQRCodeStringData : public IXoUnknown {
public:
    /// The text that is encoded into the symbol.
    virtual XoString GetQRCodeString() const = 0;
    /// A short form of it, for the user.
    virtual XoString GetSummaryString() const = 0;
};

/// On a QR data object and on the commands that make one. Its texts are those of the data object's kind; on a command
/// they are empty.
class IQRCodeMetaData : public IQRCodeStringData {
public:
    static constexpr XoIID kDefaultIID = IID_IQRCODEMETADATA;

    /// The error correction that was asked for. It is only stored: every symbol is encoded at level M.
    enum ErrorLevel : int32_t { kDefaultErrorLevel = 2 };

    virtual void SetErrorLevel(ErrorLevel level) = 0;
    /// The swatch that the code is drawn in; none stands for black.
    virtual void SetSwatchUID(UID swatch) = 0;
    virtual ErrorLevel GetErrorLevel() const = 0;
    virtual UID GetSwatchUID() const = 0;
};
