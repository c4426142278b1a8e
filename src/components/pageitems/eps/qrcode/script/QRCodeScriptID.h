// eps/qrcode/script shows QR codes to scripts: the data object of each kind is a script object under its item, and each
// kind has a provider for its properties and for the methods that make one.
#pragma once

#include "components/pageitems/eps/qrcode/QRCodeID.h"
#include "sdk/script/ScriptID.h"

inline constexpr ClassID kQRCodePlainTextScriptProviderBoss{kEPSItemPrefix + 0x2E};
inline constexpr ClassID kQRCodeHyperlinkScriptProviderBoss{kEPSItemPrefix + 0x2F};
inline constexpr ClassID kQRCodeEmailScriptProviderBoss{kEPSItemPrefix + 0x30};
inline constexpr ClassID kQRCodeTextMsgScriptProviderBoss{kEPSItemPrefix + 0x31};
inline constexpr ClassID kQRCodeScriptProviderBoss{kEPSItemPrefix + 0x32};

// The properties are also the arguments of the methods. Every kind has this one.
inline constexpr ScriptID kQRSwatchProperty = FourCC("QRsw");

inline constexpr ScriptID kQRPlainTextObject = FourCC("QRPT");
inline constexpr ScriptID kCreatePlainTextQRCodeMethod = FourCC("QrPt");
inline constexpr ScriptID kQRTextProperty = FourCC("TYPt");

inline constexpr ScriptID kQRHyperlinkObject = FourCC("QRHy");
inline constexpr ScriptID kCreateHyperlinkQRCodeMethod = FourCC("Qurl");
inline constexpr ScriptID kQRLinkProperty = FourCC("QrUr");

inline constexpr ScriptID kQREmailObject = FourCC("QReM");
inline constexpr ScriptID kCreateEmailQRCodeMethod = FourCC("Qrem");
inline constexpr ScriptID kQRToProperty = FourCC("QETo");
inline constexpr ScriptID kQRSubjectProperty = FourCC("QRSu");
inline constexpr ScriptID kQRBodyProperty = FourCC("GNbo");

inline constexpr ScriptID kQRSMSObject = FourCC("QRTM");
inline constexpr ScriptID kCreateSMSQRCodeMethod = FourCC("QrSm");
inline constexpr ScriptID kQRNumberProperty = FourCC("QPhN");
inline constexpr ScriptID kQRMessageProperty = FourCC("QRtM");

inline constexpr ScriptID kQRVCardObject = FourCC("QRvC");
inline constexpr ScriptID kCreateVCardQRCodeMethod = FourCC("QrVc");
inline constexpr ScriptID kQRFirstNameProperty = FourCC("QRFN");
inline constexpr ScriptID kQRLastNameProperty = FourCC("QRLN");
inline constexpr ScriptID kQRTitleProperty = FourCC("QRTl");
inline constexpr ScriptID kQRWorkPhoneProperty = FourCC("QRPh");
inline constexpr ScriptID kQRCellPhoneProperty = FourCC("QRCP");
inline constexpr ScriptID kQREmailProperty = FourCC("QREm");
inline constexpr ScriptID kQRCardURLProperty = FourCC("QRUr");
inline constexpr ScriptID kQROrganisationProperty = FourCC("QROg");
inline constexpr ScriptID kQRStreetProperty = FourCC("QRAd");
inline constexpr ScriptID kQRCityProperty = FourCC("QRCi");
inline constexpr ScriptID kQRStateProperty = FourCC("QRSt");
inline constexpr ScriptID kQRPostalCodeProperty = FourCC("QRPC");
inline constexpr ScriptID kQRCountryProperty = FourCC("QRCn");
