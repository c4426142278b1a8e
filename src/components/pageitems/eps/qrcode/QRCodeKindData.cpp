// The e-mail, link, plain-text and SMS payloads.
#include "components/pageitems/eps/qrcode/IQRCodeKindData.h"
#include "components/pageitems/eps/qrcode/QRFieldData.h"
#include "plugin/ImplementationRegistration.h"

#include <fmt/format.h>

namespace {

// Counted with the ellipsis: a longer text keeps 97 units and gets three dots.
constexpr int32_t kLongestSummary = 100;

/// The text's beginning with an ellipsis, as long as a summary may be; a surrogate pair is not split.
XoString Abridged(const XoString& text)
{
    // The text must not be empty, because `back()` is read below; callers come here only with more
    // than 100 units.
    const WideString ellipsis = u"...";
    WideString units = text.GetWideString().substr(0, kLongestSummary - ellipsis.size());
    // 0xD800 to 0xDBFF are the first halves of surrogate pairs. If unit 97 is one, its other half
    // has been cut off, so it goes too and the summary has 99 units.
    if (const bool endsInHighSurrogate = (units.back() & 0xFC00) == 0xD800; endsInHighSurrogate)
        units.pop_back();
    return XoString::Plain(XoString::FromWide(units + ellipsis).GetUTF8String());
}

XoString Cut(XoString text)
{
    // A text of exactly 100 units stays whole. The parameter is a copy, so marking it leaves the
    // stored field alone.
    return text.WCharLength() > kLongestSummary ? Abridged(text) : text.SetTranslatable(false);
}

class QREmailData final : public QRFieldData<IQREmailData, 3> {
public:
    using QRFieldData::QRFieldData;

    XoString GetQRCodeString() const override { return Record("MATMSG", Field(kBody)); }
    // Only the body is shortened; the recipient and the subject appear in full.
    XoString GetSummaryString() const override { return Record("Email", Cut(Field(kBody))); }

    void SetTo(const XoString& value) override { SetField(kTo, value); }
    XoString GetTo() const override { return Field(kTo); }
    void SetSubject(const XoString& value) override { SetField(kSubject, value); }
    XoString GetSubject() const override { return Field(kSubject); }
    void SetBody(const XoString& value) override { SetField(kBody, value); }
    XoString GetBody() const override { return Field(kBody); }

private:
    // The order is also the stored order, as `QRFieldData` writes its texts by index without
    // names. Changing it would put stored texts into the wrong fields. The same holds for the
    // enums of the other kinds.
    enum : size_t { kTo, kSubject, kBody };

    // Serves both texts, which differ in heading and body. With a, b and c as fields the encoded
    // one reads "MATMSG:", then "TO:a;", "SUB:b;" and "BODY:c;;" on lines of their own.
    XoString Record(std::string_view heading, const XoString& body) const
    {
        return XoString::Plain(
            fmt::format("{}:\nTO:{};\nSUB:{};\nBODY:{};;", heading, UTF8(kTo), UTF8(kSubject), body.GetUTF8String()));
    }
};

class QRHyperLinkData final : public QRFieldData<IQRHyperLinkData, 1> {
public:
    using QRFieldData::QRFieldData;

    XoString GetQRCodeString() const override
    {
        return XoString::Plain((Field(kURL).Contains("://") ? "" : "http://") + UTF8(kURL));
    }
    XoString GetSummaryString() const override
    {
        return Field(kURL).WCharLength() > kLongestSummary ? Abridged(GetQRCodeString()) : GetQRCodeString();
    }

    // Stripped before `SetField`, so that the comparison with the old value sees what would be
    // stored.
    void SetURL(const XoString& value) override { SetField(kURL, XoString(value).StripWhiteSpace()); }
    XoString GetURL() const override { return Field(kURL); }

private:
    enum : size_t { kURL };
};

class QRPlainTextData final : public QRFieldData<IQRPlainTextData, 1> {
public:
    using QRFieldData::QRFieldData;

    XoString GetQRCodeString() const override { return GetText().SetTranslatable(false); }
    XoString GetSummaryString() const override { return Cut(Field(kText)); }

    void SetText(const XoString& value) override { SetField(kText, value); }
    XoString GetText() const override { return Field(kText); }

private:
    enum : size_t { kText };
};

class QRSMSData final : public QRFieldData<IQRSMSData, 2> {
public:
    using QRFieldData::QRFieldData;

    XoString GetQRCodeString() const override
    {
        return XoString::Plain(fmt::format("SMSTO:{}:{}", UTF8(kNumber), UTF8(kMessage)));
    }
    // The cut applies to the whole record, so "SMSTO:" and the number use up part of the 100
    // units.
    XoString GetSummaryString() const override { return Cut(GetQRCodeString()); }

    void SetNumber(const XoString& value) override { SetField(kNumber, value); }
    XoString GetNumber() const override { return Field(kNumber); }
    void SetMessage(const XoString& value) override { SetField(kMessage, value); }
    XoString GetMessage() const override { return Field(kMessage); }

private:
    enum : size_t { kNumber, kMessage };
};

} // namespace

// Reading and writing come from `QRFieldData::ReadWrite`, which each class inherits.
REGISTER_PERSISTENT_IMPLEMENTATION(QREmailData, kQREmailDataImpl);
REGISTER_PERSISTENT_IMPLEMENTATION(QRHyperLinkData, kQRHyperLinkDataImpl);
REGISTER_PERSISTENT_IMPLEMENTATION(QRPlainTextData, kQRPlainTextDataImpl);
REGISTER_PERSISTENT_IMPLEMENTATION(QRSMSData, kQRSMSDataImpl);
