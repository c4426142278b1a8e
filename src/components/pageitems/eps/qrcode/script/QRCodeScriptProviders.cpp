/*
 * Defines one script provider for each kind of QR payload: plain text, hyperlink, email, text
 * message and business card. Each class passes a Kind() description to the shared base, which uses
 * it to serve properties and data objects. When the base handles the create method of the kind, it
 * calls back into CreateCode, which reads the texts from the request and passes them to the
 * matching facade call. The business card builds its fields and its arguments from a table, where
 * the other kinds write them out.
 */
#include "components/pageitems/eps/qrcode/VCardFields.h"
#include "components/pageitems/eps/qrcode/script/QRCodeKindScriptProvider.h"
#include "components/pageitems/eps/qrcode/script/QRCodeScriptID.h"
#include "plugin/ImplementationRegistration.h"

namespace {

using Facade::IBarcodeFacade;

class QRCodePlainTextScriptProvider final : public QRCodeKindScriptProvider {
public:
    // Kind() is static because it runs before the base class is constructed, when no member of the
    // object may be used yet.
    explicit QRCodePlainTextScriptProvider(IControllingUnknown* boss) : QRCodeKindScriptProvider(boss, Kind()) {}

private:
    static QRCodeScriptKind Kind()
    {
        // The ID of a field serves both as the property and as the name of the create argument, so
        // it has to match the one that CreateCode reads. With alwaysLinksToCalledObject set, a
        // kCreateMethod sent as a get links the data to the object called and not to its parent.
        return {.dataBoss = kQRPlainTextDataBoss,
                .dataInterface = IID_IQRPLAINTEXTDATA,
                .createMethod = kCreatePlainTextQRCodeMethod,
                .fields = {{kQRTextProperty, &IQRPlainTextData::GetText, &IQRPlainTextData::SetText}},
                .alwaysLinksToCalledObject = true};
    }

    UID CreateCode(IBarcodeFacade* facade, const IScriptRequestData* request, const UIDRef& target,
                   UID swatch) const override
    {
        return facade->CreatePlainTextQRCode(target, ReadTextArgument(request, kQRTextProperty), kLevel, swatch);
    }
};

class QRCodeHyperlinkScriptProvider final : public QRCodeKindScriptProvider {
public:
    explicit QRCodeHyperlinkScriptProvider(IControllingUnknown* boss) : QRCodeKindScriptProvider(boss, Kind()) {}

private:
    static QRCodeScriptKind Kind()
    {
        // Both flags keep their default of false: reading the swatch of a code that has none
        // fails, and a kCreateMethod sent as a get links to the parent.
        return {.dataBoss = kQRHyperLinkDataBoss,
                .dataInterface = IID_IQRHYPERLINKDATA,
                .createMethod = kCreateHyperlinkQRCodeMethod,
                .fields = {{kQRLinkProperty, &IQRHyperLinkData::GetURL, &IQRHyperLinkData::SetURL}}};
    }

    UID CreateCode(IBarcodeFacade* facade, const IScriptRequestData* request, const UIDRef& target,
                   UID swatch) const override
    {
        return facade->CreateHyperlinkQRCode(target, ReadTextArgument(request, kQRLinkProperty), kLevel, swatch);
    }
};

class QRCodeEmailScriptProvider final : public QRCodeKindScriptProvider {
public:
    explicit QRCodeEmailScriptProvider(IControllingUnknown* boss) : QRCodeKindScriptProvider(boss, Kind()) {}

private:
    static QRCodeScriptKind Kind()
    {
        // Rows are looked up by property, so their order does not affect gets and sets. What
        // matters is that the getter and setter in a row belong to the same text.
        return {.dataBoss = kQREmailDataBoss,
                .dataInterface = IID_IQREMAILDATA,
                .createMethod = kCreateEmailQRCodeMethod,
                .fields = {{kQRToProperty, &IQREmailData::GetTo, &IQREmailData::SetTo},
                           {kQRSubjectProperty, &IQREmailData::GetSubject, &IQREmailData::SetSubject},
                           {kQRBodyProperty, &IQREmailData::GetBody, &IQREmailData::SetBody}}};
    }

    UID CreateCode(IBarcodeFacade* facade, const IScriptRequestData* request, const UIDRef& target,
                   UID swatch) const override
    {
        // The three texts have one type and are told apart by position alone, so a swapped pair
        // would compile and put the subject where the body belongs.
        return facade->CreateEmailQRCode(target, ReadTextArgument(request, kQRToProperty),
                                         ReadTextArgument(request, kQRSubjectProperty),
                                         ReadTextArgument(request, kQRBodyProperty), kLevel, swatch);
    }
};

class QRCodeTextMsgScriptProvider final : public QRCodeKindScriptProvider {
public:
    explicit QRCodeTextMsgScriptProvider(IControllingUnknown* boss) : QRCodeKindScriptProvider(boss, Kind()) {}

private:
    static QRCodeScriptKind Kind()
    {
        // Both texts are optional in a create: one that is absent is read as empty and still
        // passed on.
        return {.dataBoss = kQRSMSDataBoss,
                .dataInterface = IID_IQRSMSDATA,
                .createMethod = kCreateSMSQRCodeMethod,
                .fields = {{kQRNumberProperty, &IQRSMSData::GetNumber, &IQRSMSData::SetNumber},
                           {kQRMessageProperty, &IQRSMSData::GetMessage, &IQRSMSData::SetMessage}}};
    }

    UID CreateCode(IBarcodeFacade* facade, const IScriptRequestData* request, const UIDRef& target,
                   UID swatch) const override
    {
        return facade->CreateSMSQRCode(target, ReadTextArgument(request, kQRNumberProperty),
                                       ReadTextArgument(request, kQRMessageProperty), kLevel, swatch);
    }
};

/// The property of each row of `kVCardFields`.
constexpr ScriptID kVCardProperties[] = {
    kQRFirstNameProperty,  kQRLastNameProperty, kQRTitleProperty,        kQRWorkPhoneProperty, kQRCellPhoneProperty,
    kQREmailProperty,      kQRCardURLProperty,  kQROrganisationProperty, kQRStreetProperty,    kQRCityProperty,
    kQRPostalCodeProperty, kQRCountryProperty,  kQRStateProperty};
// Rows are paired by position, and this compares only the lengths. A property added to one table
// needs its partner at the same index in the other; note that the state comes last here, after the
// country.
static_assert(std::size(kVCardProperties) == std::size(kVCardFields));

// Fills the card through the member pointer in each row, so a new row in both tables is picked up
// here without further code. Arguments that are absent become empty texts.
IBarcodeFacade::VCardData2 ReadVCardScriptArguments(const IScriptRequestData* request)
{
    IBarcodeFacade::VCardData2 card;
    for (size_t row = 0; row < std::size(kVCardFields); ++row)
        card.*kVCardFields[row].member = ReadTextArgument(request, kVCardProperties[row]);
    return card;
}

/// The provider of business cards.
class QRCodeScriptProvider final : public QRCodeKindScriptProvider {
public:
    explicit QRCodeScriptProvider(IControllingUnknown* boss) : QRCodeKindScriptProvider(boss, Kind()) {}

private:
    static QRCodeScriptKind Kind()
    {
        std::vector<QRCodeScriptField> fields;
        // Uses the same pairing as ReadVCardScriptArguments, so a property reads and writes the
        // text that the create method fills from the argument of that ID.
        for (size_t row = 0; row < std::size(kVCardFields); ++row)
            fields.emplace_back(kVCardProperties[row], kVCardFields[row].get, kVCardFields[row].set);
        // This is the one kind that sets readsMissingSwatch, so a card without a swatch can be
        // read without an error.
        return {.dataBoss = kQRvCardDataBoss,
                .dataInterface = IID_IQRVCARDDATA,
                .createMethod = kCreateVCardQRCodeMethod,
                .fields = std::move(fields),
                .readsMissingSwatch = true};
    }

    UID CreateCode(IBarcodeFacade* facade, const IScriptRequestData* request, const UIDRef& target,
                   UID swatch) const override
    {
        // The card travels as one struct, so its texts are matched by member and not by argument
        // position.
        return facade->CreateVCard2QRCode(target, ReadVCardScriptArguments(request), kLevel, swatch);
    }
};

// The classes are local to this file, so these lines are what ties each one to its implementation
// ID. A new kind needs a line of its own.
REGISTER_IMPLEMENTATION(QRCodePlainTextScriptProvider, kQRCodePlainTextScriptProviderImpl);
REGISTER_IMPLEMENTATION(QRCodeHyperlinkScriptProvider, kQRCodeHyperlinkScriptProviderImpl);
REGISTER_IMPLEMENTATION(QRCodeEmailScriptProvider, kQRCodeEmailScriptProviderImpl);
REGISTER_IMPLEMENTATION(QRCodeTextMsgScriptProvider, kQRCodeTextMsgScriptProviderImpl);
REGISTER_IMPLEMENTATION(QRCodeScriptProvider, kQRCodeScriptProviderImpl);

} // namespace
