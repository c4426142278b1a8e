#pragma once

#include "components/pageitems/eps/qrcode/IBarcodeFacade.h"
#include "components/pageitems/eps/qrcode/IQRCodeKindData.h"

/// One field of a business card: where the facade's record has it, and how a data object is given and asked for it.
struct VCardField {
    XoString Facade::IBarcodeFacade::VCardData2::*member;
    void (IQRvCardData::*set)(const XoString& value);
    XoString (IQRvCardData::*get)() const;
};

/// In the order in which they are stored, the state last.
inline constexpr VCardField kVCardFields[] = {
    {&Facade::IBarcodeFacade::VCardData2::firstName, &IQRvCardData::SetFirstName, &IQRvCardData::GetFirstName},
    {&Facade::IBarcodeFacade::VCardData2::lastName, &IQRvCardData::SetLastName, &IQRvCardData::GetLastName},
    {&Facade::IBarcodeFacade::VCardData2::title, &IQRvCardData::SetTitle, &IQRvCardData::GetTitle},
    {&Facade::IBarcodeFacade::VCardData2::workPhone, &IQRvCardData::SetWorkPhone, &IQRvCardData::GetWorkPhone},
    {&Facade::IBarcodeFacade::VCardData2::cellPhone, &IQRvCardData::SetCellPhone, &IQRvCardData::GetCellPhone},
    {&Facade::IBarcodeFacade::VCardData2::email, &IQRvCardData::SetEmail, &IQRvCardData::GetEmail},
    {&Facade::IBarcodeFacade::VCardData2::url, &IQRvCardData::SetURL, &IQRvCardData::GetURL},
    {&Facade::IBarcodeFacade::VCardData2::organisation, &IQRvCardData::SetOrganisation, &IQRvCardData::GetOrganisation},
    {&Facade::IBarcodeFacade::VCardData2::street, &IQRvCardData::SetStreet, &IQRvCardData::GetStreet},
    {&Facade::IBarcodeFacade::VCardData2::city, &IQRvCardData::SetCity, &IQRvCardData::GetCity},
    {&Facade::IBarcodeFacade::VCardData2::postalCode, &IQRvCardData::SetPostalCode, &IQRvCardData::GetPostalCode},
    {&Facade::IBarcodeFacade::VCardData2::country, &IQRvCardData::SetCountry, &IQRvCardData::GetCountry},
    {&Facade::IBarcodeFacade::VCardData2::state, &IQRvCardData::SetState, &IQRvCardData::GetState},
};
