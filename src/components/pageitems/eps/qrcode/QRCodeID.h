// eps/qrcode makes QR code items: EPS items that show an encoded payload, each linked to a data object that keeps the
// payload's fields.
#pragma once

#include "components/pageitems/eps/EPSID.h"

// The data bosses, one for each kind of payload. Their order differs from that of the command
// bosses: the link is 0x2A here and 0x37 there, vCard 0x2C and 0x35. One cannot be computed from
// the other; `kQRCodeKinds` pairs them.
inline constexpr ClassID kQREmailDataBoss{kEPSItemPrefix + 0x29};
inline constexpr ClassID kQRHyperLinkDataBoss{kEPSItemPrefix + 0x2A};
inline constexpr ClassID kQRPlainTextDataBoss{kEPSItemPrefix + 0x2B};
inline constexpr ClassID kQRvCardDataBoss{kEPSItemPrefix + 0x2C};
inline constexpr ClassID kQRSMSDataBoss{kEPSItemPrefix + 0x2D};
// Belongs to no entry of `kQRCodeKinds`, so `FindQRCodeKind` answers null for it.
inline constexpr ClassID kCreateQRCodeCmdBoss{kEPSItemPrefix + 0x33};
inline constexpr ClassID kCreateQRCodeEmailCmdBoss{kEPSItemPrefix + 0x34};
inline constexpr ClassID kCreateQRCodevCardCmdBoss{kEPSItemPrefix + 0x35};
inline constexpr ClassID kCreateQRCodeSmsCmdBoss{kEPSItemPrefix + 0x36};
inline constexpr ClassID kCreateQRCodeHyperLinkCmdBoss{kEPSItemPrefix + 0x37};
inline constexpr ClassID kCreateQRCodePlainTextCmdBoss{kEPSItemPrefix + 0x38};

inline constexpr XoIID IID_IBARCODESUITE{kEPSItemPrefix + 0x14};
inline constexpr XoIID IID_ICREATEQRCODECMDDATA{kEPSItemPrefix + 0x15};
// The field interfaces of the kinds, each found on the kind's data boss and on its command boss.
inline constexpr XoIID IID_IQRHYPERLINKDATA{kEPSItemPrefix + 0x16};
inline constexpr XoIID IID_IQRPLAINTEXTDATA{kEPSItemPrefix + 0x17};
inline constexpr XoIID IID_IQRVCARDDATA{kEPSItemPrefix + 0x18};
inline constexpr XoIID IID_IQRCODEMETADATA{kEPSItemPrefix + 0x19};
inline constexpr XoIID IID_IQREMAILDATA{kEPSItemPrefix + 0x1A};
inline constexpr XoIID IID_IQRSMSDATA{kEPSItemPrefix + 0x1B};
inline constexpr XoIID IID_IBARCODEFACADE{kEPSItemPrefix + 0x1C};
// A boss with `IID_IQRVCARDDATA` needs this one as well, since the card reads and writes its state
// through it.
inline constexpr XoIID IID_IQRVCARDDATA_2{kEPSItemPrefix + 0x1F};

// Keys for the messages, not text to show.
inline constexpr const char* kQRCodeTooMuchTextKey = "$$$/Error/QRCode/TooMuchText";
inline constexpr const char* kQRCodeTooMuchTextForSMSKey = "$$$/Error/QRCode/TooMuchTextForSMS";
inline constexpr const char* kQRCodeNoSwatchKey = "$$$/Error/QRCode/NoSwatch";
inline constexpr const char* kQRCodeTemporaryFileKey = "$$$/Error/QRCode/TemporaryFile";
