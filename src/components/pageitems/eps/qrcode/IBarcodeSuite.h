#pragma once

#include "components/pageitems/eps/qrcode/IBarcodeFacade.h"

class ISubject;

/// Makes a QR code in the selection, and finds one that is selected. Call it on the abstract selection. A selected
/// frame takes the new code as its content and selected text as an inline item; otherwise it is held for placing.
class IBarcodeSuite : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IBARCODESUITE;
    using ErrorLevel = IQRCodeMetaData::ErrorLevel;
    using VCardData = Facade::IBarcodeFacade::VCardData;
    using VCardData2 = Facade::IBarcodeFacade::VCardData2;

    /// Whether the selection itself can take a new code.
    virtual bool CanCreateQRCode() const = 0;

    /// As in `Facade::IBarcodeFacade`; each answers `kFailure` when no code was made.
    virtual ErrorCode CreateEmailQRCode(const XoString& to, const XoString& subject, const XoString& body,
                                        ErrorLevel level, const UID& swatch) = 0;
    virtual ErrorCode CreateVCardQRCode(const VCardData& card, ErrorLevel level, const UID& swatch) = 0;
    virtual ErrorCode CreateSMSQRCode(const XoString& number, const XoString& message, ErrorLevel level,
                                      const UID& swatch) = 0;
    virtual ErrorCode CreateHyperlinkQRCode(const XoString& url, ErrorLevel level, const UID& swatch) = 0;
    virtual ErrorCode CreatePlainTextQRCode(const XoString& text, ErrorLevel level, const UID& swatch) = 0;

    /// Whether one QR code item, or its frame, is selected alone.
    virtual bool IsQRCodeSelected() const = 0;
    /// That item's data object; without a UID when there is none.
    virtual UID GetQRCodeDataUID() = 0;
    virtual UIDRef GetQRCodeDataRef() = 0;

    virtual ErrorCode CreateVCard2QRCode(const VCardData2& card, ErrorLevel level, const UID& swatch) = 0;

    /// The hooks of `SelectionExt`. No QR suite keeps anything that they would have to maintain.
    virtual void Startup() {}
    virtual void Shutdown() {}
    virtual XoIID GetWatchedProtocol() const { return {}; }
    virtual void HandleChange(ClassID /*change*/, ISubject* /*subject*/, XoIID /*protocol*/, void* /*changedBy*/) {}
    virtual void SelectionChanged() {}
    virtual void SelectionAttributeChanged() {}
};
