/*
 * Registers a data boss and a create command for each of five kinds of QR code, both built from
 * the same list of fields so that they hold the same payload. The builder functions complete such
 * a list with metadata and one further row. The table also ties QR data to EPS items and gives six
 * selection bosses their barcode suite.
 */
#include "components/pageitems/eps/qrcode/IQRCodeDataRef.h"
#include "host/core/BossTable.h"
#include "sdk/selection/SelectionID.h"

namespace {

using Rows = std::vector<InterfaceRow>;

// These lists must stand above kBosses, since objects in one file are initialised in the order of
// their definition and the table reads them.
const Rows kEmail{{IID_IQREMAILDATA, kQREmailDataImpl}};
const Rows kHyperLink{{IID_IQRHYPERLINKDATA, kQRHyperLinkDataImpl}};
const Rows kPlainText{{IID_IQRPLAINTEXTDATA, kQRPlainTextDataImpl}};
const Rows kSMS{{IID_IQRSMSDATA, kQRSMSDataImpl}};
// The one kind whose payload is spread over two interfaces.
const Rows kVCard{{IID_IQRVCARDDATA, kQRvCardDataImpl}, {IID_IQRVCARDDATA_2, kQRvCardData_2Impl}};

// Takes the fields by value because it appends to them; the shared lists stay unchanged. For
// kVCard the result has four rows: two of fields, the metadata and the further one.
BossRows PayloadBoss(ClassID boss, Rows fields, InterfaceRow further)
{
    fields.insert(fields.end(), {{IID_IQRCODEMETADATA, kQRCodeMetaDataImpl}, further});
    return Boss(boss, std::move(fields));
}

BossRows DataBoss(ClassID boss, const Rows& fields)
{
    return PayloadBoss(boss, fields, {IID_IQRCODEFRAMEREF, Host("UIDData")});
}

BossRows KindCommandBoss(ClassID boss, ImplementationID command, const Rows& fields)
{
    return PayloadBoss(boss, fields, {IID_ICOMMAND, command});
}

// Adds the suite and its selection extension together, so no selection boss can get one without
// the other.
BossRows Suite(ClassID selection, ImplementationID suite, ImplementationID extension)
{
    return AddTo(selection, {{IID_IBARCODESUITE, suite}, {IID_ISELECTIONEXTENSION, extension}});
}

// The general create command is built with CommandBoss, as it carries its own command data and not
// the fields of one kind.
const BossTable kBosses{
    AddTo(kEPSItemBoss,
          {{IID_IBOOLDATA, Host("BoolData")}, {IID_IQRCODEDATAREF, Host("OwnedUIDData"), kQRCodeDataPromise}}),
    AddTo(kUtilsBoss, {{IID_IBARCODEFACADE, kBarcodeFacadeImpl}}),

    DataBoss(kQREmailDataBoss, kEmail),
    DataBoss(kQRHyperLinkDataBoss, kHyperLink),
    DataBoss(kQRPlainTextDataBoss, kPlainText),
    DataBoss(kQRSMSDataBoss, kSMS),
    DataBoss(kQRvCardDataBoss, kVCard),

    CommandBoss(kCreateQRCodeCmdBoss, kCreateQRCodeCmdImpl, {IID_ICREATEQRCODECMDDATA, kCreateQRCodeCmdDataImpl}),
    KindCommandBoss(kCreateQRCodeEmailCmdBoss, kCreateQRCodeEmailCmdImpl, kEmail),
    KindCommandBoss(kCreateQRCodeHyperLinkCmdBoss, kCreateQRCodeHyperLinkCmdImpl, kHyperLink),
    KindCommandBoss(kCreateQRCodePlainTextCmdBoss, kCreateQRCodePlainTextCmdImpl, kPlainText),
    KindCommandBoss(kCreateQRCodeSmsCmdBoss, kCreateQRCodeSmsCmdImpl, kSMS),
    KindCommandBoss(kCreateQRCodevCardCmdBoss, kCreateQRCodevCardCmdImpl, kVCard),

    Suite(kAbstractSelectionBoss, kBarcodeSuiteASBImpl, kBarcodeSuiteASBSelectionExtImpl),
    Suite(kNoSelectionBoss, kBarcodeSuiteDefaultCSBImpl, kBarcodeSuiteDefaultCSBSelectionExtImpl),
    Suite(kLayoutSelectionBoss, kBarcodeSuiteLayoutCSBImpl, kBarcodeSuiteLayoutCSBSelectionExtImpl),
    Suite(kTextSelectionBoss, kBarcodeSuiteTextCSBImpl, kBarcodeSuiteTextCSBSelectionExtImpl),
    Suite(kTableSelectionBoss, kBarcodeSuiteTableCSBImpl, kBarcodeSuiteTableCSBSelectionExtImpl),
    Suite(kStructureSelectionBoss, kBarcodeSuiteXMLCSBImpl, kBarcodeSuiteXMLCSBSelectionExtImpl),
};

} // namespace
