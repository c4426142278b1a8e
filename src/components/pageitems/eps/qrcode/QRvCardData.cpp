/*
 * Builds a vCard from texts kept in two interfaces of one boss. `QRvCardData` stores twelve fields
 * by position and forwards the state to `QRvCardData_2`, which stores its entries by key; callers
 * need only the first. The two are written separately, each in its own format, so both must be on
 * every boss that holds a card.
 */
#include "components/pageitems/eps/qrcode/IQRCodeKindData.h"
#include "components/pageitems/eps/qrcode/QRFieldData.h"
#include "plugin/ImplementationRegistration.h"

#include <fmt/format.h>
#include <map>

namespace {

// The position of a field is its place in the stored data, which has neither names nor a count.
// Inserting, removing or moving an entry would shift the fields behind it when existing data is
// read.
enum StoredField : size_t {
    kFirstName,
    kLastName,
    kTitle,
    kWorkPhone,
    kCellPhone,
    kEmail,
    kURL,
    kOrganisation,
    kStreet,
    kCity,
    kPostalCode,
    kCountry,
    // Stays last: its value, 12, sizes the array of texts.
    kStoredFieldCount
};

class QRvCardData final : public QRFieldData<IQRvCardData, kStoredFieldCount> {
public:
    using QRFieldData::QRFieldData;

    XoString GetQRCodeString() const override
    {
        // vCard 3.0 requires N and FN, so both are written even when the names are empty. N puts
        // the last name first: A and B give "N:B;A" and "FN:A B".
        std::string card =
            fmt::format("BEGIN:VCARD\nVERSION:3.0\nN:{1};{0}\nFN:{0} {1}\n", UTF8(kFirstName), UTF8(kLastName));
        card += Line("ORG:", UTF8(kOrganisation));
        card += Line("TITLE:", UTF8(kTitle));
        card += Line("TEL;TYPE=CELL:", UTF8(kCellPhone));
        card += Line("TEL;TYPE=WORK,VOICE:", UTF8(kWorkPhone));
        // The two semicolons stand for the empty post office box and extended address, which
        // precede the street in ADR.
        card += Line("ADR;TYPE=WORK:;;", Address());
        card += Line("EMAIL;TYPE=WORK,INTERNET:", UTF8(kEmail));
        card += Line("URL:", UTF8(kURL));
        return XoString::Plain(card + "END:VCARD");
    }
    // The whole card, at any length; the other kinds shorten theirs.
    XoString GetSummaryString() const override { return GetQRCodeString(); }

    void SetFirstName(const XoString& value) override { SetField(kFirstName, value); }
    XoString GetFirstName() const override { return Field(kFirstName); }
    void SetLastName(const XoString& value) override { SetField(kLastName, value); }
    XoString GetLastName() const override { return Field(kLastName); }
    void SetTitle(const XoString& value) override { SetField(kTitle, value); }
    XoString GetTitle() const override { return Field(kTitle); }
    void SetWorkPhone(const XoString& value) override { SetField(kWorkPhone, value); }
    XoString GetWorkPhone() const override { return Field(kWorkPhone); }
    void SetCellPhone(const XoString& value) override { SetField(kCellPhone, value); }
    XoString GetCellPhone() const override { return Field(kCellPhone); }
    void SetEmail(const XoString& value) override { SetField(kEmail, value); }
    XoString GetEmail() const override { return Field(kEmail); }
    void SetURL(const XoString& value) override { SetField(kURL, value); }
    XoString GetURL() const override { return Field(kURL); }
    void SetOrganisation(const XoString& value) override { SetField(kOrganisation, value); }
    XoString GetOrganisation() const override { return Field(kOrganisation); }
    void SetStreet(const XoString& value) override { SetField(kStreet, value); }
    XoString GetStreet() const override { return Field(kStreet); }
    void SetCity(const XoString& value) override { SetField(kCity, value); }
    XoString GetCity() const override { return Field(kCity); }
    void SetPostalCode(const XoString& value) override { SetField(kPostalCode, value); }
    XoString GetPostalCode() const override { return Field(kPostalCode); }
    void SetCountry(const XoString& value) override { SetField(kCountry, value); }
    XoString GetCountry() const override { return Field(kCountry); }

    void CopyFrom(const IQRvCardData* other) override
    {
        // The base copies the twelve positional texts only, so the state has to follow through the
        // other interface.
        QRFieldData::CopyFrom(other);
        SetState(other->GetState());
    }

    void SetState(const XoString& value) override { InterfacePtr<IQRvCardData_2>(this)->SetState(value); }
    XoString GetState() const override { return InterfacePtr<IQRvCardData_2>(this)->GetState(); }

private:
    /// A property without a value has no line.
    static std::string Line(const char* property, const std::string& value)
    {
        // With "X" as value, "TITLE:" gives a line "TITLE:X"; the line feed is included.
        return value.empty() ? value : property + value + '\n';
    }

    /// Empty when all of its parts are.
    std::string Address() const
    {
        const std::string address = fmt::format("{};{};{};{};{}", UTF8(kStreet), UTF8(kCity),
                                                GetState().GetUTF8String(), UTF8(kPostalCode), UTF8(kCountry));
        // Four separators alone mean that all five parts are empty, and `Line` then drops the
        // property. A city X alone gives ";X;;;", so the full line is "ADR;TYPE=WORK:;;;X;;;".
        return address == ";;;;" ? "" : address;
    }
};

// Stored as a count and pairs of key and value, so entries with other keys are kept when read and
// written again. `CopyFrom` carries over the state alone.
class QRvCardData_2 final : public CXoUnknown<IQRvCardData_2> {
public:
    using CXoUnknown::CXoUnknown;

    void SetState(const XoString& value) override { SetIfChanged(fFields[kStateKey], value); }
    // Stored data may lack the key, as reading replaces the whole map; `at` would then throw.
    XoString GetState() const override { return fFields.contains(kStateKey) ? fFields.at(kStateKey) : XoString(); }

    void CopyFrom(const IQRvCardData_2* other) override
    {
        PreDirty();
        fFields[kStateKey] = other->GetState();
    }

    void ReadWrite(IXoStream* stream)
    {
        // When writing, this is the number of entries; when reading, the transfer replaces it with
        // the stored one.
        auto count = static_cast<int32_t>(fFields.size());
        stream->XferInt32(count);
        if (stream->IsWriting()) {
            for (auto& [key, value] : fFields)
                XferEntry(stream, key, value);
            return;
        }
        // Drops the initial state entry too, so that only stored entries remain.
        fFields.clear();
        // A stream that fails ends the loop whatever count was read; a count of zero or less
        // leaves the map empty.
        for (; count > 0 && stream->IsGood(); --count) {
            XoString value;
            const WideString key = XferEntry(stream, {}, value);
            // An entry that broke off midway is not kept.
            if (stream->IsGood())
                fFields[key] = value;
        }
    }

private:
    // Part of the stored format: with another key, the state in existing data would no longer be
    // found.
    static constexpr const char16_t* kStateKey = u"State";

    /// Answers the key that was moved.
    static WideString XferEntry(IXoStream* stream, const WideString& key, XoString& value)
    {
        // The transfer runs in either direction. Writing sends these units out; reading starts
        // from an empty key and fills them, which is why the result is returned.
        std::vector<char16_t> units(key.begin(), key.end());
        stream->XferAll(units, value);
        return {units.begin(), units.end()};
    }

    // A new object has an empty state and so writes one entry.
    std::map<WideString, XoString> fFields{{kStateKey, {}}};
};

} // namespace

REGISTER_PERSISTENT_IMPLEMENTATION(QRvCardData, kQRvCardDataImpl);
REGISTER_PERSISTENT_IMPLEMENTATION(QRvCardData_2, kQRvCardData_2Impl);
