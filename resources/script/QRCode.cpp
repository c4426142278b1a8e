/*
 * Shows the five kinds of QR code to scripts. Kind() builds a whole table for each: the object
 * type, its properties, and the method that creates one. Each kind has its own provider boss,
 * which must be registered in the boss table and passed to Kind().
 */
#include "components/pageitems/eps/qrcode/script/QRCodeScriptID.h"
#include "host/core/BossTable.h"
#include "host/script/ScriptElements.h"

namespace {

// The script interfaces go onto the data bosses that resources/bosses/QRCode.cpp defines.
// kQRCodeScriptProviderBoss has a general name, but kElements uses it for vCards.
const BossTable kBosses{
    AddTo(kQRPlainTextDataBoss, {{IID_ISCRIPT, kQRCodePlainTextScriptImpl}}),
    AddTo(kQRHyperLinkDataBoss, {{IID_ISCRIPT, kQRCodeHyperlinkScriptImpl}}),
    AddTo(kQREmailDataBoss, {{IID_ISCRIPT, kQRCodeEmailScriptImpl}}),
    AddTo(kQRSMSDataBoss, {{IID_ISCRIPT, kQRCodeSMSScriptImpl}}),
    AddTo(kQRvCardDataBoss, {{IID_ISCRIPT, kQRCodeVCardScriptImpl}}),
    Boss(kQRCodePlainTextScriptProviderBoss, {{IID_ISCRIPTPROVIDER, kQRCodePlainTextScriptProviderImpl}}),
    Boss(kQRCodeHyperlinkScriptProviderBoss, {{IID_ISCRIPTPROVIDER, kQRCodeHyperlinkScriptProviderImpl}}),
    Boss(kQRCodeEmailScriptProviderBoss, {{IID_ISCRIPTPROVIDER, kQRCodeEmailScriptProviderImpl}}),
    Boss(kQRCodeTextMsgScriptProviderBoss, {{IID_ISCRIPTPROVIDER, kQRCodeTextMsgScriptProviderImpl}}),
    Boss(kQRCodeScriptProviderBoss, {{IID_ISCRIPTPROVIDER, kQRCodeScriptProviderImpl}}),
};

/// The elements of one kind: its object under a page item with its texts and its swatch, and the method that makes one.
ScriptTable Kind(ClassID provider, ScriptID type, const char* name, const ScriptMethod& create,
                 std::initializer_list<std::pair<ScriptID, const char*>> texts)
{
    // Every kind has a swatch, so callers pass only the texts. An email code ends up with four
    // properties: swatch, to, subject and body.
    std::vector<ScriptProperty> properties{{kQRSwatchProperty, "swatch", ScriptType::kSwatch}};
    // Phone numbers and postal codes are strings as well, so a value such as 01234 keeps its
    // leading zero.
    for (const auto& [property, itsName] : texts)
        properties.push_back({property, itsName, ScriptType::kString});
    // The object sits under page items only, but documents and pages can create one too. The
    // properties and the method therefore have different owners and need an entry each, with the
    // same provider.
    return {{{.id = type, .name = name, .parents = {kPageItemObject}, .provider = provider}},
            {{.provider = provider, .owners = {type}, .properties = properties},
             {.provider = provider, .owners = {kDocumentObject, kPageObject, kPageItemObject}, .methods = {create}}}};
}

// An array with one table for each kind, since Kind() returns a complete table. To add a kind, add
// its call here and its provider and script rows to kBosses. Both the hyperlink and the vCard have
// a property named "URL", told apart by their IDs.
const ScriptTable kElements[] = {
    Kind(kQRCodePlainTextScriptProviderBoss, kQRPlainTextObject, "plain text QR code",
         {kCreatePlainTextQRCodeMethod, "create plain text QR code"}, {{kQRTextProperty, "text"}}),
    Kind(kQRCodeHyperlinkScriptProviderBoss, kQRHyperlinkObject, "hyperlink QR code",
         {kCreateHyperlinkQRCodeMethod, "create hyperlink QR code"}, {{kQRLinkProperty, "URL"}}),
    Kind(kQRCodeEmailScriptProviderBoss, kQREmailObject, "email QR code",
         {kCreateEmailQRCodeMethod, "create email QR code"},
         {{kQRToProperty, "to"}, {kQRSubjectProperty, "subject"}, {kQRBodyProperty, "body"}}),
    Kind(kQRCodeTextMsgScriptProviderBoss, kQRSMSObject, "SMS QR code", {kCreateSMSQRCodeMethod, "create SMS QR code"},
         {{kQRNumberProperty, "number"}, {kQRMessageProperty, "message"}}),
    Kind(kQRCodeScriptProviderBoss, kQRVCardObject, "vCard QR code", {kCreateVCardQRCodeMethod, "create vCard QR code"},
         {{kQRFirstNameProperty, "first name"},
          {kQRLastNameProperty, "last name"},
          {kQRTitleProperty, "title"},
          {kQRWorkPhoneProperty, "work phone"},
          {kQRCellPhoneProperty, "cell phone"},
          {kQREmailProperty, "email"},
          {kQRCardURLProperty, "URL"},
          {kQROrganisationProperty, "organisation"},
          {kQRStreetProperty, "street"},
          {kQRCityProperty, "city"},
          {kQRStateProperty, "state"},
          {kQRPostalCodeProperty, "postal code"},
          {kQRCountryProperty, "country"}}),
};

} // namespace
