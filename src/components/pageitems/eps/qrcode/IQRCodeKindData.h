// The fields of each kind of payload, on its data object and on the command that makes one. No field is escaped.
#pragma once

#include "components/pageitems/eps/qrcode/IQRCodeMetaData.h"

/// A MATMSG record.
class IQREmailData : public IQRCodeStringData {
public:
    static constexpr XoIID kDefaultIID = IID_IQREMAILDATA;

    virtual void SetTo(const XoString& to) = 0;
    virtual XoString GetTo() const = 0;
    virtual void SetSubject(const XoString& subject) = 0;
    virtual XoString GetSubject() const = 0;
    virtual void SetBody(const XoString& body) = 0;
    virtual XoString GetBody() const = 0;
    virtual void CopyFrom(const IQREmailData* other) = 0;
};

/// A link. It is stored without white space at its ends, and encoded with "http://" before it unless it has a "://".
class IQRHyperLinkData : public IQRCodeStringData {
public:
    static constexpr XoIID kDefaultIID = IID_IQRHYPERLINKDATA;

    virtual void SetURL(const XoString& url) = 0;
    virtual XoString GetURL() const = 0;
    virtual void CopyFrom(const IQRHyperLinkData* other) = 0;
};

/// A text that is encoded as it stands.
class IQRPlainTextData : public IQRCodeStringData {
public:
    static constexpr XoIID kDefaultIID = IID_IQRPLAINTEXTDATA;

    virtual void SetText(const XoString& text) = 0;
    virtual XoString GetText() const = 0;
    virtual void CopyFrom(const IQRPlainTextData* other) = 0;
};

/// An SMSTO record.
class IQRSMSData : public IQRCodeStringData {
public:
    static constexpr XoIID kDefaultIID = IID_IQRSMSDATA;

    virtual void SetNumber(const XoString& number) = 0;
    virtual XoString GetNumber() const = 0;
    virtual void SetMessage(const XoString& message) = 0;
    virtual XoString GetMessage() const = 0;
    virtual void CopyFrom(const IQRSMSData* other) = 0;
};

/// A business card, as vCard 3.0.
class IQRvCardData : public IQRCodeStringData {
public:
    static constexpr XoIID kDefaultIID = IID_IQRVCARDDATA;

    virtual void SetFirstName(const XoString& value) = 0;
    virtual XoString GetFirstName() const = 0;
    virtual void SetLastName(const XoString& value) = 0;
    virtual XoString GetLastName() const = 0;
    virtual void SetTitle(const XoString& value) = 0;
    virtual XoString GetTitle() const = 0;
    virtual void SetWorkPhone(const XoString& value) = 0;
    virtual XoString GetWorkPhone() const = 0;
    virtual void SetCellPhone(const XoString& value) = 0;
    virtual XoString GetCellPhone() const = 0;
    virtual void SetEmail(const XoString& value) = 0;
    virtual XoString GetEmail() const = 0;
    virtual void SetURL(const XoString& value) = 0;
    virtual XoString GetURL() const = 0;
    virtual void SetOrganisation(const XoString& value) = 0;
    virtual XoString GetOrganisation() const = 0;
    virtual void SetStreet(const XoString& value) = 0;
    virtual XoString GetStreet() const = 0;
    virtual void SetCity(const XoString& value) = 0;
    virtual XoString GetCity() const = 0;
    virtual void SetPostalCode(const XoString& value) = 0;
    virtual XoString GetPostalCode() const = 0;
    virtual void SetCountry(const XoString& value) = 0;
    virtual XoString GetCountry() const = 0;
    /// Copies the state too.
    virtual void CopyFrom(const IQRvCardData* other) = 0;
    /// The address's region, which the boss's `IQRvCardData_2` keeps.
    virtual void SetState(const XoString& value) = 0;
    virtual XoString GetState() const = 0;
};

/// The further fields of a business card, stored by key.
class IQRvCardData_2 : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IQRVCARDDATA_2;

    virtual void SetState(const XoString& value) = 0;
    virtual XoString GetState() const = 0;
    virtual void CopyFrom(const IQRvCardData_2* other) = 0;
};
