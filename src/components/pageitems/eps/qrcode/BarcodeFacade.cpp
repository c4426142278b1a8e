/*
 * Turns a request for a QR code into one processed command, optionally followed by placing the
 * result. The public creates differ in the command boss and the list of fields they pass; the
 * shared `Create` template checks the target, fills the command through setter pointers and runs
 * it. The command leaves its new item on the document's place gun. If the target has a UID, the
 * item is taken from the gun, put into the target and fitted there; otherwise it stays held.
 */
#include "components/pageitems/eps/qrcode/IQRCodeDataRef.h"
#include "components/pageitems/eps/qrcode/QRCodeKinds.h"
#include "components/pageitems/eps/qrcode/VCardFields.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IHierarchy.h"
#include "sdk/placing/IFrameFittingUtils.h"
#include "sdk/placing/IPlaceBehavior.h"
#include "sdk/placing/IPlaceGun.h"
#include "sdk/session/ISession.h"
#include "sdk/session/PagewellSessionDataManager.h"

namespace {

/// How many UTF-16 units a field may have.
struct Limit {
    int32_t length;
    const char* message;
};

// The limits are inclusive: 100 units pass and 101 are refused.
constexpr Limit kFieldLimit{100, kQRCodeTooMuchTextKey};
constexpr Limit kSMSMessageLimit{165, kQRCodeTooMuchTextForSMSKey};

/// A field that the kind command is to be given.
template <class Fields>
struct Field {
    void (Fields::*set)(const XoString& value);
    // A reference, not a copy, so the string has to outlive the call to `Create` that reads it.
    const XoString& value;
    // Without a limit the length is not checked here; a text too long for a symbol fails later,
    // when `CreateQRCodeCmd` encodes it.
    std::optional<Limit> limit;
};

bool IsQRCodeTarget(const UIDRef& target)
{
    const InterfacePtr<IPlaceBehavior> behavior(target);
    return behavior && behavior->CanReplace();
}

bool IsQRCodeCreationAllowed()
{
    return PagewellSessionDataManager::GetInstance().Get<std::string>(kRegionCodeKey) != "CN";
}

void FitContent(const UIDRef& frame)
{
    const auto fitting = UtilsBoss::QueryUtils<IFrameFittingUtils>();
    // There are three answers: no value leaves the content as it was placed, true applies the
    // frame's own fitting, and false scales the content proportionally and then centres it.
    const std::optional<bool> autoFit = fitting->GetAutoFit(frame);
    if (!autoFit)
        return;
    const UIDList children = GetChildren(frame);
    const UIDRef content = children.IsEmpty() ? frame : children.GetRef(0);
    if (*autoFit)
        fitting->ApplyAutoFit(frame);
    else if (fitting->FitContentProportionally(content) == kSuccess)
        fitting->CenterContent(content);
}

void PlaceHeldItemInTarget(const UIDRef& target)
{
    const auto gun = QueryDocument<IPlaceGun>(target.GetDataBase());
    // Returning here leaves the item on the gun and sets no error.
    if (!gun || !gun->IsLoaded() || !IsQRCodeTarget(target))
        return;
    UtilsBoss::QueryUtils<IPlaceGunUtils>()->DropDeletedItems(gun);
    IPlaceBehavior::AfterPlace afterPlace = IPlaceBehavior::kStopPlacing;
    // `ProcessReplace` answers a bare UID, which `Sibling` pairs with the target's database again
    // before the content is fitted.
    FitContent(target.Sibling(InterfacePtr<IPlaceBehavior>(target)->ProcessReplace(
        target.Sibling(gun->GetFirstItemUID()), &afterPlace, IPlaceBehavior::kFromPlaceGun)));
}

template <class Fields>
UID Create(ClassID commandBoss, const UIDRef& target, const std::vector<Field<Fields>>& fields,
           IQRCodeMetaData::ErrorLevel level, UID swatch)
{
    // A target without a UID skips the placing check, as its code is only held. These refusals
    // come before the sequence opens and set no global error.
    if (!target.GetDataBase() || (target.GetUID() && !IsQRCodeTarget(target)) || !IsQRCodeCreationAllowed())
        return kInvalidUID;

    // The list is empty but carries the database, which is where `CreateQRCodeKindCmd` gets it
    // from.
    const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(commandBoss, UIDList(target.GetDataBase()));
    // Opened before the command runs and still open while the item is placed, so both belong to
    // one undo step.
    const ScopedSequence sequence(*command);
    const InterfacePtr<IQRCodeMetaData> metaData(command);
    metaData->SetErrorLevel(level);
    metaData->SetSwatchUID(swatch);
    for (const Field<Fields>& field : fields) {
        // Fields are checked in list order and the first one too long decides the message. An SMS
        // text of 166 units is over 165 and stops here, before the command is processed.
        if (field.limit && field.value.WCharLength() > field.limit->length) {
            ErrorUtils::XoSetGlobalErrorCode(kFailure, field.limit->message);
            return kInvalidUID;
        }
        (InterfacePtr<Fields>(command).get()->*field.set)(field.value);
    }

    // Placing answers nothing, so its failures show only in the global error that is tested below.
    // The UID answered is that of the EPS item, not of the frame around it.
    if (CmdUtils::ProcessCommand(command) == kSuccess && target.GetUID())
        PlaceHeldItemInTarget(target);
    // After an error the sequence takes the item back.
    return ErrorUtils::HasError() ? kInvalidUID : command->GetItemList().First();
}

class BarcodeFacade final : public CXoUnknown<Facade::IBarcodeFacade> {
public:
    using CXoUnknown::CXoUnknown;

    UID CreateEmailQRCode(const UIDRef& target, const XoString& to, const XoString& subject, const XoString& body,
                          ErrorLevel level, const UID& swatch) override
    {
        return Create<IQREmailData>(kCreateQRCodeEmailCmdBoss, target,
                                    {{&IQREmailData::SetTo, to, kFieldLimit},
                                     {&IQREmailData::SetSubject, subject, kFieldLimit},
                                     {&IQREmailData::SetBody, body, std::nullopt}},
                                    level, swatch);
    }

    UID CreateVCardQRCode(const UIDRef& target, const VCardData& card, ErrorLevel level, const UID& swatch) override
    {
        const XoString noState;
        // The values are matched by position, and all are strings, so a wrong order would still
        // compile. The empty state has to stay between city and postal code.
        return CreateVCard2QRCode(target,
                                  {card.firstName, card.lastName, card.title, card.workPhone, card.cellPhone,
                                   card.email, card.url, card.organisation, card.street, card.city, noState,
                                   card.postalCode, card.country},
                                  level, swatch);
    }

    UID CreateSMSQRCode(const UIDRef& target, const XoString& number, const XoString& message, ErrorLevel level,
                        const UID& swatch) override
    {
        return Create<IQRSMSData>(
            kCreateQRCodeSmsCmdBoss, target,
            {{&IQRSMSData::SetNumber, number, kFieldLimit}, {&IQRSMSData::SetMessage, message, kSMSMessageLimit}},
            level, swatch);
    }

    UID CreateHyperlinkQRCode(const UIDRef& target, const XoString& url, ErrorLevel level, const UID& swatch) override
    {
        return Create<IQRHyperLinkData>(kCreateQRCodeHyperLinkCmdBoss, target,
                                        {{&IQRHyperLinkData::SetURL, url, std::nullopt}}, level, swatch);
    }

    UID CreatePlainTextQRCode(const UIDRef& target, const XoString& text, ErrorLevel level, const UID& swatch) override
    {
        return Create<IQRPlainTextData>(kCreateQRCodePlainTextCmdBoss, target,
                                        {{&IQRPlainTextData::SetText, text, std::nullopt}}, level, swatch);
    }

    bool IsQRCodeItem(const UIDRef& item) const override
    {
        return FindQRCodeKind(&QRCodeKind::dataBoss, GetClass(GetQRCodeData(item))) != nullptr;
    }

    UID CreateVCard2QRCode(const UIDRef& target, const VCardData2& card, ErrorLevel level, const UID& swatch) override
    {
        std::vector<Field<IQRvCardData>> fields;
        // The table pairs each setter with a member of the card, so a field added there is passed
        // on without a change here.
        for (const VCardField& field : kVCardFields)
            fields.push_back({field.set, card.*field.member, kFieldLimit});
        return Create(kCreateQRCodevCardCmdBoss, target, fields, level, swatch);
    }
};

} // namespace

REGISTER_IMPLEMENTATION(BarcodeFacade, kBarcodeFacadeImpl);
