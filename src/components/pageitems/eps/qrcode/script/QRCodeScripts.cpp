/*
 * Gives the data object of each QR kind its script object: one template supplies the object type
 * and the way up to the item, and each kind is an instance of it registered under its own ID.
 */
#include "components/pageitems/eps/qrcode/IQRCodeDataRef.h"
#include "components/pageitems/eps/qrcode/script/QRCodeScriptID.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/script/IScript.h"

namespace {

/// The script object of a QR data object. It belongs to the item that shows the code.
template <ScriptID type>
class QRCodeScript final : public CScript {
public:
    using CScript::CScript;

    ScriptID GetObjectType() const override { return type; }

    // The parent is reached through the frame reference kept on the data object. The lookup names
    // the EPS item class and the data reference as the link back, the reverse of the way a
    // provider goes from item to data.
    InterfacePtr<IXoUnknown> QueryParent(XoIID iid, const RequestContext&) const override
    {
        const InterfacePtr<IScript> item(
            FollowReference(GetUIDRef(this), GetData<IQRCodeFrameRef>(this, IID_IQRCODEFRAMEREF),
                            {.classes = std::span(&kEPSItemBoss, 1), .backLink = IID_IQRCODEDATAREF}));
        return InterfacePtr<IXoUnknown>(item, iid);
    }
};

using QRCodePlainTextScript = QRCodeScript<kQRPlainTextObject>;
using QRCodeHyperlinkScript = QRCodeScript<kQRHyperlinkObject>;
using QRCodeEmailScript = QRCodeScript<kQREmailObject>;
using QRCodeSMSScript = QRCodeScript<kQRSMSObject>;
using QRCodeVCardScript = QRCodeScript<kQRVCardObject>;

REGISTER_IMPLEMENTATION(QRCodePlainTextScript, kQRCodePlainTextScriptImpl);
REGISTER_IMPLEMENTATION(QRCodeHyperlinkScript, kQRCodeHyperlinkScriptImpl);
REGISTER_IMPLEMENTATION(QRCodeEmailScript, kQRCodeEmailScriptImpl);
REGISTER_IMPLEMENTATION(QRCodeSMSScript, kQRCodeSMSScriptImpl);
REGISTER_IMPLEMENTATION(QRCodeVCardScript, kQRCodeVCardScriptImpl);

} // namespace
