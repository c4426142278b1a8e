#pragma once

#include "components/pageitems/eps/qrcode/IBarcodeSuite.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/session/ISession.h"

/// The base of the suites of the concrete selections, which differ in where a new code goes. By itself it finds no code
/// and takes none.
class BarcodeSuiteCSB : public CXoUnknown<IBarcodeSuite> {
public:
    using CXoUnknown::CXoUnknown;

    bool CanCreateQRCode() const override { return false; }
    bool IsQRCodeSelected() const override { return false; }
    UID GetQRCodeDataUID() final { return GetQRCodeDataRef().GetUID(); }
    UIDRef GetQRCodeDataRef() override { return UIDRef::gNull; }

    ErrorCode CreateEmailQRCode(const XoString& to, const XoString& subject, const XoString& body, ErrorLevel level,
                                const UID& swatch) final
    {
        return Create(&Facade::IBarcodeFacade::CreateEmailQRCode, to, subject, body, level, swatch);
    }

    ErrorCode CreateVCardQRCode(const VCardData& card, ErrorLevel level, const UID& swatch) final
    {
        return Create(&Facade::IBarcodeFacade::CreateVCardQRCode, card, level, swatch);
    }

    ErrorCode CreateSMSQRCode(const XoString& number, const XoString& message, ErrorLevel level,
                              const UID& swatch) final
    {
        return Create(&Facade::IBarcodeFacade::CreateSMSQRCode, number, message, level, swatch);
    }

    ErrorCode CreateHyperlinkQRCode(const XoString& url, ErrorLevel level, const UID& swatch) final
    {
        return Create(&Facade::IBarcodeFacade::CreateHyperlinkQRCode, url, level, swatch);
    }

    ErrorCode CreatePlainTextQRCode(const XoString& text, ErrorLevel level, const UID& swatch) final
    {
        return Create(&Facade::IBarcodeFacade::CreatePlainTextQRCode, text, level, swatch);
    }

    ErrorCode CreateVCard2QRCode(const VCardData2& card, ErrorLevel level, const UID& swatch) final
    {
        return Create(&Facade::IBarcodeFacade::CreateVCard2QRCode, card, level, swatch);
    }

protected:
    /// The target that the facade is given; without a database every create fails.
    virtual UIDRef GetTarget() const { return UIDRef::gNull; }
    /// What is left to do once the facade has made a code.
    virtual ErrorCode FinishCreate(IDataBase* /*database*/) { return kSuccess; }

private:
    template <class Operation, class... Arguments>
    ErrorCode Create(Operation create, const Arguments&... arguments)
    {
        const UIDRef target = GetTarget();
        const auto facade = UtilsBoss::QueryUtils<Facade::IBarcodeFacade>();
        if (!target.GetDataBase() || !(facade.get()->*create)(target, arguments...))
            return kFailure;
        return FinishCreate(target.GetDataBase());
    }
};
