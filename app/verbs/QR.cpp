/*
 * Makes a QR code of one of five kinds, either inside an existing item or as a new item on a page.
 * Declare binds the arguments to the fields; Run checks them against the chosen kind, then passes
 * them to the barcode suite that it gets from a selection. A target given by --into is selected
 * before the suite is queried. Without a target the code is made first and then placed from the
 * place gun.
 */
#include "app/Verb.h"
#include "components/pageitems/eps/qrcode/IBarcodeSuite.h"
#include "host/document/Hierarchy.h"
#include "host/document/placing/Placing.h"
#include "host/document/selection/Selection.h"
#include "sdk/placing/IPlaceGun.h"
#include "sdk/swatches/ISwatchUtils.h"

namespace {

enum class Kind { kText, kURL, kEmail, kSMS, kVCard };

using Card = IBarcodeSuite::VCardData2;

// Pairs each option's name with the card member that it fills, so that one loop in Declare can
// bind them all. The names have no dashes, as DeclareField adds them.
constexpr std::pair<const char*, XoString Card::*> kCardOptions[] = {
    {"first-name", &Card::firstName}, {"last-name", &Card::lastName},
    {"title", &Card::title},          {"organisation", &Card::organisation},
    {"work-phone", &Card::workPhone}, {"cell-phone", &Card::cellPhone},
    {"email", &Card::email},          {"url", &Card::url},
    {"street", &Card::street},        {"city", &Card::city},
    {"state", &Card::state},          {"postal-code", &Card::postalCode},
    {"country", &Card::country},
};

class QR final : public Verb {
public:
    void Declare(Usage& usage) override
    {
        usage.Choice("KIND", "What the code holds", fKind,
                     {{"text", Kind::kText},
                      {"url", Kind::kURL},
                      {"email", Kind::kEmail},
                      {"sms", Kind::kSMS},
                      {"vcard", Kind::kVCard}},
                     Usage::kRequired);
        // Whether this may be missing depends on KIND, so CheckFieldsSuitKind decides that, not
        // the declaration.
        usage.Add("VALUE", "", "The text, the URL, the recipient or the number; a vcard has none", fValue);
        DeclareField(usage, "subject", Kind::kEmail, "Of an email", fSubject);
        DeclareField(usage, "body", Kind::kEmail, "Of an email", fBody);
        DeclareField(usage, "message", Kind::kSMS, "Of an sms", fMessage);
        for (const auto& [name, member] : kCardOptions)
            DeclareField(usage, name, Kind::kVCard, "Of a vcard", fCard.*member);
        fPlace.Declare(usage);
        usage.Add("--swatch", "NAME", "The code's colour; black by default", fSwatch);
        usage.Add("--into", "ID", "The frame, or the graphic in it, that the code is fitted into", fInto);
    }

    void Run(VerbContext& context) override
    {
        // Comes first, so that arguments that do not fit together are refused before the document
        // is touched.
        CheckFieldsSuitKind();
        const UIDRef page = context.GetDocument().GetPage(fPlace.page);
        // The test is for presence, so an ID of 0 is looked up too. Without --into the reference
        // stays empty, which is what the later tests of `frame` rely on.
        const UIDRef frame = fInto ? WithItsFrame(context.GetDocument().GetItem(*fInto)) : UIDRef();

        Selection selection(context.GetDataBase());
        if (frame)
            selection.SelectItems(frame);
        const auto suite = selection.QuerySuite<IBarcodeSuite>();
        if (!suite->CanCreateQRCode())
            throw HostError("The item cannot take a QR code.");
        // FindSwatch runs before Create, so an unknown swatch name throws before anything is made.
        // When creation fails with an error already set, that error stands and no second one is
        // thrown.
        if (Create(*suite, FindSwatch(context.GetDataBase())) == kSuccess)
            context.PrintID(GraphicOf(frame ? frame : PlaceFromGun(page, {fPlace.point}).GetRef(0)));
        else if (!ErrorUtils::HasError())
            throw HostError("No QR code was made here.");
    }

private:
    // The reader runs after this returns: it holds `field` by reference, which must therefore be a
    // member of this object, and copies `name`, which may be a temporary.
    void DeclareField(Usage& usage, const std::string& name, Kind kind, const char* help, XoString& field)
    {
        usage.AddReader("--" + name, "TEXT", help, Usage::kOptional,
                        [this, name, kind, &field](const std::string& text) {
                            field = XoString::Plain(text);
                            // Noted even when the text is empty, which the field itself could not
                            // show.
                            fGivenFields.emplace_back(name, kind);
                        });
    }

    void CheckFieldsSuitKind() const
    {
        // Equal truth values are the fault both ways: a vcard with a VALUE gives true and true, a
        // url without one gives false and false. An empty VALUE counts as given.
        if (fValue.has_value() == (fKind == Kind::kVCard))
            throw UsageError(fValue ? "a vcard takes its fields as options" : "VALUE is required");
        for (const auto& [name, kind] : fGivenFields)
            if (kind != fKind)
                throw UsageError("--" + name + " does not go with this kind of code");
    }

    // Gives kInvalidUID when no swatch was asked for; a name that is not found throws instead of
    // falling back to the default.
    UID FindSwatch(IDataBase* database) const
    {
        if (!fSwatch)
            return kInvalidUID;
        if (const UID swatch = UtilsBoss::QueryUtils<ISwatchUtils>()->FindSwatch(database, XoString::Plain(*fSwatch)))
            return swatch;
        throw HostError("The document has no swatch named \"" + *fSwatch + "\".");
    }

    ErrorCode Create(IBarcodeSuite& suite, UID swatch) const
    {
        constexpr IQRCodeMetaData::ErrorLevel kLevel = IQRCodeMetaData::kDefaultErrorLevel;
        // The fallback serves a vcard alone, since the other kinds have been refused without a
        // VALUE.
        const XoString value = XoString::Plain(fValue.value_or(""));
        switch (fKind) {
        case Kind::kText:
            return suite.CreatePlainTextQRCode(value, kLevel, swatch);
        case Kind::kURL:
            return suite.CreateHyperlinkQRCode(value, kLevel, swatch);
        case Kind::kEmail:
            return suite.CreateEmailQRCode(value, fSubject, fBody, kLevel, swatch);
        case Kind::kSMS:
            return suite.CreateSMSQRCode(value, fMessage, kLevel, swatch);
        // Leaves for the return below the switch, so that each path returns a value.
        case Kind::kVCard:
            break;
        }
        return suite.CreateVCard2QRCode(fCard, kLevel, swatch);
    }

    Kind fKind = Kind::kText;
    std::optional<std::string> fValue;
    XoString fSubject, fBody, fMessage;
    Card fCard;
    // The options given, in the order read, each with the kind that it suits.
    std::vector<std::pair<std::string, Kind>> fGivenFields;
    ItemPlace fPlace;
    std::optional<std::string> fSwatch;
    std::optional<int32_t> fInto;
};

const VerbRow kRow = VerbRow::Of<QR>("qr", VerbRow::kEdits, "Makes a QR code");

} // namespace
