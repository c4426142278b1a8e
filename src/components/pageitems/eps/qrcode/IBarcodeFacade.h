#pragma once

#include "components/pageitems/eps/qrcode/IQRCodeMetaData.h"

namespace Facade {

/// Makes QR code items; a utility.
///
/// Each create is one undo step and answers the new item, or none. The item goes into `target`; when that has a
/// database but no UID, it stays held for placing. A target that takes no graphic, and a region where QR codes are not
/// offered, are refused silently; every other failure is the global error.
class IBarcodeFacade : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IBARCODEFACADE;
    using ErrorLevel = IQRCodeMetaData::ErrorLevel;

    struct VCardData {
        XoString firstName, lastName, title, workPhone, cellPhone, email, url, organisation, street, city, postalCode,
            country;
    };

    struct VCardData2 {
        XoString firstName, lastName, title, workPhone, cellPhone, email, url, organisation, street, city, state,
            postalCode, country;
    };

    /// The recipient and the subject may have 100 UTF-16 units each.
    virtual UID CreateEmailQRCode(const UIDRef& target, const XoString& to, const XoString& subject,
                                  const XoString& body, ErrorLevel level, const UID& swatch) = 0;
    /// Each field may have 100 units.
    virtual UID CreateVCardQRCode(const UIDRef& target, const VCardData& card, ErrorLevel level, const UID& swatch) = 0;
    /// The number may have 100 units, the message 165.
    virtual UID CreateSMSQRCode(const UIDRef& target, const XoString& number, const XoString& message, ErrorLevel level,
                                const UID& swatch) = 0;
    /// These take whatever fits a symbol.
    virtual UID CreateHyperlinkQRCode(const UIDRef& target, const XoString& url, ErrorLevel level,
                                      const UID& swatch) = 0;
    virtual UID CreatePlainTextQRCode(const UIDRef& target, const XoString& text, ErrorLevel level,
                                      const UID& swatch) = 0;
    /// Whether the item is marked as a QR code and has a data object of one of the five kinds.
    virtual bool IsQRCodeItem(const UIDRef& item) const = 0;
    /// As `CreateVCardQRCode`, with a state in the address.
    virtual UID CreateVCard2QRCode(const UIDRef& target, const VCardData2& card, ErrorLevel level,
                                   const UID& swatch) = 0;
};

} // namespace Facade
