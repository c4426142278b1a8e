/*
 * Keeps a code's error level and swatch, and answers for its texts by passing the question to the
 * field interface on the same boss. The boss's class decides which interface that is, so nothing
 * about the payload is stored here.
 */
#include "components/pageitems/eps/model/StoredReference.h"
#include "components/pageitems/eps/qrcode/QRCodeKinds.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/streams/IXoStream.h"

namespace {

class QRCodeMetaData final : public CXoUnknown<IQRCodeMetaData> {
public:
    using CXoUnknown::CXoUnknown;

    XoString GetQRCodeString() const override { return AskFields(&IQRCodeStringData::GetQRCodeString); }
    XoString GetSummaryString() const override { return AskFields(&IQRCodeStringData::GetSummaryString); }

    void SetErrorLevel(ErrorLevel level) override { SetIfChanged(fLevel, level); }
    void SetSwatchUID(UID swatch) override
    {
        PreDirty();
        fSwatch = swatch;
    }
    ErrorLevel GetErrorLevel() const override { return fLevel; }
    UID GetSwatchUID() const override { return StoredSwatch(this, fSwatch); }

    // Level first, then swatch: this order is the stored format, for reading and writing alike.
    void ReadWrite(IXoStream* stream) { stream->XferAll(fLevel, fSwatch); }

private:
    XoString AskFields(XoString (IQRCodeStringData::*question)() const) const
    {
        // Looked up as a data boss only, which is why a command finds no kind. A data boss must
        // carry its kind's `fields` interface, as the pointer is used unchecked.
        const QRCodeKind* kind = FindQRCodeKind(&QRCodeKind::dataBoss, GetClass(this));
        return kind ? (InterfacePtr<IQRCodeStringData>(this, kind->fields).get()->*question)() : XoString::Plain("");
    }

    ErrorLevel fLevel = kDefaultErrorLevel;
    UID fSwatch;
};

} // namespace

REGISTER_PERSISTENT_IMPLEMENTATION(QRCodeMetaData, kQRCodeMetaDataImpl);
